/*
 * Drives the landing game on SDL and OpenGL. OnExecute calls OnInit once, then loops: drain the
 * events, run the simulation steps that are due while `state` is VOLANDO, draw, and sleep until an
 * event comes if the round is paused or over. OnEvent, OnLoop and OnRender share their data
 * through members: events set thrusters, camera turns and drawing flags, the step moves the craft
 * and may change `state`, and the frame reads the result. Whatever lives in the GL context depends
 * on the video mode, so cambiarModoVentana has to rebuild it after each switch.
 */
#include "Pondra.h"

#include "Camera.h"
#include "CollisionController.h"
#include "EnemyShip.h"
#include "HUD.h"
#include "LockFrameRate.h"
#include "LuzMovil.h"
#include "Nave.h"
#include "Ronda.h"
#include "Skybox.h"
#include "Terrain.h"
#include "TextosHUD.h"
#include "TextureManagerGL.h"
#include "platform.h"

#include <GL/gl.h>
#include <GL/glu.h>
#include <assimp/scene.h>

#include <cstdio>
#include <cstdlib>
#include <future>
#include <iostream>
#include <string>

namespace {

constexpr Uint32 kModoVideo = SDL_HWSURFACE | SDL_ASYNCBLIT | SDL_OPENGL | SDL_RESIZABLE;
// One identifier serves the load, the unload in cambiarModoVentana and the particles set up by
// initThrusts, so the three must agree.
constexpr unsigned kTexturaParticula = 123;
const char* const kArchivoParticula = "textures/particle.bmp";
const char* const kModeloJugador = "X/Nave_sin_normales_y_material.obj";
const char* const kModeloEnemigo = "X/Nave_mala_mas_poligonos_con_normales_y_material.obj";
constexpr float kGiroCamara = 0.03f; // radians per orbit step

float segundos() { return static_cast<float>(SDL_GetTicks()) * 0.001f; }

void cargarTexturaParticula()
{
    TextureManager::Inst().LoadTexture(kArchivoParticula, kTexturaParticula, kFormatoBGR, kInternoRGB, 0, 0, false);
}

// A model-space point of the craft, in world units (the model is drawn at
// a tenth of its size).
CVector escalado(float x, float y, float z) { return vec(x * 0.1f, y * 0.1f, z * 0.1f); }

} // namespace

// The static mark outlives the call, so all callers share one clock; a second caller would compete
// for the same steps.
bool LockFrameRate(int fps)
{
    static float ultimo = 0.0f;
    return pasoAceptado(fps, segundos(), ultimo);
}

// Defined here and not in the header, where the classes held by unique_ptr are only declared:
// destroying them needs their full types.
Pondra::Pondra() = default;
Pondra::~Pondra() = default;

