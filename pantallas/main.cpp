// pantallas: a moon landing over a bitmap heightmap, played through a
// main menu, options, pause and game-over screens.
#include <GL/gl.h>
#include <GL/glu.h>
#include <SDL/SDL.h>

#include <cstdio>
#include <exception>
#include <memory>

#include "GameOverScreen.h"
#include "GameScreen.h"
#include "KeyLatch.h"
#include "MainMenuScreen.h"
#include "PauseScreen.h"
#include "ScreenFlow.h"
#include "imageloader.h"
#include "platform.h"

namespace {

class GameScreens : public ScreenFactory {
public:
    std::unique_ptr<RoundScreen> makeGame() override { return std::make_unique<GameScreen>(); }
    std::unique_ptr<UIScreen> makeMenu(int x, int y) override
    {
        return std::make_unique<MainMenuScreen>(x, y);
    }
    std::unique_ptr<UIScreen> makePause() override { return std::make_unique<PauseScreen>(); }
    std::unique_ptr<UIScreen> makeGameOver(bool won, int score) override
    {
        return std::make_unique<GameOverScreen>(won, score);
    }
};

void setUpGL()
{
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(45.0, 4.0 / 3.0, 0.1, 100.0);
    glMatrixMode(GL_MODELVIEW);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_NORMALIZE); // the terrain's normals are not of unit length
    glEnable(GL_COLOR_MATERIAL);
    glEnable(GL_LIGHTING);
    glEnable(GL_LIGHT0);
    glEnable(GL_CULL_FACE);
}

// The frame loop; returns when the program is to end.
void run(SDL_Surface* video)
{
    GameScreens factory;
    ScreenFlow flow(factory);
    // Screens hold GL objects: they all go before the window does.
    struct ClearOnExit {
        ScreenFlow& flow;
        ~ClearOnExit() { flow.clear(); }
    } clearOnExit{flow};
    flow.start();

    // Menu, options, pause and result screens change only with input: once
    // drawn, the loop sleeps on the X connection until some comes (a screen
    // drawn again without input would look the same, so it does not wake
    // on a timer).
    IdleWatch idle;
    Uint32 lastTick = 0;
    for (;;) {
        const Uint32 nowTick = SDL_GetTicks();
        bool hadEvents = false;
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
            hadEvents = true;
            if (event.type == SDL_QUIT)
                return;
            if (event.type == SDL_USEREVENT) {
                if (event.user.code == kResumeCode)
                    flow.resume();
                else if (event.user.code == kRestartCode)
                    flow.restart();
                continue;
            }
            keyLatch().note(event);
            if (UIScreen* screen = flow.current())
                screen->HandleEvent(event);
        }

        const Uint8* keys = SDL_GetKeyState(nullptr);
        const KeyLatch& latch = keyLatch();
        HeldKeys held;
        held.q = latch.down(SDLK_q, keys);
        held.escape = latch.down(SDLK_ESCAPE, keys);
        held.f11 = latch.down(SDLK_F11, keys);
        held.p = latch.down(SDLK_p, keys);
        switch (flow.frame(held)) {
        case FlowAction::Quit:
            return;
        case FlowAction::ToggleFullScreen:
            if (SDL_WM_ToggleFullScreen(video) < 1)
                std::fprintf(stderr, "%s\n", SDL_GetError());
            break;
        case FlowAction::None:
            break;
        }

        UIScreen* screen = flow.current();
        screen->Update(static_cast<float>(static_cast<Uint32>(nowTick - lastTick)));
        screen->Render();
        SDL_GL_SwapBuffers();
        keyLatch().nextFrame();
        lastTick = nowTick;
        if (idle.maySleep(hadEvents, flow.standsStill() && !held.f11)) {
            platform::waitForEvent(-1);
            lastTick = SDL_GetTicks(); // time spent asleep is no frame's time
        }
    }
}

} // namespace

int main(int, char**)
{
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    // A start-up that fails says why and ends with 1, never with success.
    if (SDL_Init(SDL_INIT_VIDEO) < 0) {
        std::fprintf(stderr, "Unable to init SDL: %s\n", SDL_GetError());
        return 1;
    }

    SDL_WM_SetCaption("Pondra", "Pondra");
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_Surface* video = SDL_SetVideoMode(640, 480, 32, SDL_HWSURFACE | SDL_OPENGL);
    if (!video) {
        std::fprintf(stderr, "Unable to set 640x480 video: %s\n", SDL_GetError());
        SDL_Quit();
        return 1;
    }
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    uiViewport() = Viewport{viewport[0], viewport[1], viewport[2], viewport[3]};
    setUpGL();

    int code = 0;
    try {
        run(video);
    } catch (const BitmapError& e) {
        std::fprintf(stderr, "imageloader: %s\n", e.what());
        code = 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        code = 1;
    }
    SDL_Quit();
    return code;
}
