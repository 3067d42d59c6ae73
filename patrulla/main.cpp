// patrulla: bring the craft down level on the pad while an enemy craft
// patrols overhead and a meteor falls every 30 seconds.
//
// Start-up, the frame loop with its input, camera, lights and drawing,
// and the verdict and score shown by the overlay.
#include <GL/gl.h>
#include <GL/glu.h>
#include <SDL/SDL.h>
#include <malloc.h>
#include <sys/mman.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <future>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Escena.h"
#include "Imagen.h"
#include "Modelo.h"
#include "Movimiento.h"
#include "Reglas.h"
#include "TerrenoGL.h"
#include "platform.h"

namespace {

void luz1Colores(GLfloat ambiente[4], GLfloat difusa[4], GLfloat especular[4]) {
    glLightfv(GL_LIGHT1, GL_AMBIENT, ambiente);
    glLightfv(GL_LIGHT1, GL_DIFFUSE, difusa);
    glLightfv(GL_LIGHT1, GL_SPECULAR, especular);
}

void luz1Color(float r, float g, float b) {
    GLfloat c[] = {r, g, b, 1};
    luz1Colores(c, c, c);
}

// Colours of the menu's light boxes: an ambient and a diffuse-and-specular.
void luz1Menu(float ar, float ag, float ab, float r, float g, float b) {
    GLfloat a[] = {ar, ag, ab, 1}, c[] = {r, g, b, 1};
    luz1Colores(a, c, c);
}

// Compiles a model into a new display list; ends the program when the
// file cannot be read.
GLuint listaModelo(const std::string& archivo, std::vector<Vertex>& vertices, bool esNave) {
    const ModeloDatos modelo = leerModelo(archivo, esNave);
    if (!modelo.ok) {
        std::printf("Unable to load model: %s\n", modelo.error.c_str());
        std::exit(1);
    }
    std::fputs(modelo.salida.c_str(), stdout);
    std::fflush(stdout);
    vertices.insert(vertices.end(), modelo.muestras.begin(), modelo.muestras.end());
    const GLuint id = glGenLists(1);
    glNewList(id, GL_COMPILE);
    dibujarModelo(modelo);
    glEndList();
    return id;
}

void poligonos(bool texAct) { glPolygonMode(GL_FRONT_AND_BACK, texAct ? GL_FILL : GL_LINE); }

void faltaImagen(const std::string& error) {
    std::printf("Unable to load bitmap: %s\n", error.c_str());
    std::exit(1);
}

int azar() { return std::rand(); }

// A first touch of a fresh 4 KB page costs a page fault, and on some
// machines (virtual ones above all) faults are dear: start-up fills some
// 80 MB of new memory on this thread (the terrain's buffers, the textures),
// and faulting it in page by page took longer than the rest of start-up
// after the window. The heap is grown at once by `bloques` blocks of
// `bytes`, each asked to come in 2 MB pages where the system gives them on
// request, and handed back to the allocator, which keeps them (the trim
// threshold) for what follows. `bytes` must be under the mmap threshold,
// so the blocks come from the heap.
void reservarPaginasGrandes(int bloques, size_t bytes) {
    std::vector<void*> tomados;
    for (int i = 0; i < bloques; ++i) {
        void* bloque = std::malloc(bytes);
        if (!bloque)
            break;
        tomados.push_back(bloque);
        const std::uintptr_t grande = 2u << 20;
        const std::uintptr_t desde = (reinterpret_cast<std::uintptr_t>(bloque) + grande - 1) & ~(grande - 1);
        const std::uintptr_t hasta = (reinterpret_cast<std::uintptr_t>(bloque) + bytes) & ~(grande - 1);
        if (hasta > desde)
            madvise(reinterpret_cast<void*>(desde), hasta - desde, MADV_HUGEPAGE);
    }
    for (void* bloque : tomados)
        std::free(bloque);
}

} // namespace

