/*
 * Loads images into GL textures, keeps the one global font and draws the flat layer over the
 * scene. Both drawHUD versions enter a window-sized space with empezar2D, send their lines through
 * texto to SDL_GL_RenderText, and leave with terminar2D; the one for play adds the minimap. Texts
 * need cargarFuente to have run, and while fuente is null they are skipped. All of this changes
 * shared GL state, so the order of the enable and disable calls matters.
 */
#include "Overlay.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include <cstdio>
#include <string>

#include "Imagen.h"
#include "Reglas.h"

namespace {
const SDL_Color kColorTexto = {240, 158, 65, 0};

// Sets up the overlay's 2D space over both matrices (saved).
void empezar2D() {
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    // The origin is the top left corner and y grows upwards, so visible y values run from -ALTO to
    // 0: a text at y = -20 has its lower edge 20 units below the top.
    glOrtho(0, ANCHO, -ALTO, 0, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    glDisable(GL_CULL_FACE);
}

// Needs a matching empezar2D. It switches depth test, blending and culling on, whatever they were
// before, and ends in GL_MODELVIEW mode.
void terminar2D() {
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
    glEnable(GL_CULL_FACE);
}

void texto(const std::string& s, float x, float y) {
    SDL_Rect r;
    r.x = static_cast<Sint16>(x);
    r.y = static_cast<Sint16>(y);
    r.w = r.h = 0;
    SDL_GL_RenderText(s.c_str(), fuente, kColorTexto, &r);
}
} // namespace

void FreeImageErrorHandler(FREE_IMAGE_FORMAT fif, const char* message) {
    std::printf("\n*** ");
    if (fif != FIF_UNKNOWN)
        std::printf("%s Format\n", FreeImage_GetFormatFromFIF(fif));
    std::printf("%s", message ? message : "");
    std::printf(" ***\n");
}

unsigned int cargarTextura(const char* nombre, bool niveles) {
    // glGetError also clears the error it returns, so one left by earlier calls shows here and not
    // in the prints after the upload.
    std::printf("opengl error: %x\n", glGetError());
    Imagen bmp = cargarImagen(nombre, 24);
    GLuint tex = 0;
    glGenTextures(1, &tex);
    glBindTexture(GL_TEXTURE_2D, tex);
    glTexEnvf(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, niveles ? GL_LINEAR_MIPMAP_NEAREST : GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    // Has to be set before glTexImage2D, because the smaller levels are built when level 0 is
    // uploaded.
    glTexParameteri(GL_TEXTURE_2D, GL_GENERATE_MIPMAP, niveles ? GL_TRUE : GL_FALSE);
    // If the image did not load, the texture name is still returned, with no picture in it.
    if (bmp) {
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4); // FreeImage rows are 4-byte aligned
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, static_cast<GLsizei>(FreeImage_GetWidth(bmp.get())),
                     static_cast<GLsizei>(FreeImage_GetHeight(bmp.get())), 0, GL_BGR, GL_UNSIGNED_BYTE,
                     FreeImage_GetBits(bmp.get()));
    }
    std::printf("opengl error: %x\n", glGetError());
    std::printf("opengl error: %x\n", glGetError());
    return tex;
}

unsigned int cargarTexturaPNG(const char* nombre) {
    Imagen bmp = cargarImagen(nombre, 32);
    GLuint tex = 0;
    glGenTextures(1, &tex);
    glBindTexture(GL_TEXTURE_2D, tex);
    // Only level 0 exists here, and GL's default minifying filter expects mipmaps, so without this
    // line the texture would count as incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    if (bmp) {
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, static_cast<GLsizei>(FreeImage_GetWidth(bmp.get())),
                     static_cast<GLsizei>(FreeImage_GetHeight(bmp.get())), 0, GL_BGRA, GL_UNSIGNED_BYTE,
                     FreeImage_GetBits(bmp.get()));
    }
    return tex;
}

namespace {

// True when the font puts at least one visible pixel on a sample text.
bool dibujaAlgo(TTF_Font* font) {
    SDL_Color blanco = {255, 255, 255, 0};
    SDL_Surface* muestra = TTF_RenderText_Blended(font, "0123 ABC", blanco);
    if (!muestra)
        return false;
    bool tinta = false;
    SDL_LockSurface(muestra);
    const Uint32 alfa = muestra->format->Amask;
    for (int y = 0; y < muestra->h && !tinta; ++y) {
        // Rows are stepped by pitch, in bytes, as a row may be padded beyond its w pixels.
        const Uint32* fila = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(muestra->pixels) +
                                                             static_cast<size_t>(y) * muestra->pitch);
        for (int x = 0; x < muestra->w && !tinta; ++x)
            tinta = (fila[x] & alfa) != 0;
    }
    SDL_UnlockSurface(muestra);
    SDL_FreeSurface(muestra);
    return tinta;
}

} // namespace

void cargarFuente() {
    cerrarFuente(); // before SDL_ttf stops: a font cannot outlive it
    if (TTF_WasInit())
        TTF_Quit();
    TTF_Init();
    fuente = TTF_OpenFont("Fuentes/vinca_stencil.ttf", 21);
    // Copied at once, since SDL keeps its error text in a buffer that later calls may overwrite.
    std::string causa = fuente ? "" : SDL_GetError();
    if (fuente && !dibujaAlgo(fuente)) {
        // A font file cut short opens, but every text comes out transparent.
        causa = "Fuentes/vinca_stencil.ttf draws no glyphs (a damaged font file)";
        cerrarFuente();
    }
    if (!fuente) {
        std::printf("Error loading font: %s; the game goes on without texts\n", causa.c_str());
        std::fflush(stdout);
    }
}

