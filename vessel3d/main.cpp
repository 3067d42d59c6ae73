// vessel3d: a craft flown over a terrain that wraps round in both
// horizontal directions, chased by homing bombs. Start-up, the settings
// file, the frame loop with its fixed 16 ms step, keys and the end screen.
#include <GL/freeglut.h>
#include <GL/gl.h>
#include <GL/glu.h>
#include <SDL/SDL.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "Config.h"
#include "Paso.h"
#include "Salida.h"
#include "State.h"
#include "Vista.h"
#include "platform.h"

using vessel3d::Settings;

// eventHandler hands SDL's key codes to handlerDeTecla and handlerrun without translating them, so
// a mismatch would break the thrust keys; here it stops the build instead.
static_assert(int{vessel3d::kSpace} == int{SDLK_SPACE} && int{vessel3d::kUp} == int{SDLK_UP} &&
                  int{vessel3d::kDown} == int{SDLK_DOWN} && int{vessel3d::kRight} == int{SDLK_RIGHT} &&
                  int{vessel3d::kLeft} == int{SDLK_LEFT},
              "the handler keys are SDL's key codes");

namespace {

const char* const datafile = "data.conf";
const char* const caption = "Vessel 3d - Tolvar";
const float mousescaleconst = 0.01f; // radians of camera turn per pixel of drag

vessel3d::Vars vars;
Settings settings;
vessel3d::Handlers handlerrun;
std::uint32_t timer = 0;
SDL_Surface* screen = nullptr;
// The right-button press that began the current drag; mouse movement is measured from its
// position.
SDL_MouseButtonEvent prevevent{};
int play = 1;
bool mousepressed = false;
bool pausa = false;
std::unique_ptr<vessel3d::State> world;
std::unique_ptr<vessel3d::Vista> vista;

// Drops the view before the world, the reverse of the order in which inicializar makes them.
// Resetting an empty pointer does nothing, so terminar may call this before either exists.
void liberarRonda()
{
    vista.reset();
    world.reset();
}

// freeglut ends the process itself when it cannot start (no display):
// say so and end with 1.
void glutFalla(const char* fmt, va_list ap)
{
    std::fprintf(stderr, "GLUT: ");
    std::vfprintf(stderr, fmt, ap);
    std::fprintf(stderr, "\n");
    std::exit(1);
}

void osinit()
{
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) < 0) {
        std::fprintf(stderr, "failed windows post init\n");
        std::exit(1);
    }
    platform::raisePriority();
}

// Fills both globals from the settings file. terminar does not return, so the optional holds a
// value when it is copied.
void loadVars()
{
    std::string error;
    std::optional<Settings> s = vessel3d::loadSettingsFile(datafile, vars, error);
    if (!s)
        vessel3d::terminar(1, error);
    settings = *s;
}

void initGL()
{
    std::fprintf(stderr, " err");
    SDL_EnableUNICODE(1);
    SDL_WM_SetCaption(caption, caption);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);

    vessel3d::estadoGL(settings);
    std::fprintf(stderr, "or! (not)\n");
}

// Runs at start-up and again for each new round. The settings come first because the video mode,
// the GL state and the world all take their values from them. SDL_SetVideoMode creates the GL
// context, so code that calls GL has to come after it.
void inicializar(int argc, char** argv)
{
    const SDL_VideoInfo* info = SDL_GetVideoInfo();
    loadVars();
    screen = SDL_SetVideoMode(settings.width, settings.height, settings.bpp, SDL_HWSURFACE | SDL_OPENGL);
    if (!screen)
        vessel3d::terminar(1, "[Video Error]: " + std::to_string(settings.width) + "x" +
                                  std::to_string(settings.height) + "x" + std::to_string(settings.bpp) + ": " +
                                  SDL_GetError());
    osinit();
    initGL();
    if (!info) {
        std::fprintf(stderr, "[VideoInfo Error 2]:\n");
        std::exit(1);
    }
    if (argc > 1) {
        std::string error;
        std::optional<vessel3d::BlueChannel> bmp =
            vessel3d::cargarHeightmap(argv[1], settings.sizex, settings.sizey, error);
        if (!bmp)
            vessel3d::terminar(1, error);
        // The picture is local to this branch, so the pointer given to State is good only until
        // the branch ends.
        world = std::make_unique<vessel3d::State>(settings, &*bmp);
    } else {
        world = std::make_unique<vessel3d::State>(settings, nullptr);
    }
    vista = std::make_unique<vessel3d::Vista>(settings);
}