int main(int, char**) {
    // Mesa's software renderer takes and frees buffers of some megabytes
    // for every draw of the terrain. Left to itself, the C library comes to
    // hand them back to the system at every free and fault their pages in
    // again at the next draw (at times most of a frame); kept, they are
    // used again.
    mallopt(M_MMAP_THRESHOLD, 64 << 20);
    mallopt(M_TRIM_THRESHOLD, 256 << 20);
    reservarPaginasGrandes(2, 60 << 20);

    // The terrain image and its levels of detail (some tenths of a second
    // of reckoning, no GL) are made on another thread from the first
    // moment, while this one opens the window and its GL context. The
    // image's outcome comes first through its own promise, so its failure
    // is told where it always was, right after the window.
    TerrenoImagen pixels;
    TerrenoLOD lod;
    std::promise<std::string> imagenTerreno; // its error, empty when read
    std::future<std::string> errorTerreno = imagenTerreno.get_future();
    std::future<void> hiloTerreno = std::async(std::launch::async, [&lod, &pixels, &imagenTerreno] {
        Pixeles p;
        std::string error;
        const bool leida = leerImagen("ImageRes/terreno.png", 1, p, error) && terrenoDePixeles(p, pixels, error);
        imagenTerreno.set_value(leida ? std::string() : error);
        if (leida)
            lod.construir(pixels);
    });

    if (SDL_Init(SDL_INIT_VIDEO) < 0) {
        std::printf("Unable to init SDL: %s\n", SDL_GetError());
        return 1;
    }
    std::atexit(SDL_Quit);
    if (!SDL_SetVideoMode(640, 480, 32, SDL_HWSURFACE | SDL_DOUBLEBUF | SDL_OPENGL)) {
        std::printf("Unable to set 640x480 video: %s\n", SDL_GetError());
        std::exit(1);
    }
    initGL();
    {
        const std::string error = errorTerreno.get();
        if (!error.empty())
            faltaImagen(error);
    }
    Posiciones posiciones;

    posObjeto posNave = kInicioNave;
    Meteoro meteoro;
    Enemigo enemigo;
    float posH = 0.0f;

    // The first frame has no use for the moon texture (the terrain starts
    // untextured): it is read and its mipmap levels made on another thread
    // once that frame is shown, and made a texture at the first frame after
    // they are ready, or at once, waiting for them, before a frame that
    // draws it.
    GLuint texturaTerreno = 0;
    const auto leerLuna = [] { return leerTextura("ImageRes/luna.png"); };
    std::future<TexturaLeida> hiloLuna;
    GLuint fuente[kGlifos] = {};
    float sizeT[kGlifos] = {};
    {
        std::string error;
        if (!inicializarTexto(fuente, sizeT, error))
            faltaImagen(error);
    }

    bool quit = false, menuJuego = false, finJuego = false, reinicioJuego = false;
    bool up_ac = false, down_ac = false;
    TeclasInclinacion teclas;
    bool texAct = false, texHab = false, haySkyBox = true, fog = false, vistaSup = false, fmotion = false;
    float ac = 0.0f, vistaZ = 0.0f, dt = 1.0f;
    int pts = 5000;
    float comb = 100.0f;
    float angleX = 0.0f, angleZ = 0.0f;
    float vel_x = 0.0f, vel_z = 0.0f, vel_up = 0.0f, vel_down = 0.0f;
    float t = 0.0f;
    Uint32 now = 0;
    Relojes relojes;
    std::srand(0);

    std::vector<Vertex> verticesNave, verticesNaveEnemiga, verticesMeteoro;
    Vertex choque;
    const GLuint idModelNave = listaModelo("nave.3ds", verticesNave, true);
    const GLuint idModelEnemyNave = listaModelo("nave.3ds", verticesNaveEnemiga, true);
    const GLuint idModelMeteoro = listaModelo("meteoroSimple.3ds", verticesMeteoro, false);

    enemigo = Enemigo();
    bool first = true, alt0 = false;
    dt = 1.0f;
    std::srand(SDL_GetTicks());

    luz1Color(0.9f, 0.2f, 0.2f);
    {
        const GLfloat pos[] = {1, 30, -1, 1}, dir[] = {1, -1, -1};
        glLightfv(GL_LIGHT1, GL_POSITION, pos);
        glLightfv(GL_LIGHT1, GL_SPOT_DIRECTION, dir);
        glLightf(GL_LIGHT1, GL_SPOT_CUTOFF, 30.0f);
        glLightf(GL_LIGHT1, GL_SPOT_EXPONENT, 20.0f);
        glLightf(GL_LIGHT1, GL_LINEAR_ATTENUATION, 0.1f);
    }
    cargarLuzNave();
    GLuint skybox[5] = {};
    {
        std::string error;
        if (!loadImagesSkyBox(skybox, error))
            faltaImagen(error);
    }
    // The terrain last, its levels of detail from the other thread (this
    // waits for them if they are not done yet). Its buffers go before the
    // GL context does (at the end, by reset).
    hiloTerreno.get();
    cargarTerreno(posiciones, choque, pixels, true);
    auto terreno = std::make_unique<TerrenoGL>();
    terreno->construir(std::move(lod));
    int posLuz = 7;

    while (!quit) {
        // Paused, nothing moves but what input moves (the view follows the
        // mouse): sleep until an event comes instead of drawing the same
        // frame again and again.
        while (relojes.pausa() && !platform::waitForEvent(1000)) {
        }
        SDL_Event ev;
        while (SDL_PollEvent(&ev)) {
            switch (ev.type) {
            case SDL_QUIT:
                quit = true;
                break;
            case SDL_MOUSEMOTION:
                if (!fmotion) {
                    posH = 0.0f;
                    fmotion = true;
                } else {
                    posH += ev.motion.xrel;
                }
                break;
            case SDL_MOUSEBUTTONDOWN:
                if (ev.button.button == SDL_BUTTON_LEFT) {
                    ac = clicIzquierdoAc(ac, menuJuego);
                    if (menuJuego) {
                        switch (accionMenu(ev.button.x, ev.button.y)) {
                        case AccionMenu::MasRapido: dt = subirDt(dt); break;
                        case AccionMenu::MasLento: dt = bajarDt(dt); break;
                        case AccionMenu::Lineas: texAct = false; break;
                        case AccionMenu::Relleno: texAct = true; break;
                        case AccionMenu::TexturaSi: texHab = true; break;
                        case AccionMenu::TexturaNo: texHab = false; break;
                        case AccionMenu::LuzRoja: luz1Menu(1, 0.2f, 0.2f, 1, 0, 0); break;
                        case AccionMenu::LuzVerde: luz1Menu(0.2f, 1.2f, 0.2f, 0, 1, 0); break;
                        case AccionMenu::LuzAzul: luz1Menu(0.2f, 0.2f, 1, 0, 0, 1); break;
                        case AccionMenu::LuzBlanca: luz1Color(1, 1, 1); break;
                        case AccionMenu::Luz7: posLuz = 7; break;
                        case AccionMenu::Luz9: posLuz = 9; break;
                        case AccionMenu::Luz3: posLuz = 3; break;
                        case AccionMenu::Luz1: posLuz = 1; break;
                        case AccionMenu::Ninguna: break;
                        }
                    }
                } else if (ev.button.button == SDL_BUTTON_RIGHT) {
                    ac = clicDerechoAc(ac);
                }
                break;
            case SDL_KEYDOWN:
                switch (ev.key.keysym.sym) {
                case SDLK_t: texAct = !texAct; break;
                case SDLK_f: fog = !fog; break;
                case SDLK_p: relojes.alternarPausa(SDL_GetTicks(), enemigo); break;
                case SDLK_m: menuJuego = !menuJuego; break;
                case SDLK_y: texHab = !texHab; break;
                case SDLK_z: haySkyBox = !haySkyBox; break;
                case SDLK_w: up_ac = true; break;
                case SDLK_s: down_ac = true; break;
                case SDLK_r: reinicioJuego = true; break;
                case SDLK_SPACE: quit = true; break;
                case SDLK_F4: vistaSup = !vistaSup; break;
                case SDLK_UP: teclas.up = true; break;
                case SDLK_DOWN: teclas.down = true; break;
                case SDLK_RIGHT: teclas.right = true; break;
                case SDLK_LEFT: teclas.left = true; break;
                case SDLK_1: luz1Color(0.9f, 0.2f, 0.2f); break;
                case SDLK_2: luz1Color(0.2f, 0.9f, 0.2f); break;
                case SDLK_3: luz1Color(0.2f, 0.2f, 0.9f); break;
                case SDLK_4: luz1Color(1, 1, 1); break;
                case SDLK_KP7: posLuz = 7; break;
                case SDLK_KP9: posLuz = 9; break;
                case SDLK_KP1: posLuz = 1; break;
                case SDLK_KP3: posLuz = 3; break;
                case SDLK_h: dt = subirDt(dt); break;
                case SDLK_j: dt = bajarDt(dt); break;
                default: break;
                }
                break;
            case SDL_KEYUP:
                switch (ev.key.keysym.sym) {
                case SDLK_UP: teclas.up = false; break;
                case SDLK_DOWN: teclas.down = false; break;
                case SDLK_RIGHT: teclas.right = false; break;
                case SDLK_LEFT: teclas.left = false; break;
                case SDLK_w: up_ac = false; break;
                case SDLK_s: down_ac = false; break;
                default: break;
                }
                break;
            default:
                break;
            }
        }

        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        now = SDL_GetTicks();
        t = relojes.cuadro(now, dt, enemigo);
        if (t != 0.0f) {
            if (reinicioJuego) {
                reinicioJuego = false;
                finJuego = false;
                up_ac = false;
                posNave = kInicioNave;
            }
            const posObjeto antes = posNave;
            calcularPosiciones(angleX, angleZ, 30.0f, t, up_ac && comb > 0.0f ? 1.0f : 0.0f, down_ac ? 1.0f : 0.0f,
                               verticesNave, posiciones, true, first, vel_x, vel_up, vel_down, vel_z, posNave, alt0,
                               choque);
            if (finJuego)
                posNave = antes;
            if (up_ac && !finJuego)
                comb = quemarCombustible(comb);
            if (!alt0)
                inclinar(teclas, posH, dt, angleX, angleZ);
            pasoEnemigo(enemigo, now, dt, azar, verticesNaveEnemiga, posiciones, choque);
        }

        // Camera: chase view from behind the craft, or the fixed top view;
        // the mouse turns the world about the vertical line through the
        // point looked at.
        vistaZ = posNave.posZ + 7.0f - ac;
        if (!vistaSup) {
            gluLookAt(posNave.posX, posNave.posY, vistaZ, posNave.posX, posNave.posY, posNave.posZ, 0, 1, 0);
            glTranslatef(posNave.posX, 0, posNave.posZ);
            glRotatef(posH, 0, 1, 0);
            glTranslatef(-posNave.posX, 0, -posNave.posZ);
        } else {
            gluLookAt(15, 28, -28, 20, 0, -20, 0, 1, 0);
            glTranslatef(20, 0, -20);
            glRotatef(posH, 0, 1, 0);
            glTranslatef(-20, 0, 20);
        }

        if (haySkyBox) {
            glEnable(GL_TEXTURE_2D);
            glEnable(GL_BLEND);
            glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
            glDisable(GL_LIGHT0);
            cargarSkyBox(skybox);
            glDisable(GL_TEXTURE_2D);
            glDisable(GL_BLEND);
            // Sent on at once: a software renderer fills the sky on its
            // own threads while this one sets up the terrain.
            glFlush();
        }

        {
            const GLfloat pos[] = {posNave.posX, posNave.posY, posNave.posZ, 1};
            const GLfloat dir[] = {angleZ / 8.0f, -1.0f, angleX / 8.0f};
            glLightfv(GL_LIGHT3, GL_POSITION, pos);
            glLightfv(GL_LIGHT3, GL_SPOT_DIRECTION, dir);
        }
        {
            struct Esquina {
                int tecla;
                GLfloat pos[4], dir[3];
            };
            static const Esquina esquinas[] = {{7, {1, 30, -1, 1}, {1, -3, -1}},
                                               {9, {39, 30, -1, 1}, {-1, -3, -1}},
                                               {1, {1, 30, -39, 1}, {1, -3, 1}},
                                               {3, {39, 30, -39, 1}, {-1, -3, 1}}};
            for (const Esquina& e : esquinas)
                if (e.tecla == posLuz) {
                    glLightfv(GL_LIGHT1, GL_POSITION, e.pos);
                    glLightfv(GL_LIGHT1, GL_SPOT_DIRECTION, e.dir);
                }
        }

        cargarNiebla();
        if (fog) {
            glClearColor(0.8f, 0.8f, 0.8f, 1);
            glEnable(GL_FOG);
        } else {
            glClearColor(0, 0, 0, 0);
            glDisable(GL_FOG);
        }

        if (texHab && texturaTerreno == 0 && !hiloLuna.valid())
            hiloLuna = std::async(std::launch::deferred, leerLuna);
        if (hiloLuna.valid() &&
            (texHab || hiloLuna.wait_for(std::chrono::seconds(0)) == std::future_status::ready)) {
            const TexturaLeida luna = hiloLuna.get();
            if (!luna.ok)
                faltaImagen(luna.error);
            texturaTerreno = subirTextura(luna);
        }
        if (texHab)
            glEnable(GL_TEXTURE_2D);
        else
            glDisable(GL_TEXTURE_2D);
        glBindTexture(GL_TEXTURE_2D, texturaTerreno);
        poligonos(texAct);
        glEnable(GL_COLOR_MATERIAL);
        {
            const float foco[3] = {posNave.posX, posNave.posY, posNave.posZ};
            terreno->dibujar(!texAct, fog, foco);
        }
        glDisable(GL_COLOR_MATERIAL);
        if (texHab)
            glDisable(GL_TEXTURE_2D);

        cargarLuz();

        glPushMatrix();
        glTranslatef(posNave.posX, posNave.posY + 0.04f, posNave.posZ);
        glRotatef(angleX, 1, 0, 0);
        glRotatef(angleZ, 0, 0, 1);
        glScalef(0.01f, 0.01f, 0.01f);
        glRotatef(180, 0, 1, 1);
        poligonos(texAct);
        glCallList(idModelNave);
        glPopMatrix();

        glPushMatrix();
        glTranslatef(enemigo.pos.posX, enemigo.pos.posY + 0.04f, enemigo.pos.posZ);
        glRotatef(enemigo.angleZen, 1, 0, 0);
        glRotatef(enemigo.angleXen, 0, 0, 1);
        glScalef(0.01f, 0.01f, 0.01f);
        glRotatef(180, 0, 1, 1);
        poligonos(texAct);
        glCallList(idModelEnemyNave);
        glPopMatrix();

        aparecerMeteoro(meteoro, now, azar);
        if (meteoro.hay) {
            now = SDL_GetTicks();
            if (pasoMeteoro(meteoro, now, relojes.pausa(), dt, verticesMeteoro, posiciones, choque)) {
                cargarTerreno(posiciones, choque, pixels, false);
                terreno->actualizar(pixels, regionCrater(choque));
            }
            glPushMatrix();
            poligonos(texAct);
            glTranslatef(meteoro.pos.posX, meteoro.pos.posY, meteoro.pos.posZ);
            glScalef(0.1f, 0.1f, 0.1f);
            glCallList(idModelMeteoro);
            glPopMatrix();
        }

        glDisable(GL_LIGHTING);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE);
        if (alt0) {
            finJuego = true;
            cargarTexto(textoVeredicto(angleX, angleZ, posNave), fuente, sizeT, true, comb, menuJuego);
        } else {
            finJuego = false;
            pts = pasoPuntos(pts, relojes.pausa());
            cargarTexto(textoPuntos(pts), fuente, sizeT, false, comb, menuJuego);
        }
        glDisable(GL_BLEND);
        glEnable(GL_LIGHTING);
        SDL_GL_SwapBuffers();
        if (texturaTerreno == 0 && !hiloLuna.valid())
            hiloLuna = std::async(std::launch::async, leerLuna);
        glLoadIdentity();
    }

    terreno.reset();
    glDeleteLists(idModelNave, 1);
    glDeleteLists(idModelEnemyNave, 1);
    glDeleteLists(idModelMeteoro, 1);
    SDL_Quit();
    return 0;
}
