// mosaico: fly the craft over the endlessly tiled moon and touch down
// slowly and upright, away from the wandering fighter.
//
// Start-up, the event loop and the drawing of one frame.
#include <GL/gl.h>
#include <GL/glu.h>
#include <SDL/SDL.h>
#include <SDL/SDL_ttf.h>

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>

#include "CamaraLibre.h"
#include "CamaraNave.h"
#include "Caza.h"
#include "Juego.h"
#include "Modelo.h"
#include "NaveJugador.h"
#include "Reloj.h"
#include "Superficie.h"
#include "Tablero.h"
#include "Visibilidad.h"

namespace {

const int kAncho = 1200;
const int kAlto = 700;
const double kAspecto = static_cast<double>(kAncho) / kAlto;
const Uint32 kEsperaMs = 40; // between looks for input while paused
const char* const kNave = "../../../tarea/nave.3ds";
const char* const kCaza = "../../../tarea/fighter.3ds";
const char* const kMapa = "../../../tarea/terr.bmp";
const char* const kTextura = "../../../tarea/moonsurface1.png";
const char* const kFuente = "../../../tarea/Serif.ttf";

class Video : public AccionesVideo {
public:
    explicit Video(SDL_Surface* pantalla) : pantalla_(pantalla) {}
    void alternarTexturas() override { alternar(GL_TEXTURE_2D); }
    void alternarAlambre() override
    {
        GLint modos[2];
        glGetIntegerv(GL_POLYGON_MODE, modos);
        glPolygonMode(GL_FRONT, modos[0] == GL_FILL ? GL_LINE : GL_FILL);
    }
    void alternarNiebla() override { alternar(GL_FOG); }
    void alternarLuces() override { alternar(GL_LIGHTING); }
    void alternarSombreado() override
    {
        GLint modelo;
        glGetIntegerv(GL_SHADE_MODEL, &modelo);
        glShadeModel(modelo == GL_FLAT ? GL_SMOOTH : GL_FLAT);
    }
    void luz0(const PasoLuz& p, const Vector& pos) override
    {
        const float ambiente[4] = {0, 0, 0, 0};
        const float posicion[4] = {pos.x, pos.y, pos.z, 1};
        glLightfv(GL_LIGHT0, GL_AMBIENT, ambiente);
        glLightfv(GL_LIGHT0, GL_DIFFUSE, p.difusa);
        glLightfv(GL_LIGHT0, GL_SPECULAR, p.especular);
        glLightfv(GL_LIGHT0, GL_POSITION, posicion);
        glEnable(GL_LIGHT0);
    }
    void pantallaCompleta() override { SDL_WM_ToggleFullScreen(pantalla_); }

private:
    static void alternar(GLenum cap)
    {
        if (glIsEnabled(cap))
            glDisable(cap);
        else
            glEnable(cap);
    }
    SDL_Surface* pantalla_;
};

SDL_Surface* abrirVentana()
{
    const Uint32 banderas = SDL_OPENGL | SDL_DOUBLEBUF | SDL_HWSURFACE;
    SDL_GL_SetAttribute(SDL_GL_ACCELERATED_VISUAL, 1);
    SDL_Surface* s = SDL_SetVideoMode(kAncho, kAlto, 32, banderas);
    if (!s) {
        // Software GL offers no accelerated visual: take any.
        SDL_GL_SetAttribute(SDL_GL_ACCELERATED_VISUAL, 0);
        s = SDL_SetVideoMode(kAncho, kAlto, 32, banderas);
    }
    return s;
}

void estadoGL()
{
    glViewport(0, 0, kAncho, kAlto);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(kCampoVertical, kAspecto, kCerca, kLejos);
    glMatrixMode(GL_MODELVIEW);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glClearDepth(1);
    glLoadIdentity();
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_LIGHTING);
    glShadeModel(GL_SMOOTH);
    glPolygonMode(GL_FRONT, GL_FILL);
    const float niebla[4] = {0, 0, 0, 0.5f};
    glFogfv(GL_FOG_COLOR, niebla);
    glEnable(GL_FOG);
    glFogi(GL_FOG_MODE, GL_LINEAR);
    glFogf(GL_FOG_DENSITY, 0.05f);
    glHint(GL_FOG_HINT, GL_NICEST);
    glFogf(GL_FOG_START, kNieblaInicio);
    glFogf(GL_FOG_END, kNieblaFin);
}