// Draws over the finished picture in window pixels, with the origin at the bottom left. In an 800
// x 600 window the message starts at (300, 250) and the hint below it at (290, 230).
void imprimirMensaje(const char* text)
{
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    glDisable(GL_LIGHTING);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_TEXTURE_2D);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glOrtho(0, settings.width, 0, settings.height, -20, 20);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    const float w = static_cast<float>(settings.width), h = static_cast<float>(settings.height);
    glColor3f(0.6f, 0.3f, 0.3f);
    vessel3d::Hud::imprimirString(w / 2 - 100, h / 2 - 50, 0, GLUT_BITMAP_HELVETICA_18, text);
    glColor3f(1.2f, 0.5f, 0.5f);
    vessel3d::Hud::imprimirString(w / 2 - 110, h / 2 - 70, 0, GLUT_BITMAP_HELVETICA_12, vessel3d::kPresioneEnter);
    // glPopAttrib does not restore matrices, so each stack is popped by hand in its own mode,
    // which leaves the scene's projection and view as they were.
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
    glPopAttrib();
}

// The angles are worked out from the start of the drag, not from the last event, so rounding does
// not build up and a lost motion event does no harm. Moving 50 pixels to the right sets `at` to
// preat + 0.5 radians.
void handlermousepressed(const SDL_MouseMotionEvent& e)
{
    world->ship.camera.at = world->ship.camera.preat + (e.x - prevevent.x) * mousescaleconst;
    world->ship.camera.az = world->ship.camera.preaz + (e.y - prevevent.y) * mousescaleconst;
}

void handlermouseup(const SDL_MouseButtonEvent& e)
{
    auto& c = world->ship.camera;
    c.at = c.preat + (e.x - prevevent.x) * mousescaleconst;
    c.az = c.preaz + (e.y - prevevent.y) * mousescaleconst;
    // The final angles become the base values, matching what the next press would save.
    c.preat = c.at;
    c.preaz = c.az;
}

// Empties the event queue without waiting. Keys that handlerDeTecla accepts are recorded as held
// until released; the others act once per key press. The three statics keep their values from one
// round to the next.
void eventHandler()
{
    static int rendermode = 0;
    static bool facetado = true;
    static bool fog = true;
    SDL_Event ev;
    while (SDL_PollEvent(&ev)) {
        switch (ev.type) {
        case SDL_KEYDOWN: {
            int key = ev.key.keysym.sym;
            if (vessel3d::handlerDeTecla(key)) {
                handlerrun.press(key);
                break;
            }
            switch (key) {
            case SDLK_f:
                facetado = !facetado;
                glShadeModel(facetado ? GL_SMOOTH : GL_FLAT);
                break;
            case SDLK_g:
                fog = !fog;
                if (fog)
                    glEnable(GL_FOG);
                else
                    glDisable(GL_FOG);
                break;
            case SDLK_p: pausa = !pausa; break;
            case SDLK_q: play = 0; break;
            case SDLK_w:
                // W steps through three views: textured (0) to unlit wireframe (1), then lit and
                // filled without textures (2), then textured again.
                if (rendermode == 0) {
                    glPolygonMode(GL_FRONT, GL_LINE);
                    glDisable(GL_TEXTURE_2D);
                    glDisable(GL_LIGHTING);
                    rendermode = 1;
                } else if (rendermode == 1) {
                    glEnable(GL_LIGHTING);
                    glPolygonMode(GL_FRONT, GL_FILL);
                    rendermode = 2;
                } else {
                    glEnable(GL_TEXTURE_2D);
                    rendermode = 0;
                }
                break;
            default:
                if (!pausa)
                    std::fprintf(stderr, "otrakey\n");
                break;
            }
            break;
        }
        case SDL_KEYUP:
            handlerrun.release(ev.key.keysym.sym);
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (ev.button.button == SDL_BUTTON_RIGHT) {
                // Saves the angles at the moment of the press, since handlermousepressed adds the
                // whole drag to them.
                world->ship.camera.preat = world->ship.camera.at;
                world->ship.camera.preaz = world->ship.camera.az;
                prevevent = ev.button;
                mousepressed = true;
            }
            break;
        case SDL_MOUSEMOTION:
            if (mousepressed)
                handlermousepressed(ev.motion);
            break;
        case SDL_MOUSEBUTTONUP:
            // A release counts only after a press was seen. pantallaFinal clears the flag, so
            // letting go of a button held since the last round does not turn the new camera.
            if (mousepressed && ev.button.button == SDL_BUTTON_RIGHT) {
                handlermouseup(ev.button);
                mousepressed = false;
            }
            break;
        default:
            std::fprintf(stderr, "other!\n");
            break;
        }
    }
}

