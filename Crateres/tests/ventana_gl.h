// One GL window for the tests that draw: 800 x 600 like the game's, with
// software GL on the X server that DISPLAY names. SDL stays up until the
// program ends: closing it unloads the GL driver, and the leak check could
// then no longer tell the driver's own allocations from ours.
//
// Also what the drawing comparisons share: the round's camera and sun, the
// picture read back, and two pictures compared pixel by pixel.
#pragma once

#include <GL/gl.h>
#include <GL/glu.h>
#include <SDL/SDL.h>

#include <cstddef>
#include <cstdlib>
#include <string>
#include <vector>

constexpr int kAnchoVentana = 800, kAltoVentana = 600;

// "" once the window is open, else why not.
inline std::string abrirVentanaGL()
{
    static std::string error = [] {
        if (SDL_Init(SDL_INIT_VIDEO) != 0)
            return std::string(SDL_GetError());
        if (!SDL_SetVideoMode(kAnchoVentana, kAltoVentana, 32, SDL_OPENGL | SDL_DOUBLEBUF))
            return "a GL window needs an X server in DISPLAY: " + std::string(SDL_GetError());
        return std::string();
    }();
    return error;
}

// A cleared picture under the round's projection, looking from `ojo` at
// `mira`, with the round's pass state: depth test, additive blending, and
// the sun (light 0) lighting colour material. What a test draws beyond that
// (specular light, shading, current normal) it sets itself.
inline void escenaDeRonda(const float ojo[3], const float mira[3])
{
    glViewport(0, 0, kAnchoVentana, kAltoVentana);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(45, 1.3333333333333333, 0.1, 100);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    gluLookAt(ojo[0], ojo[1], ojo[2], mira[0], mira[1], mira[2], 0, 1, 0);
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE);
    glEnable(GL_LIGHTING);
    glEnable(GL_COLOR_MATERIAL);
    glEnable(GL_LIGHT0);
    const GLfloat sol[] = {1.5f, 1.55f, 1.98f, 0};
    const GLfloat position[] = {0, 250, 1000, 1};
    glLightfv(GL_LIGHT0, GL_DIFFUSE, sol);
    glLightfv(GL_LIGHT0, GL_POSITION, position);
}

// The sun's highlights, as the round lights the ground, stars and fragments.
inline void brilloDelSol()
{
    const GLfloat sol[] = {1.5f, 1.55f, 1.98f, 0};
    glLightfv(GL_LIGHT0, GL_SPECULAR, sol);
    glLightModeli(GL_LIGHT_MODEL_LOCAL_VIEWER, GL_TRUE);
}

// The back buffer, RGB rows from the bottom.
inline std::vector<GLubyte> leerVentana()
{
    std::vector<GLubyte> px(kAnchoVentana * kAltoVentana * 3);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, kAnchoVentana, kAltoVentana, GL_RGB, GL_UNSIGNED_BYTE, px.data());
    return px;
}

// Pixels that differ by more than 3 levels in a channel, and pixels with
// ink (not black) in `a`.
struct Diferencia {
    std::size_t distintos = 0, tinta = 0;
};

inline Diferencia comparar(const std::vector<GLubyte>& a, const std::vector<GLubyte>& b)
{
    Diferencia r;
    for (std::size_t p = 0; p + 2 < a.size() && p + 2 < b.size(); p += 3) {
        bool d = false, t = false;
        for (int c = 0; c < 3; ++c) {
            d = d || std::abs(a[p + c] - b[p + c]) > 3;
            t = t || a[p + c] != 0;
        }
        r.distintos += d;
        r.tinta += t;
    }
    return r;
}
