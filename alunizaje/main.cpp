// alunizaje: land the module on the moon before the missile gets it.
//
// Start-up, the menu, settings, credits and controls screens, and the
// round loop: contact test, input, simulation, scene, overlay, pacing.
#include <GL/gl.h>
#include <GL/glu.h>
#include <SDL/SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <thread>

#include "Ajustes.h"
#include "Carga.h"
#include "Cuaternion.h"
#include "Enemigo.h"
#include "Escena.h"
#include "Espera.h"
#include "Modulo.h"
#include "Overlay.h"
#include "Pantallas.h"
#include "Reglas.h"
#include "Terreno.h"
#include "platform.h"

namespace {
Ajustes ajustesDelJuego;
}

// Points at an object that lives until the program ends, so it must not be deleted.
Ajustes* ajustes = &ajustesDelJuego;
TTF_Font* fuente = nullptr;
const int ANCHO = 800;
const int ALTO = 600;

namespace {

// Zero marks a texture not loaded yet; the loaders below test for it, so that each can be asked
// for repeatedly.
struct Texturas {
    GLuint metal = 0, luna = 0, estrellas = 0, fuego = 0;
    GLuint m[4] = {};
    GLuint c = 0;
    GLuint a[6] = {};
    GLuint ctrls = 0;
    GLuint recuadro = 0;
};

// The aspect ratio matches the 800 x 700 window set in main. gluPerspective multiplies the current
// matrix, so it needs the identity first, and the modelview matrix is left selected because the
// drawing code loads and moves that one.
void proyeccion() {
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(45.0, 800.0f / 700.0f, 0.1, 800.0);
    glMatrixMode(GL_MODELVIEW);
}

// Texture v = 1 goes to the top edge. The corners run clockwise, which GL by default takes as the
// back face, so culling back faces would make the quad vanish.
void quad(float izq, float arriba, float der, float abajo) {
    glBegin(GL_QUADS);
    glTexCoord2f(0.0f, 1.0f);
    glVertex2f(izq, arriba);
    glTexCoord2f(1.0f, 1.0f);
    glVertex2f(der, arriba);
    glTexCoord2f(1.0f, 0.0f);
    glVertex2f(der, abajo);
    glTexCoord2f(0.0f, 0.0f);
    glVertex2f(izq, abajo);
    glEnd();
}

// The depth buffer is cleared here for the next frame; cuadro clears just the colour before it
// draws.
void terminarCuadro() {
    SDL_GL_SwapBuffers();
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glLoadIdentity();
}

// One full-window picture, with the highlight frame on a settings screen.
void dibujarPantalla(GLuint imagen, const EstadoMenu* estado, GLuint recuadro) {
    glLoadIdentity();
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glPushMatrix();
    glTranslatef(0.0f, 0.0f, -1.0f);
    // Picture and highlight lie at the same depth, so under GL's default depth test the highlight
    // would lose to the picture drawn before it.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_LIGHTING);
    // Filled polygons, no lighting and a white colour are set again here, so that modes left over
    // from a round do not alter the picture.
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    glEnable(GL_TEXTURE_2D);
    glColor3f(1.0f, 1.0f, 1.0f);
    glBindTexture(GL_TEXTURE_2D, imagen);
    // At distance 1 the 45 degree view reaches about 0.41 up and 0.47 sideways, so half a unit
    // each way covers the window.
    quad(-0.5f, 0.5f, 0.5f, -0.5f);
    // The controls screen passes no estado. The settings check also keeps the index into op from
    // going below its first entry.
    if (estado && esPantallaAjustes(estado->menu)) {
        const float izq = recuadroIzq(estado->op[estado->menu - ajustes1]);
        const float abajo = recuadroAbajo(estado->menu);
        glBindTexture(GL_TEXTURE_2D, recuadro);
        quad(izq, abajo + kRecuadroAlto, izq + kRecuadroAncho, abajo);
    }
    glEnable(GL_DEPTH_TEST);
    glPopMatrix();
    terminarCuadro();
}

const char* const kMenus[4] = {"Texturas/Menu1.JPG", "Texturas/Menu2.JPG", "Texturas/Menu3.JPG",
                               "Texturas/Menu4.JPG"};
const char* const kAjustes[6] = {"Texturas/Ajustes1.JPG", "Texturas/Ajustes2.JPG", "Texturas/Ajustes3.JPG",
                                 "Texturas/Ajustes4.JPG", "Texturas/Ajustes5.JPG", "Texturas/Ajustes6.JPG"};
const char* const kCreditos = "Texturas/Creditos.JPG";
const char* const kControles = "Texturas/Controles.JPG";

// A full-window screen, read the first time it is needed (a texture that
// could not be read stays empty and is not read again).
GLuint leerPantalla(GLuint& t, const char* nombre) {
    if (!t)
        t = cargarTextura(nombre, false);
    return t;
}

// The index is the distance from the first screen of a group, so the menu values must stay
// consecutive and in the order of the picture lists.
GLuint imagenDe(const EstadoMenu& e, Texturas& t) {
    switch (e.menu) {
    case menu1: case menu2: case menu3: case menu4: return leerPantalla(t.m[e.menu - menu1], kMenus[e.menu - menu1]);
    case creditos: return leerPantalla(t.c, kCreditos);
    case jugar: return leerPantalla(t.ctrls, kControles);
    // Any screen without a case above is taken for a settings screen; a new kind of screen needs
    // its own case, or this index leaves the array.
    default: return leerPantalla(t.a[e.menu - ajustes1], kAjustes[e.menu - ajustes1]);
    }
}

Tecla teclaDe(SDLKey k) {
    switch (k) {
    case SDLK_UP: return Tecla::Arriba;
    case SDLK_DOWN: return Tecla::Abajo;
    case SDLK_RETURN: case SDLK_KP_ENTER: return Tecla::Enter;
    case SDLK_ESCAPE: return Tecla::Esc;
    case SDLK_LEFT: return Tecla::Izquierda;
    case SDLK_RIGHT: return Tecla::Derecha;
    default: return Tecla::Otra;
    }
}

// Microseconds on a clock that only goes forward.
std::int64_t ahoraUs() {
    using namespace std::chrono;
    return duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count();
}

// The state of a round and of the scene between rounds.
struct Juego {
    // escena takes the star and metal textures at construction, so both must be loaded by then;
    // asegurarJuego sees to that.
    Juego(Modulo& m, Enemigo& e, Terreno& t, const Texturas& x)
        : modulo(m), enemigo(e), terreno(t), tex(x), escena(t, m, e, x.estrellas, x.metal) {}

