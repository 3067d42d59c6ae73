// The picture of a round drawn in a window (an X display is needed), in
// the run folder with the game's assets: the terrain drawn block by block
// (the game's way) against the whole square of strips, view by view.
#include <gtest/gtest.h>

#include <GL/freeglut.h>
#include <GL/gl.h>
#include <SDL/SDL.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "Config.h"
#include "Salida.h"
#include "State.h"
#include "Vista.h"

namespace vessel3d {

void terminar(int code, const std::string& message)
{
    ADD_FAILURE() << "the game would end with " << code << ": " << message;
    std::exit(code);
}

} // namespace vessel3d

using namespace vessel3d;

namespace {

Settings runSettings()
{
    Vars v;
    std::string error;
    auto s = loadSettingsFile("data.conf", v, error);
    if (!s)
        ADD_FAILURE() << error;
    return s ? *s : Settings{};
}

// One window with the game's GL state, for all the tests of this program.
class Ventana : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        int argc = 1;
        char name[] = "vessel3d_view_tests";
        char* argv[] = {name, nullptr};
        glutInit(&argc, argv);
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
        settings = runSettings();
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        ASSERT_TRUE(SDL_SetVideoMode(settings.width, settings.height, settings.bpp, SDL_OPENGL)) << SDL_GetError();
        estadoGL(settings);
    }
    // SDL is left to close at exit: closing it here would unload the GL
    // driver before the leak check, which then could not name (and pass
    // over) the driver's own allocations.

    // The frame drawn into the back buffer, read back (rows from the bottom).
    // The craft places its lamps as it is drawn, after the ground, so the
    // ground of a frame is lit by the lamps where the last frame put them:
    // a frame from `before` (the same world by default) is drawn first.
    static std::vector<std::uint8_t> frame(Vista& vista, const State& world, Vista::Terreno terreno,
                                           const State* before = nullptr)
    {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        vista.draw(before ? *before : world, terreno);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        vista.draw(world, terreno);
        std::vector<std::uint8_t> px(static_cast<size_t>(settings.width) * settings.height * 3);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, settings.width, settings.height, GL_RGB, GL_UNSIGNED_BYTE, px.data());
        return px;
    }

    static Settings settings;
};

Settings Ventana::settings;

// Pixels of which some channel differs by more than `levels`.
int differing(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b, int levels)
{
    int n = 0;
    for (size_t k = 0; k + 2 < a.size(); k += 3)
        for (size_t c = 0; c < 3; ++c)
            if (std::abs(a[k + c] - b[k + c]) > levels) {
                ++n;
                break;
            }
    return n;
}

} // namespace

// The craft at its start, low over the hills, at a corner where four
// copies of the grid meet, looking along the ground, moving fast (tilted,
// its fourth lamp leaning ahead), after the camera turned and the craft
// moved since the last frame, and in the flat, wireframe and untextured
// display modes: the blocks give the picture of the strips. They draw the
// same triangles with the same corners under the same matrices, and leave
// a lamp off only where it lights no corner, so no pixel may differ by
// more than 2 levels.
TEST_F(Ventana, BlocksDrawThePictureOfTheStrips)
{
    State world(settings, nullptr), before(settings, nullptr);
    Vista vista(settings);
    const struct {
        const char* name;
        float x, y, z, at, az;
        Vec3f speed;
        float turned, moved; // since the frame before: camera heading, craft along x
        int modo;            // 0 textured, 1 wireframe, 2 lit untextured, 3 flat shading
    } views[] = {
        {"start", 64, 64, 30, 0, 0.4f, {}, 0, 0, 0},
        {"low", 64, 64, 3, 0, 0.4f, {}, 0, 0, 0},
        {"corner of four copies", 1.5f, 126.5f, 5, 2.2f, 0.2f, {}, 0, 0, 0},
        {"along the ground", 100, 10, 2, -1, -0.3f, {}, 0, 0, 0},
        {"moving fast", 40, 70, 4, 1, 0.4f, {3, -2, -1}, 0, 0, 0},
        {"camera turned since", 64, 64, 4, 0.5f, 0.4f, {}, 0.6f, 0, 0},
        {"craft moved since", 64, 64, 4, 0.5f, 0.4f, {1, 1, 0}, 0, 3, 0},
        {"wireframe", 64, 64, 3, 0.7f, 0.4f, {}, 0, 0, 1},
        {"untextured", 64, 64, 3, 0.7f, 0.4f, {}, 0, 0, 2},
        {"flat shading", 30, 90, 4, 3, 0.3f, {}, 0, 0, 3},
    };
    for (const auto& v : views) {
        SCOPED_TRACE(v.name);
        world.ship.position = {v.x, v.y, v.z};
        world.ship.speed = v.speed;
        world.ship.camera.at = v.at;
        world.ship.camera.az = v.az;
        before.ship = world.ship;
        before.ship.position.x -= v.moved;
        before.ship.camera.at -= v.turned;
        glPushAttrib(GL_ALL_ATTRIB_BITS);
        if (v.modo == 1) {
            glPolygonMode(GL_FRONT, GL_LINE);
            glDisable(GL_TEXTURE_2D);
            glDisable(GL_LIGHTING);
        } else if (v.modo == 2) {
            glDisable(GL_TEXTURE_2D);
        } else if (v.modo == 3) {
            glShadeModel(GL_FLAT);
        }
        const auto tiras = frame(vista, world, Vista::Terreno::Tiras, &before);
        const auto parches = frame(vista, world, Vista::Terreno::Parches, &before);
        glPopAttrib();
        EXPECT_EQ(differing(tiras, parches, 2), 0);
        EXPECT_GT(differing(tiras, std::vector<std::uint8_t>(tiras.size(), 0), 0), settings.width * settings.height / 2)
            << "most of the picture is drawn";
    }
}
