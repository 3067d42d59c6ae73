/*
 * Draws a flat overlay on the scene: a coloured panel, readings, outcome, frame rate and, on
 * request, the help lines. A string is rendered by SDL_ttf, copied to a power-of-two surface and
 * uploaded as a texture, which is either drawn at once and deleted or kept for the help's display
 * list. That list is built once, and it and its textures last until the destructor.
 */
#include "Tablero.h"

#include <GL/gl.h>

#include <cstdio>
#include <utility>

#include "MapaBMP.h"
#include "Reglas.h"

#ifndef GL_BGRA
#define GL_BGRA 0x80E1
#endif

Tablero::Tablero(int an, int al, std::string ruta) : ancho(an), alto(al), abierta(std::move(ruta), 20) {}

Tablero::~Tablero()
{
    // The GL context that made these names must still be current here.
    if (listaAyuda)
        glDeleteLists(listaAyuda, 1);
    if (!texturasAyuda.empty())
        glDeleteTextures(static_cast<GLsizei>(texturasAyuda.size()), texturasAyuda.data());
}

void Tablero::texto(const std::string& t, SDL_Rect& r, bool guardar)
{
    Superficie_ptr letras(TTF_RenderText_Blended(fuente, t.c_str(), color));
    // Nothing to draw for an empty text or a failed render (no size to
    // take a logarithm of).
    if (!letras || letras->w <= 0 || letras->h <= 0) {
        r.w = r.h = 0;
        return;
    }
    const int w2 = potenciaDeDos(letras->w), h2 = potenciaDeDos(letras->h);
    Superficie_ptr lienzo(SDL_CreateRGBSurface(SDL_SWSURFACE, w2, h2, 32, 0x00ff0000, 0x0000ff00, 0x000000ff,
                                               0xff000000));
    if (!lienzo) {
        r.w = r.h = 0;
        return;
    }
    SDL_BlitSurface(letras.get(), nullptr, lienzo.get(), nullptr);
    GLuint tex = 0;
    glGenTextures(1, &tex);
    glBindTexture(GL_TEXTURE_2D, tex);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // The row length is counted in pixels and the pitch in bytes, hence the division by 4. It goes
    // back to 0 afterwards so that later uploads do not inherit it.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, lienzo->pitch / 4);
    glTexImage2D(GL_TEXTURE_2D, 0, 4, w2, h2, 0, GL_BGRA, GL_UNSIGNED_BYTE, lienzo->pixels);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    // Reports the size of the letters, not of the padded texture, because callers stack lines by
    // this height.
    r.w = static_cast<Uint16>(letras->w);
    r.h = static_cast<Uint16>(letras->h);
    if (guardar) {
        texturasAyuda.push_back(tex);
        return;
    }
    glColor3f(1, 1, 1);
    glBegin(GL_QUADS);
    glTexCoord2f(0, 0);
    // The quad covers the whole padded texture, one texel per unit. The black padding adds nothing
    // under the additive blend.
    glVertex2f(r.x, r.y);
    glTexCoord2f(1, 0);
    glVertex2f(r.x + w2, r.y);
    glTexCoord2f(1, 1);
    glVertex2f(r.x + w2, r.y + h2);
    glTexCoord2f(0, 1);
    glVertex2f(r.x, r.y + h2);
    glEnd();
    glDeleteTextures(1, &tex);
}