    Modulo& modulo;
    Enemigo& enemigo;
    Terreno& terreno;
    const Texturas& tex;
    Escena escena;

    Escena::Camara camara; // pos_camara and CAEREA
    bool PAUSA = false;
    bool show_wireframe = false;
    DistanciaEnemigo distancia;
    bool TERMINO = false;
    bool GANO = false;
    int mouse_x_anterior = 0, mouse_y_anterior = 0;

    // Runs when Esc leaves a round, so the next one finds module, missile and camera at their
    // start. TERMINO and GANO are reset by ronda instead.
    void reiniciarEscena() {
        camara.aerea = false;
        proyeccion();
        modulo.resetearModulo(10);
        enemigo.resetearEnemigo(5);
        camara.direccion = Vector(0, 0, 1);
        show_wireframe = ajustes->getWireframe();
        PAUSA = false;
        distancia = DistanciaEnemigo();
        glEnable(GL_COLOR_MATERIAL);
        glEnable(GL_TEXTURE_2D);
    }

    // Runs frames until Esc, Q or a window-close request.
    void ronda(EstadoMenu& estado);
    // One frame; true when it changed nothing that the next frame would
    // draw differently unless an event comes (a paused round, its flame
    // and its outcome text settled).
    bool cuadro(bool& done, EstadoMenu& estado);
};

void Juego::ronda(EstadoMenu& estado) {
    show_wireframe = ajustes->getWireframe();
    TERMINO = false;
    GANO = false;
    // Starts the drag from where the mouse is now, so the first frame does not turn the camera by
    // movement made in the menus.
    SDL_GetMouseState(&mouse_x_anterior, &mouse_y_anterior);
    Ritmo ritmo;
    bool done = false;
    while (!done) {
        const std::int64_t inicio = ahoraUs();
        // A settled paused round sleeps until an event instead of redrawing. Without the test of
        // done, leaving while paused would wait for one more event.
        if (cuadro(done, estado) && !done) {
            esperarEvento();
            // The wait can last any length of time, so pacing starts afresh instead of counting it
            // as a late frame.
            ritmo.reiniciar();
            continue;
        }
        const std::int64_t espera = ritmo.esperaUs(inicio, ahoraUs());
        if (espera > 0 && !done)
            std::this_thread::sleep_for(std::chrono::microseconds(espera));
    }
}

bool Juego::cuadro(bool& done, EstadoMenu& estado) {
    if (debeRebotar(modulo.getPos(), modulo.getVelocidad()))
        modulo.rebotar();

    // Once the module has landed or collided the contact test stops, so the result is not judged
    // again.
    if (!modulo.ALunizo() && !modulo.isColision())
        pruebaContacto(modulo, terreno);

    SDL_Event ev;
    // Empties the whole queue. Setting done ends the loop in ronda, but the rest of this frame
    // still runs.
    while (SDL_PollEvent(&ev)) {
        if (ev.type == SDL_QUIT) {
            done = true;
        } else if (ev.type == SDL_KEYDOWN) {
            switch (ev.key.keysym.sym) {
            case SDLK_ESCAPE:
                reiniciarEscena();
                done = true;
                estado.menu = menu1;
                break;
            case SDLK_q:
                done = true;
                estado.quit = true;
                break;
            case SDLK_p: PAUSA = !PAUSA; break;
            case SDLK_c: camara.aerea = !camara.aerea; break;
            case SDLK_l: show_wireframe = !show_wireframe; break;
            default: break;
            }
        }
    }

    glClear(GL_COLOR_BUFFER_BIT);
    glLoadIdentity();
    int mx = 0, my = 0;
    const Uint8 botones = SDL_GetMouseState(&mx, &my);
    // Gives the keys held down at this moment, as brought up to date by the event loop above, so
    // steering does not depend on key repeat.
    const Uint8* teclas = SDL_GetKeyState(nullptr);

    if (!PAUSA) {
        if (botones & SDL_BUTTON(SDL_BUTTON_RIGHT)) {
            const int dx = mx - mouse_x_anterior, dy = my - mouse_y_anterior;
            Cuaternion qx, qy;
            // A drag of 50 pixels to the right gives an angle of -1.0 about the vertical axis.
            qx.FromAxis(Vector(0, 1, 0), -0.02f * dx);
            qy.FromAxis(Vector(1, 0, 0), -0.02f * dy);
            camara.direccion = (qx * qy) * camara.direccion;
        }
        // Followed even when the button is up, so that pressing it starts a drag from zero
        // movement.
        mouse_x_anterior = mx;
        mouse_y_anterior = my;

        Controles c;
        c.atras = teclas[SDLK_DOWN];
        c.adelante = teclas[SDLK_UP];
        c.cohete = teclas[SDLK_z];
        c.derecha = teclas[SDLK_RIGHT];
        c.izquierda = teclas[SDLK_LEFT];
        pasoSimulacion(modulo, enemigo, distancia, c);
    }

    const int renovadas = escena.dibujar(camara, show_wireframe, *ajustes);

    // Overlay and the round's outcome.
    const bool terminoAntes = TERMINO;
    glPushMatrix();
    glDisable(GL_LIGHTING);
    const Vector v = modulo.getVelocidad();
    drawHUD(static_cast<int>(modulo.getCombustible()), v.x, v.y, v.z, terreno.getAltura(), modulo.getPos(),
            enemigo.getPos(), tex.luna);
    // The first outcome stands: with TERMINO set the branches below are no longer reached. The
    // text first appears in the frame after the one that sets it.
    if (TERMINO) {
        drawHUD(GANO);
    } else if (modulo.ALunizo()) {
        GANO = true;
        TERMINO = true;
    } else if (modulo.isRoto()) {
        GANO = false;
        TERMINO = true;
    }
    glEnable(GL_LIGHTING);
    glPopMatrix();

    terminarCuadro();

    const float vel = ajustes->getVelJuego() ? 1.0f : 2.0f;
    // Handed over every frame after the step, so a speed takes effect from the next simulation
    // step.
    modulo.setVelocidadSimulacion(vel);
    enemigo.setVelocidadSimulacion(vel);

    // A frame that has just set TERMINO is not settled, because the next one adds the outcome
    // text.
    return PAUSA && renovadas == 0 && TERMINO == terminoAntes;
}

} // namespace

