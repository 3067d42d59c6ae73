/*
 * Loads the game's font and draws text lines as textured quads. init() must run before getFont()
 * gives a usable font. Each line is rendered by SDL_ttf, copied to a surface with power-of-two
 * sides, uploaded, drawn and deleted within one call. The overlay calls bracket the drawing,
 * saving and restoring the scene's matrices and attributes.
 */
#include "TextController.h"

#include <GL/gl.h>

#include <cstdlib>
#include <memory>

#include "Constants.h"
#include "platform.h"

TextController* TextController::getInstance()
{
    static TextController instancia;
    return &instancia;
}

void TextController::init()
{
    TTF_Init();
    std::atexit(TTF_Quit);
    // A font that is missing, too big, or draws nothing of what the game
    // shows ends the game.
    if (!fuente.abrir(platform::nativePath("res\\cour.ttf"), 24))
        std::exit(Constants::ERROR_NO_SE_CARGO_LA_FUENTE);
    fntCourier = fuente.get();
}

void TextController::SDL_GL_RenderText(const char* text, TTF_Font* font, SDL_Color color, SDL_Rect* location)
{
    auto libre = [](SDL_Surface* s) { SDL_FreeSurface(s); };
    std::unique_ptr<SDL_Surface, decltype(libre)> initial(TTF_RenderText_Blended(font, text, color), libre);
    // An empty text, or one the font cannot render, draws nothing and
    // leaves the pen where it is.
    if (!initial) {
        location->w = 0;
        location->h = 0;
        return;
    }
    // The sides are padded up to powers of two: a 100 x 28 text gets a 128 x 32 texture.
    int w = nextpoweroftwo(initial->w);
    int h = nextpoweroftwo(initial->h);
    // These masks put blue in the lowest byte, which on a little-endian machine is the byte order
    // GL_BGRA reads.
    std::unique_ptr<SDL_Surface, decltype(libre)> intermediary(
        SDL_CreateRGBSurface(0, w, h, 32, 0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000), libre);
    if (intermediary) {
        SDL_BlitSurface(initial.get(), nullptr, intermediary.get(), nullptr);
        GLuint texture = 0;
        glGenTextures(1, &texture);
        glBindTexture(GL_TEXTURE_2D, texture);
        glTexImage2D(GL_TEXTURE_2D, 0, 4, w, h, 0, GL_BGRA, GL_UNSIGNED_BYTE, intermediary->pixels);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glEnable(GL_TEXTURE_2D);
        glBindTexture(GL_TEXTURE_2D, texture);
        // White leaves the texture's own colours unchanged when GL multiplies the two.
        glColor3f(1.0f, 1.0f, 1.0f);
        float x = location->x, y = location->y;
        glBegin(GL_QUADS);
        // Surface rows run from the top down while overlay y runs up, so t = 1, the last row, goes
        // to the lower edge.
        glTexCoord2f(0.0f, 1.0f);
        glVertex2f(x, y);
        glTexCoord2f(1.0f, 1.0f);
        glVertex2f(x + w, y);
        glTexCoord2f(1.0f, 0.0f);
        glVertex2f(x + w, y + h);
        glTexCoord2f(0.0f, 0.0f);
        glVertex2f(x, y + h);
        glEnd();
        glFinish();
        glDeleteTextures(1, &texture);
    }
    // The caller gets the size of the text itself, without the padding.
    location->w = static_cast<Uint16>(initial->w);
    location->h = static_cast<Uint16>(initial->h);
}

void TextController::glEnable2D()
{
    if (!modo2D.entrar())
        return;
    GLint vPort[4];
    glGetIntegerv(GL_VIEWPORT, vPort);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    // One unit is one viewport pixel.
    glOrtho(0, vPort[2], 0, vPort[3], -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    // Text keeps its own colour and stays filled: the scene's lights and
    // wireframe setting stay out of the overlay.
    glPushAttrib(GL_LIGHTING_BIT | GL_POLYGON_BIT);
    glDisable(GL_LIGHTING);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
}

void TextController::glDisable2D()
{
    if (!modo2D.salir())
        return;
    glPopAttrib();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    // Ending on the modelview stack leaves that matrix mode current for the scene.
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
}
