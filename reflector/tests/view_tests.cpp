// The game's own views, drawn in a window from the run folder's assets
// (needs an X display): the faster drawing (the ship first, then the ground's
// blocks in view, nearest first, then the sky box; the display without
// blending and fog) gives the picture of the plain one (the sky box, the
// whole ground, the ship; the display blended and fogged), view by view.
#include "CameraManager.h"
#include "Ground.h"
#include "Pondra.h"
#include "Settings.h"
#include "Ship.h"
#include "TextRenderer.h"
#include "World.h"

#include <SDL/SDL.h>
#include <GL/gl.h>
#include <gtest/gtest.h>
#ifdef __SANITIZE_ADDRESS__
#include <sanitizer/lsan_interface.h>
#endif

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

namespace {

constexpr int width = 640, height = 480;

struct View {
    const char* name;
    int camera; // 0 aerial, 1 orbit, 2 cockpit
    float x, y, z;
    double yaw, pitch;
    bool wireframe, smooth, textures;
    bool paused;
    int state;
};

// Over the whole map: the start, high above it looking down across, low in a
// crater, facing a wall, from each camera, and with the display settings the
// options panel offers.
const View views[] = {
    {"start", 1, 1000, 200, 1497, 0.0, 0.2, false, true, true, false, World::playing},
    {"high-diagonal", 1, 600, 650, 1400, -0.8, 0.6, false, true, true, false, World::playing},
    {"low-in-crater", 1, 600, 60, 600, 2.5, 0.1, false, true, true, false, World::playing},
    {"facing-the-wall", 1, 1497, 120, 1000, M_PI / 2, 0.0, false, true, true, false, World::playing},
    {"aerial", 0, 1400, 300, 900, 0.0, 0.0, false, true, true, false, World::playing},
    {"cockpit", 2, 800, 150, 600, M_PI, 0.0, false, true, true, false, World::playing},
    {"wireframe", 1, 1000, 200, 1497, 0.0, 0.2, true, true, true, false, World::playing},
    {"flat-untextured", 1, 600, 650, 1400, -0.8, 0.6, false, false, false, false, World::playing},
    {"lost-and-paused", 1, 1000, 200, 1497, 0.0, 0.2, false, true, true, true, World::lost},
    {"won", 0, 1000, 60, 1497, 0.0, 0.0, false, true, true, false, World::won},
};

void frame()
{
    glClearColor(0, 0, 0.001f, 0);
    glClearDepth(1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    World::getInstance()->render();
}

void drawFast(bool fast)
{
    World::setFastDrawing(fast);
    TextRenderer::frontFacesOnly = fast;
}

std::vector<std::uint8_t> picture(bool fast)
{
    drawFast(fast);
    frame();
    std::vector<std::uint8_t> rgb(static_cast<size_t>(width) * height * 3);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
    SDL_GL_SwapBuffers();
    return rgb;
}

void place(const View& v)
{
    Settings* s = Settings::getInstance();
    s->setWireframe(v.wireframe);
    s->setSmoothShading(v.smooth);
    s->setTextures(v.textures);
    Pondra::getInstance()->setPaused(v.paused);
    World::getInstance()->setState(v.state);
    CameraManager* cameras = CameraManager::getInstance();
    cameras->setCameraType(v.camera);
    cameras->getActiveCamera()->setYaw(v.yaw);
    cameras->getActiveCamera()->setPitch(v.pitch);
    Ship* ship = World::getInstance()->getShip();
    ship->setX(v.x);
    ship->setY(v.y);
    ship->setZ(v.z);
    // A step of no time: the heading, the spot light under the ship and the
    // view, without moving anything.
    ship->update(0.0);
}

double cpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + t.tv_nsec * 1e-9;
}

double wallSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<double>(t.tv_sec) + t.tv_nsec * 1e-9;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

class Views : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        Pondra::getInstance()->init();
        // The sky box is lit with the material the last frame left: the
        // first frame has GL's own, the game's frames the models'.
        frame();
        SDL_GL_SwapBuffers();
    }
    static void TearDownTestSuite()
    {
#ifdef __SANITIZE_ADDRESS__
        // The game's SDL_Quit at exit unloads the GL driver before the
        // leak check would run, leaving the driver's own blocks without a
        // name to leave aside: the check runs now, with the driver loaded.
        __lsan_do_leak_check();
#endif
    }
    void TearDown() override
    {
        Settings::getInstance()->restoreDefaults();
        Pondra::getInstance()->setPaused(false);
        World::getInstance()->setState(World::playing);
        drawFast(true);
    }
};

} // namespace