int main(int argc, char** argv) {
    (void)argc;
    (void)argv;
    // Line buffering lets each message out as its line ends, even when the output goes to a file
    // or pipe.
    setvbuf(stdout, nullptr, _IOLBF, 0);

    if (SDL_Init(SDL_INIT_VIDEO) < 0) {
        std::printf("Unable to init SDL: %s\n", SDL_GetError());
        return 1;
    }
    FreeImage_SetOutputMessage(FreeImageErrorHandler);
    // Registered once SDL is up, so the early returns below shut it down too.
    std::atexit(SDL_Quit);

    // Creates the GL context, which the texture loading and proyeccion below depend on.
    SDL_Surface* pantalla = SDL_SetVideoMode(800, 700, 16, SDL_HWSURFACE | SDL_OPENGL | SDL_DOUBLEBUF);
    if (!pantalla) {
        std::printf("Unable to set 640x480 video: %s\n", SDL_GetError());
        return 1;
    }
    SDL_WM_SetCaption("alunizaje", "alunizaje");

    cargarFuente();
    Texturas tex;
    tex.recuadro = cargarTexturaPNG("Texturas/recuadro.png");

    proyeccion();

    Modulo modulo("Objetos/modulo4.obj", 10);
    Enemigo enemigo("Objetos/misil.obj", 5);
    std::printf("enemigo cargado\n");
    Terreno terreno("Mapa/mapa_lunar.hmp");
    if (!terreno.cargado())
        return 1; // the game cannot run without its ground
    // Called once, as it scales the heights in place: the ground starts at -110, ends short of 248
    // on both axes and stays below height 2.
    terreno.precalcularPosiciones(-110, 2, -110, 358, 358);

    // The round's textures and buffers, built before the first round at the
    // latest.
    auto texturasDeRonda = [&] {
        // tex.metal stands for the whole set, so whichever of carga and asegurarJuego comes first
        // does the loading.
        if (tex.metal)
            return;
        tex.metal = cargarTextura("Texturas/Metal.JPG");
        tex.luna = cargarTextura("Texturas/luna.JPG");
        tex.fuego = cargarTexturaPNG("Texturas/fuego.png");
        modulo.setTextura(tex.metal);
        modulo.set_textura_fuego(tex.fuego);
        enemigo.setTextura(tex.metal);
        enemigo.set_textura_fuego(tex.fuego);
        terreno.setTextura(tex.luna);
    };
    auto texturaCielo = [&] {
        if (!tex.estrellas)
            tex.estrellas = cargarTextura("Texturas/estrella.JPG");
    };
    // Declared after the objects it refers to, so it is destroyed before them.
    std::unique_ptr<Juego> juego;
    auto asegurarJuego = [&]() -> Juego& {
        if (!juego) {
            texturasDeRonda();
            texturaCielo();
            juego = std::make_unique<Juego>(modulo, enemigo, terreno, tex);
        }
        return *juego;
    };
    glEnable(GL_COLOR_MATERIAL);
    glEnable(GL_TEXTURE_2D);

    // Only the first screen is read before it is shown; the rest is read
    // while the menu waits for a key, the round's things first, and any of
    // it at once when it is needed sooner.
    Carga carga;
    carga.agregar(texturasDeRonda);
    carga.agregar(texturaCielo);
    carga.agregar([&] { asegurarJuego(); });
    carga.agregar([&] { leerPantalla(tex.ctrls, kControles); });
    // i is captured by value because the loop is over when the task runs. It starts at 1, as the
    // first menu picture is read when it is first shown.
    for (int i = 1; i < 4; ++i)
        carga.agregar([&tex, i] { leerPantalla(tex.m[i], kMenus[i]); });
    for (int i = 0; i < 6; ++i)
        carga.agregar([&tex, i] { leerPantalla(tex.a[i], kAjustes[i]); });
    carga.agregar([&] { leerPantalla(tex.c, kCreditos); });
    carga.agregar([] { std::printf("todo cargado\n"); });

    EstadoMenu estado;
    estado.leerAjustes(*ajustes);

    // Each screen is drawn once, then waits for the next event.
    while (!estado.quit) {
        if (estado.menu == jugar) {
            // The controls screen, then the round.
            bool empezar = false, dibujar = true;
            while (!empezar) {
                if (dibujar)
                    dibujarPantalla(leerPantalla(tex.ctrls, kControles), nullptr, tex.recuadro);
                esperarEvento(carga);
                SDL_Event ev;
                // After the first drawing, the picture is drawn again only when the window was
                // uncovered.
                dibujar = false;
                while (SDL_PollEvent(&ev)) {
                    if (ev.type == SDL_KEYDOWN &&
                        (ev.key.keysym.sym == SDLK_RETURN || ev.key.keysym.sym == SDLK_KP_ENTER ||
                         ev.key.keysym.sym == SDLK_ESCAPE))
                        empezar = true;
                    dibujar = dibujar || ev.type == SDL_VIDEOEXPOSE;
                }
            }
            // Builds the round now if the background loading has not reached it yet.
            asegurarJuego().ronda(estado);
            continue;
        }
        SDL_Event ev;
        // Handles every waiting key before drawing, so several quick presses cost one redraw.
        while (SDL_PollEvent(&ev))
            if (ev.type == SDL_KEYDOWN)
                estado.tecla(teclaDe(ev.key.keysym.sym), *ajustes);
        if (estado.quit)
            break;
        // If a key has just chosen jugar, the next pass shows the controls screen at once instead
        // of waiting here for an event.
        if (estado.menu != jugar) {
            dibujarPantalla(imagenDe(estado, tex), &estado, tex.recuadro);
            esperarEvento(carga);
        }
    }

    std::printf("opengl final error: %x\n", glGetError());
    GLuint borrar[] = {tex.metal, tex.luna, tex.m[0], tex.m[1], tex.m[2], tex.m[3], tex.c,
                       tex.a[0], tex.a[1], tex.a[2], tex.a[3], tex.a[4], tex.a[5], tex.ctrls};
    // GL ignores zeros in this list, so screens that were never opened or loaded do no harm.
    glDeleteTextures(sizeof borrar / sizeof borrar[0], borrar);
    // A font has to be closed while SDL_ttf is still running, hence before TTF_Quit.
    cerrarFuente();
    if (TTF_WasInit())
        TTF_Quit();
    std::printf("Exited cleanly\n");
    return 0;
}