// Light 1 stays fixed relative to the eye. It has a grey diffuse part: with
// ambient light alone the lit ground came out all but black (0.2 x 0.2 of
// its texture) and its normals went unused.
void luz1()
{
    const float ambiente[4] = {0.2f, 0.2f, 0.2f, 0}, difusa[4] = {0.8f, 0.8f, 0.8f, 1}, nada[4] = {0, 0, 0, 0};
    const float posicion[4] = {100, 100, 100, 1};
    glLoadIdentity();
    glLightfv(GL_LIGHT1, GL_AMBIENT, ambiente);
    glLightfv(GL_LIGHT1, GL_DIFFUSE, difusa);
    glLightfv(GL_LIGHT1, GL_SPECULAR, nada);
    glLightfv(GL_LIGHT1, GL_POSITION, posicion);
    glEnable(GL_LIGHT1);
    glEnable(GL_LIGHTING);
}

} // namespace

int main(int, char**)
{
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    if (SDL_Init(SDL_INIT_VIDEO) < 0) {
        std::printf("No se pudo iniciar SDL: %s\n", SDL_GetError());
        return 1;
    }
    if (TTF_Init() < 0) {
        std::printf("No se pudo iniciar SDL_ttf: %s\n", TTF_GetError());
        SDL_Quit();
        return 1;
    }
    SDL_Surface* pantalla = abrirVentana();
    if (!pantalla) {
        std::printf("No se pudo abrir la ventana: %s\n", SDL_GetError());
        TTF_Quit();
        SDL_Quit();
        return 1;
    }
    SDL_ShowCursor(SDL_DISABLE);
    estadoGL();

    for (const char* ruta : {kNave, kCaza, kMapa, kTextura})
        std::cout << ruta << "\n";

    int codigo = 0;
    {
        CamaraNave camaraNave(Vector(-100, 100, -100), Vector(0, 1, 0), Vector(-100, 100, 0), kAncho / 2,
                              kAlto / 2, 15.0f);
        NaveJugador nave(Vector(-100, 100, 0), Vector(0, 0, -1), Vector(0, 1, 0), &camaraNave);
        Modelo modeloNave(kNave);
        nave.lista = modeloNave.lista();
        // MOSAICO_DETALLE_COMPLETO=1 draws the nine whole tiles, seen or not:
        // the end-to-end test compares that picture with the usual one.
        const char* detalle = std::getenv("MOSAICO_DETALLE_COMPLETO");
        Superficie superficie(detalle && std::string(detalle) == "1");
        codigo = superficie.cargar(kMapa, kTextura);
        if (codigo == 0) {
            nave.imprimirEstado();
            CamaraLibre camaraLibre(Vector(-100, 100, 0), Vector(0, 0, 1), Vector(0, 1, 0), kAncho / 2, kAlto / 2);
            const auto centrar = [](int x, int y) { SDL_WarpMouse(static_cast<Uint16>(x), static_cast<Uint16>(y)); };
            camaraNave.centrarRaton = centrar;
            camaraLibre.centrarRaton = centrar;
            Caza caza(Vector(-110, 80, 10), Vector(0, 0, 1), Vector(0, 1, 0));
            Modelo modeloCaza(kCaza);
            caza.lista = modeloCaza.lista();
            Tablero tablero(kAncho, kAlto, kFuente);

            glEnable(GL_TEXTURE_2D);
            luz1();

            Video video(pantalla);
            Juego juego(nave, caza, camaraNave, camaraLibre, video);
            nave.ultimoTick = caza.ultimoTick = reloj::ahora();
            while (!juego.salir) {
                SDL_Event e;
                bool hubo = false;
                while (SDL_PollEvent(&e)) {
                    juego.manejarEvento(e);
                    hubo = true;
                }
                // Paused and still, the picture stays the same: wait for
                // the next event instead of drawing it again, then draw once
                // what the event changed. A look every 40 ms answers a key
                // at once and costs 1 to 2 % of a core (each look is about
                // 0.5 ms of the X connection's calls).
                if (!hubo && juego.enReposo()) {
                    while (!SDL_PollEvent(&e))
                        SDL_Delay(kEsperaMs);
                    juego.despertar();
                    juego.manejarEvento(e);
                    while (SDL_PollEvent(&e))
                        juego.manejarEvento(e);
                }

                glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
                glLoadIdentity();
                juego.actualizar();
                const Mirada m = juego.camaraActual().ver();
                gluLookAt(m.ojo.x, m.ojo.y, m.ojo.z, m.centro.x, m.centro.y, m.centro.z, m.arriba.x, m.arriba.y,
                          m.arriba.z);
                superficie.dibujar(m, kAspecto);
                caza.dibujar();
                nave.dibujar();
                tablero.dibujar(entero(longitud(nave.velocidad)), entero(nave.altitud), entero(nave.combustible),
                                nave.perdi, nave.gane, entero(juego.fps), juego.ayuda);
                SDL_GL_SwapBuffers();
                glFlush();
                juego.contarCuadro(reloj::ahora());
            }
        }
    }
    TTF_Quit();
    SDL_Quit();
    return codigo;
}