TEST_F(Views, FastDrawingGivesThePlainPicture)
{
    for (const View& v : views) {
        SCOPED_TRACE(v.name);
        place(v);
        const std::vector<std::uint8_t> plain = picture(false);
        const std::vector<std::uint8_t> fast = picture(true);
        // The two orders differ only where two surfaces meet at exactly the
        // same depth; leaving blocks out changes no pixel, nor does the
        // display's opaque white and textures drawn without blending and fog
        // (nearer than its start). The ground's texture from one mipmap
        // level instead of a blend of two moves a shrunk texel by a few
        // levels. Allowed: under 0.2 % of the pixels by more than 8 levels
        // (a scattered pixel along the edges where the ground meets the sky
        // box); measured 0-4 of 307 200. The texture filter alone moves no
        // pixel by more than 4 levels.
        size_t differing = 0, slightly = 0, lit = 0;
        int largest = 0;
        for (size_t p = 0; p < plain.size(); p += 3) {
            int most = 0;
            for (size_t c = 0; c < 3; ++c)
                most = std::max(most, std::abs(int(plain[p + c]) - int(fast[p + c])));
            differing += most > 8;
            slightly += most > 2;
            largest = std::max(largest, most);
            lit += plain[p] + plain[p + 1] + plain[p + 2] > 30;
        }
        const size_t pixels = static_cast<size_t>(width) * height;
        EXPECT_LT(differing, pixels / 500) << differing << " pixels differ";
        std::printf("%s differing %zu (by over 2 levels %zu, at most %d) lit %zu\n", v.name, differing, slightly,
                    largest, lit);
        EXPECT_GT(lit, pixels / 4) << "the view shows little";
    }
}

// Frame costs of both drawings in each view, printed for profiling (never
// judged: the machine's speed is not the test's business). The two are
// taken in turns, and the median of the turns is shown, so a busy
// neighbour weighs on both alike.
TEST_F(Views, FrameCostsOfBothDrawings)
{
    const char* turnsSetting = std::getenv("REFLECTOR_VIEW_TURNS");
    const int turns = turnsSetting ? std::max(1, std::atoi(turnsSetting)) : 1;
    constexpr int framesPerTurn = 4;
    for (const View& v : views) {
        if (v.wireframe || !v.textures || v.paused || v.state != World::playing)
            continue;
        place(v);
        std::vector<double> cpu[2], wall[2];
        for (int turn = 0; turn < turns; ++turn)
            for (int fast = 0; fast < 2; ++fast) {
                drawFast(fast != 0);
                frame();
                SDL_GL_SwapBuffers();
                glFinish();
                const double cpu0 = cpuSeconds(), wall0 = wallSeconds();
                for (int i = 0; i < framesPerTurn; ++i) {
                    frame();
                    SDL_GL_SwapBuffers();
                }
                glFinish();
                cpu[fast].push_back((cpuSeconds() - cpu0) * 1000 / framesPerTurn);
                wall[fast].push_back((wallSeconds() - wall0) * 1000 / framesPerTurn);
            }
        std::printf("%-16s plain: cpu %6.2f ms wall %6.2f ms   fast: cpu %6.2f ms wall %6.2f ms\n", v.name,
                    median(cpu[0]), median(wall[0]), median(cpu[1]), median(wall[1]));
    }
}
