// Crateres: meteors and enemy ships fall near the player's ship, explode and
// dig craters into the moon; land slowly and upright to win.
#include <GL/gl.h>
#include <GL/glu.h>

#include <FreeImage.h>
#include <SDL/SDL.h>

#include <ctime>
#include <cstdlib>

#include "Constants.h"
#include "EventController.h"
#include "GameController.h"
#include "ModelController.h"
#include "PlayerController.h"
#include "StatesController.h"
#include "TextController.h"

// Opens the window with its GL context, sets up the singletons and hands control to the event
// loop, whose result becomes the exit code. The order matters: textures can only be created once a
// context exists, so init runs first, and the texture loader is hooked in before the models load.
// A failed window or model load returns before the loop starts.
unsigned cargarTexturaPNG(const std::string& path);

namespace {

const int SCREEN_WIDTH = 800;
const int SCREEN_HEIGHT = 600;
const int SCREEN_BPP = 32;
SDL_Surface* screen = nullptr;

bool init_GL()
{
    glClearColor(0, 0, 0, 0);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(45, 1.3333333333333333, 0.1, 100);
    glMatrixMode(GL_MODELVIEW);
    glEnable(GL_TEXTURE_2D);
    glEnable(GL_DEPTH_TEST);
    // Additive blending: a fragment's colour is added to what is already there, so black leaves
    // the picture unchanged.
    glBlendFunc(GL_ONE, GL_ONE);
    glEnable(GL_BLEND);
    return glGetError() == GL_NO_ERROR;
}

bool init()
{
    if (SDL_Init(SDL_INIT_VIDEO) < 0)
        return false;
    // Registered as soon as SDL is up, so the early error returns shut it down too.
    std::atexit(SDL_Quit);
    screen = SDL_SetVideoMode(SCREEN_WIDTH, SCREEN_HEIGHT, SCREEN_BPP, SDL_HWSURFACE | SDL_OPENGL | SDL_DOUBLEBUF);
    if (!screen)
        return false;
    if (!init_GL())
        return false;
    SDL_WM_SetCaption("Crateres", nullptr);
    return true;
}

} // namespace

int main(int, char**)
{
    std::srand(static_cast<unsigned>(std::time(nullptr)));
    if (!init())
        return 1;
    TextController::getInstance()->init();
    GameController* gc = GameController::getInstance();
    ModelController::getInstance()->cargadorDeTexturas = cargarTexturaPNG;
    if (gc->cargarModelos3D() != 0)
        return Constants::ERROR_NO_SE_CARGARON_MODELOS_3D;
    gc->init(screen);
    PlayerController::getInstance()->init();
    StatesController::getInstance()->init();
    int result = EventController::getInstance()->beginEventControl();
    SDL_Quit();
    return result;
}