void cerrarFuente() {
    if (fuente)
        TTF_CloseFont(fuente);
    // Without this reset a second call would close the same font again; null also makes
    // SDL_GL_RenderText return early.
    fuente = nullptr;
}

// location gives the lower left corner in x and y and receives the drawn size in w and h, which
// stay 0 when nothing is drawn.
void SDL_GL_RenderText(const char* text, TTF_Font* font, SDL_Color color, SDL_Rect* location) {
    location->w = location->h = 0;
    if (!font || !text || !*text)
        return; // nothing to draw with
    SDL_Surface* initial = TTF_RenderText_Blended(font, text, color);
    if (!initial)
        return;
    const int w = initial->w, h = initial->h;
    // This surface has no alpha mask and starts black, so the blit mixes the smooth glyph edges
    // into black. Its masks give the byte order B, G, R that GL_BGRA reads on a little-endian
    // machine.
    SDL_Surface* intermediary =
        SDL_CreateRGBSurface(0, w, h, 32, 0x00ff0000, 0x0000ff00, 0x000000ff, 0);
    if (!intermediary) {
        SDL_FreeSurface(initial);
        return;
    }
    SDL_BlitSurface(initial, nullptr, intermediary, nullptr);

    GLuint tex = 0;
    glGenTextures(1, &tex);
    glBindTexture(GL_TEXTURE_2D, tex);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexImage2D(GL_TEXTURE_2D, 0, 4, w, h, 0, GL_BGRA, GL_UNSIGNED_BYTE, intermediary->pixels);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);

    if (ajustes->getTexturas())
        glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, tex);
    glColor3f(1.0f, 1.0f, 1.0f);
    const float x = location->x, y = location->y;
    glBegin(GL_QUADS);
    // SDL stores the top row first, so t = 0 belongs to the upper edge and t = 1 to the lower one.
    glTexCoord2f(0.0f, 1.0f);
    glVertex2f(x, y);
    glTexCoord2f(1.0f, 1.0f);
    glVertex2f(x + w, y);
    glTexCoord2f(1.0f, 0.0f);
    glVertex2f(x + w, y + h);
    glTexCoord2f(0.0f, 0.0f);
    glVertex2f(x, y + h);
    glEnd();

    location->w = static_cast<Uint16>(w);
    location->h = static_cast<Uint16>(h);
    SDL_FreeSurface(initial);
    SDL_FreeSurface(intermediary);
    // The texture lives for this call only. Deleting a bound texture leaves texture 0 bound, so
    // later drawing must bind its own.
    glDeleteTextures(1, &tex);
}

void dibujarMapa(const Vector& modulo, const Vector& enemigo, unsigned int textura) {
    glDisable(GL_LIGHTING);
    glBindTexture(GL_TEXTURE_2D, textura);
    glBegin(GL_QUADS);
    glTexCoord2f(0.0f, 1.0f);
    glVertex2f(630.0f, -140.0f);
    glTexCoord2f(1.0f, 1.0f);
    glVertex2f(770.0f, -140.0f);
    glTexCoord2f(1.0f, 0.0f);
    glVertex2f(770.0f, -10.0f);
    glTexCoord2f(0.0f, 0.0f);
    glVertex2f(630.0f, -10.0f);
    glEnd();
    // With texturing off, the markers below show in plain red and green.
    glDisable(GL_TEXTURE_2D);

    auto marca = [](const Vector& p, float r, float g, float b) {
        float px, py;
        mapaPunto(p.x, p.z, px, py);
        glColor3f(r, g, b);
        glBegin(GL_TRIANGLES);
        glVertex2f(px, py);
        glVertex2f(px + 12.0f, py - 5.0f);
        glVertex2f(px + 5.0f, py - 12.0f);
        glEnd();
    };
    marca(modulo, 1.0f, 0.0f, 0.0f);
    marca(enemigo, 0.0f, 1.0f, 0.0f);

    // Lighting and texturing are left on, whatever they were at entry.
    glEnable(GL_TEXTURE_2D);
    glEnable(GL_LIGHTING);
    glColor3f(1.0f, 1.0f, 1.0f);
}

void drawHUD(int comb, float vx, float vy, float vz, float alt, const Vector& modulo, const Vector& enemigo,
             unsigned int texMapa) {
    empezar2D();
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glTexEnvf(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    const std::vector<std::string> lineas = lineasHUD(comb, vx, vy, vz, alt);
    // One height for each line of lineasHUD; a sixth line there would need a sixth entry here.
    const float ys[5] = {-20.0f, -41.0f, -62.0f, -83.0f, -104.0f};
    for (size_t i = 0; i < lineas.size(); ++i)
        texto(lineas[i], 15.0f, ys[i]);
    dibujarMapa(modulo, enemigo, texMapa);
    terminar2D();
}

void drawHUD(bool victoria) {
    glDisable(GL_LIGHTING);
    empezar2D();
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glTexEnvf(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    // SDL_GL_RenderText may switch texturing on and does not switch it off, so the state is noted
    // here and put back after the loop.
    const GLboolean conTextura = glIsEnabled(GL_TEXTURE_2D);
    for (const LineaTexto& l : textosFinal(victoria))
        texto(l.texto, l.x, l.y);
    if (conTextura)
        glEnable(GL_TEXTURE_2D);
    else
        glDisable(GL_TEXTURE_2D);
    terminar2D();
}