void render()
{
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    vista->draw(*world);
    glFlush();
    SDL_GL_SwapBuffers();
}

// planificarPaso decides from the clock and the pause how long to sleep and how many steps to run,
// which may be none or several for one drawn picture.
void nextframe()
{
    const vessel3d::PlanPaso plan = vessel3d::planificarPaso(timer, SDL_GetTicks(), pausa);
    if (plan.sleepMs)
        SDL_Delay(plan.sleepMs);
    for (int k = 0; k < plan.steps; ++k) {
        world->nextframe();
        // Held keys act once per step, not once per picture, so thrust and fuel use do not depend
        // on the drawing rate.
        handlerrun.run(world->ship);
    }
}

// The end screen: the message over the round's last picture, then wait
// for Enter (a new round) or Q (the end). Every other event is dropped,
// the window's close request too.
void pantallaFinal(int resultado, int argc, char** argv)
{
    // The buffers were swapped after the last render, so the scene is drawn again under the
    // message before it is shown.
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    vista->draw(*world);
    imprimirMensaje(vessel3d::mensajeFinal(resultado));
    SDL_GL_SwapBuffers();
    SDL_Event ev;
    for (;;) {
        platform::waitForEvent(-1);
        if (!SDL_PollEvent(&ev) || ev.type != SDL_KEYDOWN)
            continue;
        if (ev.key.keysym.sym == SDLK_q) {
            play = 0;
            // The world and the view are kept here, because timeloop still runs one nextframe and
            // one render before it sees that play is 0.
            return;
        }
        if (ev.key.keysym.sym == SDLK_RETURN)
            break;
    }
    // Key releases were dropped while waiting, so a thrust key held when the round ended would
    // otherwise still count as held in the new one.
    handlerrun.clear();
    vars.clear();
    // The old round goes before inicializar sets the video mode again, which may replace the GL
    // context.
    liberarRonda();
    play = 1;
    mousepressed = false;
    pausa = false;
    // Restarts the clock so that the time spent on the end screen does not count as time to
    // simulate.
    timer = SDL_GetTicks();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) < 0) {
        std::fprintf(stderr, "[Video Error]: %s\n", SDL_GetError());
        std::exit(1);
    }
    inicializar(argc, argv);
}

void timeloop(int argc, char** argv)
{
    static int turns = 0;
    static int seg = 0;
    bool pausaDibujada = false;
    while (play) {
        // Paused, nothing moves: once the paused picture is drawn, wait for
        // an event (a key, the mouse, an exposure) before drawing again.
        if (pausa && pausaDibujada)
            platform::waitForEvent(-1);
        if (++turns % 60 == 0)
            std::fprintf(stderr, "seg: %d\n", seg++);
        eventHandler();
        // The end of the round is tested before the step, on the state the player last saw, and
        // not at all while paused. After Enter, world and vista are new objects, and the calls
        // below use those.
        if (!pausa) {
            int resultado = world->end();
            if (resultado != 0)
                pantallaFinal(resultado, argc, argv);
        }
        nextframe();
        render();
        // Set after drawing, so the turn in which P is pressed still draws its picture and the
        // wait begins with the next turn.
        pausaDibujada = pausa;
    }
}

} // namespace

namespace vessel3d {

// Does not return, and callers rely on that. The round is freed before std::exit because the
// SDL_Quit registered in main runs before the globals are destroyed, and by then the video is
// closed.
void terminar(int code, const std::string& message)
{
    std::fprintf(stderr, "%s\n", message.c_str());
    std::fflush(stdout);
    liberarRonda();
    std::exit(code);
}

} // namespace vessel3d

int main(int argc, char** argv)
{
    // Has to be set before glutInit, whose failure it reports.
    glutInitErrorFunc(glutFalla);
    // glutInit takes its own options out of argc and argv, so argv[1] is then the heightmap's
    // path, if one was given.
    glutInit(&argc, argv);
    if (SDL_Init(SDL_INIT_VIDEO) < 0) {
        std::fprintf(stderr, "[Video Error]: %s\n", SDL_GetError());
        return 1;
    }
    std::atexit(SDL_Quit);
    inicializar(argc, argv);
    timeloop(argc, argv);
    // Freed by hand for the same reason as in terminar: SDL_Quit runs once main returns.
    liberarRonda();
    return 0;
}