// Must run after each SDL_SetVideoMode, since a new context starts with default state. It leaves
// GL_MODELVIEW selected, and OnRender relies on that when it loads the identity.
void Pondra::ajustarVista()
{
    SDL_WM_SetCaption("Pondra", nullptr);
    glClearColor(0, 0, 0, 0);
    glViewport(0, 0, width, height);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // The casts keep the division from being an integer one: 800 / 600 must give 1.333, not 1. The
    // sky box's corners lie about 433 from its centre (250 on each axis), within the far plane at
    // 500.
    gluPerspective(45.0, static_cast<double>(width) / static_cast<double>(height), 0.1, 500.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

bool Pondra::OnInit()
{
    // The models import while the window and the GL context come up: most
    // of Assimp's OBJ import is spent filling a fresh 16 MB buffer, and
    // both take longer than the rest of the start-up together. Nothing else
    // touches Assimp until they are in.
    struct Modelos {
        // Each scene travels with its own error text, so the worker thread prints nothing and
        // OnInit reports once it has joined.
        Escena jugador, enemigo;
        std::string errorJugador, errorEnemigo;
    };
    // A future from std::async waits for its task when destroyed, so the early returns below still
    // block until the import ends.
    std::future<Modelos> importados = std::async(std::launch::async, [] {
        Modelos m;
        m.jugador = importarModelo(kModeloJugador, m.errorJugador);
        // When the player's model fails the enemy's is not tried and its error stays empty; that
        // is why the player's result is checked first below.
        if (m.jugador)
            m.enemigo = importarModelo(kModeloEnemigo, m.errorEnemigo);
        return m;
    });

    if (SDL_Init(SDL_INIT_VIDEO) < 0) {
        std::fprintf(stderr, "[Video Error]: %s\n", SDL_GetError());
        return false;
    }
    // Covers the exits that skip OnCleanup: a failed start-up and the std::exit in
    // cambiarModoVentana.
    std::atexit(SDL_Quit);
    // SDL reads GL attributes when the video mode is set, so this must come before
    // SDL_SetVideoMode.
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);

    width = 800;
    height = 600;
    windowed = true;
    screen = SDL_SetVideoMode(width, height, 32, kModoVideo);
    if (!screen) {
        std::fprintf(stderr, "[Video Error]: %s\n", SDL_GetError());
        return false;
    }
    // Needs the context just created, and comes before the Skybox constructor, which already loads
    // a texture.
    instalarTexturasGL();
    ajustarVista();

    light = std::make_unique<LuzMovil>(15.0f, vec(0, 0, 0), 350);
    skybox = std::make_unique<Skybox>(300, 500.0f);
    terrain = std::make_unique<Terrain>();
    terrain->prepararGL();
    camera = &Camera::Inst();
    hud = std::make_unique<HUD>(static_cast<float>(width), static_cast<float>(height));

    // The player starts halfway along x, 20 up, on the z = lado edge: for a side of 100, at (50,
    // 20, 100).
    const float lado = static_cast<float>(terrain->getSize());
    player = std::make_unique<Nave>(100, 500.0f, 1000.0f, vec(lado / 2, 20, lado), vec(0, 0, -1), vec(0, -1.63f, 0),
                                    vec(0, 0, 0), 0.0f, 0.0f);
    Nave::loadTexture();
    cargarTexturaParticula();
    // The seven points go through escalado to match the glScalef of 0.1 in OnRender: -0.765 in the
    // model becomes -0.0765 in the world. The vectors after them are directions and stay unscaled.
    // Changing the drawing scale means changing escalado too.
    player->initThrusts(escalado(-0.765f, 2.088f, 0.163f), escalado(0.668f, 2.056f, 0.163f),
                        escalado(-0.01594f, 2.204f, 0.776f), escalado(-0.03723f, 2.218f, -0.471f),
                        escalado(-0.05503f, 1.965f, 0.166f), escalado(1.713f, 6.028f, -0.405f),
                        escalado(-1.777f, 6.029f, -0.401f), vec(0.783536f, 0.620893f, -0.023743f),
                        vec(-0.731402f, 0.681533f, -0.023747f), vec(-0.132909f, 0.533334f, -0.835398f),
                        vec(0.009294f, 0.458296f, 0.888751f), vec(0, 1, 0), vec(-0.101261f, -0.0075f, 0.994832f),
                        vec(0.255107f, -0.017507f, 0.966754f), static_cast<int>(kTexturaParticula), 500, 5000.0f,
                        1250.0f, 10000.0f);

    enemy = std::make_unique<EnemyShip>(1000, 50000.0f, 1000.0f, vec(0, 0, 0), vec(0, 0, -1), vec(0, -1, 0),
                                        vec(0, 0, 0), 0.0f, 0.0f);
    // Ownership stays with `player`. It is declared before `enemy`, so the enemy is destroyed
    // first and does not outlive its target.
    enemy->setTarget(player.get());
    enemy->setAttack(true);
    enemy->setMinDistance(0.2f);
    enemy->setMaxSpeed(3.0f);
    enemy->modifyThrusts(2000.0f, 500.0f, 500.0f);

    const CVector p = player->getPosition();
    // The eye starts 0.5 above and 3 behind the craft, looking at it; OnLoop later takes the
    // looked-at point as the craft's previous position.
    camera->Posicionar(p.x, p.y + 0.5f, p.z + 3.0f, p.x, p.y, p.z, 0, 1, 0);

    // Drawing needs both models with their node trees: a model that does
    // not import stops the start-up.
    Modelos m = importados.get();
    if (!m.jugador) {
        std::fprintf(stderr, "[Model Error]: %s: %s\n", kModeloJugador, m.errorJugador.c_str());
        return false;
    }
    if (!m.enemigo) {
        std::fprintf(stderr, "[Model Error]: %s: %s\n", kModeloEnemigo, m.errorEnemigo.c_str());
        return false;
    }
    // The scenes are kept after compiling, because a change of video mode compiles the lists from
    // them again.
    playerModel = std::move(m.jugador);
    enemyModel = std::move(m.enemigo);

    // Needs the context, both craft and both scenes, hence its place near the end.
    compilarModelos();

    collisions = &CollisionController::getInstance();
    SDL_GetMouseState(&mouseX, &mouseY);

    state = VOLANDO;
    wireframe = flatShading = false;
    textured = true;
    turnLeft = turnRight = false;
    dragging = false;
    speedFactor = 1;
    return true;
}

// Returns -1 when the start-up fails, without calling OnCleanup, and 0 after a normal end.
int Pondra::OnExecute()
{
    if (!OnInit())
        return -1;
    // Read after OnInit, so that loading time does not count as flight in the first dt.
    float reloj = segundos();
    SDL_Event evento;
    while (running) {
        while (SDL_PollEvent(&evento))
            OnEvent(&evento);
        if (state == VOLANDO) {
            // Only the simulation is held to 60 steps a second; OnRender below runs on each pass,
            // whether or not a step was due.
            if (LockFrameRate(60)) {
                const float dt = segundos() - reloj;
                reloj = segundos();
                // A slow frame does not slow the simulation: the steps that
                // fell due while it was drawn run now, each its share of dt.
                const int pasos = pasosPendientes(dt, 60);
                // The state is tested again before each step because OnLoop can end the round
                // halfway through a batch. With dt 0.05, 3 steps and a speedFactor of 2, each step
                // gets about 0.033. Zero steps skip the body, so nothing is divided by zero.
                for (int k = 0; k < pasos && state == VOLANDO; ++k)
                    OnLoop(dt / static_cast<float>(pasos) * static_cast<float>(speedFactor));
            }
        } else if (state == PAUSA) {
            // Keeps the clock moving during the pause, so that paused time is not simulated
            // afterwards.
            reloj = segundos();
        }
        OnRender();
        if (state != VOLANDO && running) {
            // Paused or over: the message stands until an event comes,
            // asleep meanwhile; the loop above then reads it.
            const int antes = state;
            platform::waitForEvent(-1);
            // The P that ends the pause is read at the top of the loop, which then goes straight
            // to the flying branch. Without this reset the first dt would hold the whole time
            // asleep.
            if (antes == PAUSA)
                reloj = segundos();
        }
    }
    OnCleanup();
    return 0;
}

void Pondra::OnLoop(float dt)
{
    // Refreshes the reference that OnEvent compares mouse motion with, so a drag's direction is
    // judged from the pointer's latest known place.
    SDL_GetMouseState(&mouseX, &mouseY);
    std::cout << "Valor dt :: " << dt << std::endl;

    // A crash and leaving the terrain share one state, and so one message on screen.
    switch (pasoDeRonda(*player, *enemy, *terrain, dt, std::cout)) {
    case Veredicto::Aterrizaje: state = ATERRIZADO; break;
    case Veredicto::Choque:
    case Veredicto::Fuera: state = CHOCADO; break;
    case Veredicto::Nada: break;
    }

    // The flags turn the camera only during a drag, by 0.03 radians (about 1.7 degrees) a step.
    // Without a drag, A and D turn it once per key-down in OnEvent.
    if (dragging) {
        if (turnLeft)
            camera->RotateAroundPoint(camera->Getvista(), -kGiroCamara, 0, 1, 0);
        if (turnRight)
            camera->RotateAroundPoint(camera->Getvista(), kGiroCamara, 0, 1, 0);
    }

    // The looked-at point still holds the craft's previous position, so the difference is this
    // step's movement and the eye keeps its offset. A craft going from y 20 to 19.9 takes a
    // followed eye at 20.5 to 20.4. Setvista must come last, or the difference would be zero.
    const CVector ahora = player->getPosition();
    camera->Setposicion(camera->posicionSeguida() + (ahora - camera->Getvista()));
    camera->Setvista(ahora);
}

// Sets culling, depth, shading, fill and texturing anew each frame, so the toggles take effect at
// once and state left by the previous frame does not carry over.
void Pondra::OnRender()
{
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glLoadIdentity();
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glEnable(GL_DEPTH_TEST);
    glShadeModel(flatShading ? GL_FLAT : GL_SMOOTH);
    glPolygonMode(GL_FRONT_AND_BACK, wireframe ? GL_LINE : GL_FILL);
    if (textured)
        glEnable(GL_TEXTURE_2D);
    else
        glDisable(GL_TEXTURE_2D);

    if (state == PAUSA) {
        hud->renderMsjCentrado(kMensajePausa);
        hud->renderMsjAlPie(kPiePausa);
    } else if (state == CHOCADO) {
        hud->renderMsjCentrado(kMensajeChoque);
    } else if (state == ATERRIZADO) {
        hud->renderMsjCentrado(kMensajeAterrizaje);
    } else {
        // Comes before the lights because GL transforms a light's position by the modelview matrix
        // in force when it is set.
        camera->render();
        const CVector ojo = camera->Getposicion();
        // The sky box's light now, the box itself once the solid things
        // are drawn: it then fills only the background they leave, and the
        // ground under it is not painted twice.
        skybox->ponerLuz(ojo.x, ojo.z);
        glEnable(GL_LIGHTING);
        ponerLuzCamara(ojo, camera->Getvista());
        terrain->render();

        const CVector p = player->getPosition();
        glPushMatrix();
        // GL applies these to the vertices in reverse: scale, turn, then move. The scale therefore
        // leaves the position alone: at angle 0 the model point (10, 0, 0) lands 1 unit from p
        // along x.
        glTranslatef(p.x, p.y, p.z);
        glRotatef(player->getAngleY(), 0, 1, 0);
        glScalef(0.1f, 0.1f, 0.1f);
        glDisable(GL_BLEND);
        glCallList(listaJugador);
        glPopMatrix();

        const CVector e = enemy->getPosition();
        glPushMatrix();
        glTranslatef(e.x, e.y, e.z);
        glCallList(listaEnemigo);
        // Back on for the exhaust: dibujarAlFondo turns blending off for the box but restores what
        // it found.
        glEnable(GL_BLEND);
        glPopMatrix();

        // After the solid models, whose depth masks the sky, and before the exhaust, which has to
        // blend over a finished background.
        skybox->dibujarAlFondo(ojo.x, ojo.z);

        player->renderThrusts();
        light->render();
        const CVector v = player->getSpeed();
        hud->render(p.x, p.y, p.z, e.x, e.y, e.z, player->getFuel(), v.x, v.y, v.z, terrain->getSize());
    }
    SDL_GL_SwapBuffers();
}

// The models' face-by-face drawing (Nave::render), compiled once: the same
// picture for a fraction of the calls.
void Pondra::compilarModelos()
{
    // Zero means no pair is held yet, as on the first call from OnInit.
    if (listaJugador != 0)
        glDeleteLists(listaJugador, 2);
    // glGenLists returns consecutive names, so the enemy's list is the next one and a single
    // delete of 2 frees both.
    listaJugador = glGenLists(2);
    listaEnemigo = listaJugador + 1;
    glNewList(listaJugador, GL_COMPILE);
    player->render(playerModel.get(), playerModel->mRootNode);
    glEndList();
    glNewList(listaEnemigo, GL_COMPILE);
    enemy->render(enemyModel.get(), enemyModel->mRootNode);
    glEndList();
}

// Switches between window and full screen at the same width and height. The calls follow a strict
// order: new mode, view, textures and font, then the model lists.
void Pondra::cambiarModoVentana()
{
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    TextureManager::Inst().soltarCopiasFinas();
    SDL_FreeSurface(screen);
    // `windowed` still describes the mode being left, so true here asks for full screen; it is
    // flipped only once the new surface exists.
    screen = SDL_SetVideoMode(width, height, 32, windowed ? kModoVideo | SDL_FULLSCREEN : kModoVideo);
    if (!screen) {
        // The window is gone: nothing left to draw in.
        std::fprintf(stderr, "[Video Error]: %s\n", SDL_GetError());
        std::exit(1);
    }
    windowed = !windowed;
    ajustarVista();
    // A new video mode comes with a new GL context: every texture, list and
    // font glyph is uploaded again.
    skybox->reloadTextures();
    terrain->reloadTextures();
    Nave::reloadTextures();
    TextureManager::Inst().UnloadTexture(kTexturaParticula);
    cargarTexturaParticula();
    hud->reloadFont();
    compilarModelos();
    glEnable(GL_TEXTURE_2D);
}

void Pondra::OnEvent(const SDL_Event* evento)
{
    const bool bajada = evento->type == SDL_KEYDOWN;
    const bool subida = evento->type == SDL_KEYUP;
    // `key` is valid only in keyboard events; for others SDLK_UNKNOWN keeps the F11 and Escape
    // tests false.
    const SDLKey tecla = (bajada || subida) ? evento->key.keysym.sym : SDLK_UNKNOWN;

    if (bajada && tecla == SDLK_F11)
        cambiarModoVentana();

    // While paused, P is the only key handled in this chain. The else keeps the press that resumes
    // from reaching the switch below and pausing again.
    if (state == PAUSA) {
        if (bajada && tecla == SDLK_p)
            state = VOLANDO;
    } else if (bajada || subida) {
        // True on press and false on release, so one case both starts and stops a thruster.
        const bool on = bajada;
        switch (tecla) {
        case SDLK_SPACE: player->setMainThrust(on); break;
        case SDLK_UP: player->setFrontThrust(on); break;
        case SDLK_DOWN: player->setBackThrust(on); break;
        // The side keys are crossed: Right runs the left thruster and Left the right one.
        case SDLK_RIGHT: player->setLeftThrust(on); break;
        case SDLK_LEFT: player->setRightThrust(on); break;
        case SDLK_z: player->setClockwiseThrust(on); break;
        case SDLK_x: player->setAClockwiseThrust(on); break;
        case SDLK_a:
            turnLeft = on;
            if (on)
                camera->RotateAroundPoint(camera->Getvista(), -kGiroCamara, 0, 1, 0);
            break;
        case SDLK_d:
            turnRight = on;
            if (on)
                camera->RotateAroundPoint(camera->Getvista(), kGiroCamara, 0, 1, 0);
            break;
        default: break;
        }
        // Actions for the press alone: on release too, each toggle would flip back as the key came
        // up.
        if (bajada) {
            switch (tecla) {
            case SDLK_p: state = PAUSA; break;
            case SDLK_q: running = false; break;
            case SDLK_h: camera->alternarOjoFijo(); break;
            case SDLK_f: camera->alternarVistaGeneral(); break;
            case SDLK_b: {
                const CVector p = player->getPosition();
                terrain->boom(p.x, p.y, p.z);
                break;
            }
            case SDLK_i: light->update(light->getPosicion() + vec(0, 0, 1)); break;
            case SDLK_j: light->update(light->getPosicion() + vec(-1, 0, 0)); break;
            case SDLK_k: light->update(light->getPosicion() + vec(0, 0, -1)); break;
            case SDLK_l: light->update(light->getPosicion() + vec(1, 0, 0)); break;
            case SDLK_1: textured = !textured; break;
            case SDLK_2: wireframe = !wireframe; break;
            case SDLK_3: flatShading = !flatShading; break;
            // Scales the dt of each step, not the number of steps: at 3, a step of 1/60 s
            // simulates 0.05 s.
            case SDLK_7: speedFactor = 1; break;
            case SDLK_8: speedFactor = 2; break;
            case SDLK_9: speedFactor = 3; break;
            default: break;
            }
        }
    } else if (evento->type == SDL_MOUSEMOTION && dragging) {
        // Only the direction along x counts: from 400 to 410 turns right. An equal x leaves the
        // flags as they are, so a pointer held still keeps the camera turning.
        if (evento->motion.x > mouseX) {
            mouseX = evento->motion.x;
            turnRight = true;
            turnLeft = false;
        } else if (evento->motion.x < mouseX) {
            mouseX = evento->motion.x;
            turnRight = false;
            turnLeft = true;
        }
    } else if (evento->type == SDL_MOUSEBUTTONDOWN && evento->button.button == SDL_BUTTON_RIGHT) {
        dragging = true;
    } else if (evento->type == SDL_MOUSEBUTTONUP && evento->button.button == SDL_BUTTON_RIGHT) {
        // Clears the direction too, so the next drag does not turn until the mouse moves.
        turnLeft = turnRight = dragging = false;
    }

    // Outside the chain above, so closing the window or pressing Escape works in every state,
    // paused included.
    if (evento->type == SDL_QUIT || (bajada && tecla == SDLK_ESCAPE))
        running = false;
}

// The textures are released after the objects that draw with them, and SDL_Quit comes last because
// it takes the context away.
void Pondra::OnCleanup()
{
    // GL objects go while their context is still there.
    hud.reset();
    light.reset();
    skybox.reset();
    soltarTexturasGL();
    SDL_Quit();
}