int Tablero::dibujar(int velocidad, int altitud, int combustible, bool perdi, bool gane, int fps, bool ayuda)
{
    // The font stays open once it opened: opening it for every frame cost
    // more than the frame rate under software GL could spare. Until it
    // opens, each frame tries again (and only the first failure is told).
    fuente = abierta.abrir();
    // Leaves before any GL state is touched, so there is nothing to restore.
    if (!fuente)
        return 1;
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    // Top is 0 and bottom is 700, so y grows downwards as in SDL.
    glOrtho(0, 1200, 700, 0, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    // The text quads run clockwise on screen, so culling back faces under GL's default winding
    // would remove them.
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glBlendFunc(GL_ONE, GL_ONE);
    glEnable(GL_BLEND);
    glClearColor(0, 0, 0, 0);
    const float blanco[4] = {1, 1, 1, 1}, negro[4] = {0, 0, 0, 1};
    // With lighting on, black diffuse and specular leave the text's brightness independent of the
    // current normal.
    glMaterialfv(GL_FRONT, GL_AMBIENT, blanco);
    glMaterialfv(GL_FRONT, GL_DIFFUSE, negro);
    glMaterialfv(GL_FRONT, GL_SPECULAR, negro);
    glMaterialf(GL_FRONT, GL_SHININESS, 1);
    color = SDL_Color{100, 100, 100, 0};

    glBegin(GL_QUADS);
    glColor3f(0.5f, 0, 0);
    glVertex2f(10, 10);
    glColor3f(0, 0.5f, 0);
    glVertex2f(10, 120);
    glColor3f(0, 0, 0.5f);
    glVertex2f(190, 120);
    glColor3f(0.5f, 0, 0);
    glVertex2f(190, 10);
    glEnd();

    const std::string tVel = "Velocidad: " + std::to_string(velocidad);
    const std::string tAlt = "Altitud: " + std::to_string(altitud);
    const std::string tComb = "Combustible: " + std::to_string(combustible);

    SDL_Rect r{};
    if (gane || perdi) {
        r.x = static_cast<Sint16>(ancho / 2);
        r.y = 70;
        texto(gane ? "Ganaste!" : "Perdiste!", r);
    }
    if (ayuda && reconstruir) {
        // The help textures are made first and kept as long as the list:
        // the list binds them every time it is called.
        std::vector<SDL_Rect> pos(kLineasAyuda);
        SDL_Rect p{};
        p.x = 5;
        p.y = 650;
        for (int k = 0; k < kLineasAyuda; ++k) {
            // The rectangle carries the position in and brings the size back.
            pos[k] = p;
            const size_t antes = texturasAyuda.size();
            texto(kAyuda[k], pos[k], true);
            if (texturasAyuda.size() == antes)
                pos[k].w = 0; // nothing rendered for this line
            p.y = static_cast<Sint16>(p.y - pos[k].h);
        }
        listaAyuda = glGenLists(1);
        glNewList(listaAyuda, GL_COMPILE);
        size_t t = 0;
        for (int k = 0; k < kLineasAyuda; ++k) {
            if (pos[k].w == 0)
                continue;
            const int w2 = potenciaDeDos(pos[k].w), h2 = potenciaDeDos(pos[k].h);
            glBindTexture(GL_TEXTURE_2D, texturasAyuda[t++]);
            glColor3f(1, 1, 1);
            glBegin(GL_QUADS);
            glTexCoord2f(0, 0);
            glVertex2f(pos[k].x, pos[k].y);
            glTexCoord2f(1, 0);
            glVertex2f(pos[k].x + w2, pos[k].y);
            glTexCoord2f(1, 1);
            glVertex2f(pos[k].x + w2, pos[k].y + h2);
            glTexCoord2f(0, 1);
            glVertex2f(pos[k].x, pos[k].y + h2);
            glEnd();
        }
        glEndList();
        reconstruir = false;
    }
    if (ayuda && listaAyuda)
        glCallList(listaAyuda);

    r = SDL_Rect{};
    r.x = static_cast<Sint16>(ancho - 100);
    r.y = 10;
    texto("fps:" + std::to_string(fps), r);

    r = SDL_Rect{};
    r.x = 20;
    r.y = 80;
    texto(tVel, r);
    // Each reading sits above the last by its height: with 20-high text, speed is at 80, altitude
    // at 60 and fuel at 40.
    r.y = static_cast<Sint16>(r.y - r.h);
    texto(tAlt, r);
    r.y = static_cast<Sint16>(r.y - r.h);
    texto(tComb, r);

    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
    // Depth writes must be on again, or the next depth clear would have no effect.
    glDepthMask(GL_TRUE);
    glEnable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    return 0;
}
