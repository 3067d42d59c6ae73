// The game's ground drawn in a window of the X display and read back: the
// blocks in sight, nearest first, against the whole mesh in one list, from
// the game's two cameras and a few other places. Also which blocks a view
// keeps, without drawing.
//
// With PANTALLAS_VIEW_FRAMES=n in the environment each view is also drawn n
// times each way and the milliseconds per frame are printed.
#include "Camera.h"
#include "MoonTerrain.h"
#include "Settings.h"

#include <SDL/SDL.h>
#include <GL/gl.h>
#include <GL/glu.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

constexpr int kWidth = 640, kHeight = 480;

// The window and the game's fixed GL state, once for all the tests. SDL
// stays up until the program ends: closing it unloads the GL driver, whose
// allocations the leak check is told to pass over.
class Window : public testing::Environment {
public:
    void SetUp() override
    {
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        ASSERT_NE(SDL_SetVideoMode(kWidth, kHeight, 32, SDL_OPENGL), nullptr) << SDL_GetError();
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        gluPerspective(45.0, 4.0 / 3.0, 0.1, 100.0);
        glMatrixMode(GL_MODELVIEW);
        glDepthFunc(GL_LEQUAL);
        glEnable(GL_DEPTH_TEST);
        glEnable(GL_NORMALIZE);
        glEnable(GL_COLOR_MATERIAL);
        glEnable(GL_LIGHTING);
        glEnable(GL_LIGHT0);
        glEnable(GL_CULL_FACE);
    }
};
const testing::Environment* const kWindow = testing::AddGlobalTestEnvironment(new Window);

using Picture = std::vector<unsigned char>;

Picture readBack()
{
    Picture rgb(static_cast<size_t>(kWidth) * kHeight * 3);
    glFinish();
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, kWidth, kHeight, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
    return rgb;
}

// Pixels whose colour differs by more than `levels` in some channel.
int differing(const Picture& a, const Picture& b, int levels)
{
    int n = 0;
    for (size_t i = 0; i < a.size(); i += 3)
        for (size_t k = 0; k < 3; ++k)
            if (std::abs(a[i + k] - b[i + k]) > levels) {
                ++n;
                break;
            }
    return n;
}

// The game screen's view and light, then the ground.
void drawGround(MoonTerrain& ground, const Vec3& eye, const Vec3& target, bool whole)
{
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glLoadIdentity();
    glTranslatef(0.0f, 0.0f, -6.0f);
    gluLookAt(eye.x, eye.y, eye.z, target.x, target.y, target.z, 0.0, 10.0, 0.0);
    const GLfloat ambient[4] = {0.4f, 0.4f, 0.4f, 1.0f};
    glLightModelfv(GL_LIGHT_MODEL_AMBIENT, ambient);
    const GLfloat diffuse[4] = {0.6f, 0.6f, 0.6f, 1.0f};
    glLightfv(GL_LIGHT0, GL_DIFFUSE, diffuse);
    const GLfloat position[4] = {-0.5f, 0.8f, 0.1f, 0.0f};
    glLightfv(GL_LIGHT0, GL_POSITION, position);
    // Whatever colour the last object left must not reach the ground.
    glColor3f(0.0f, 1.0f, 0.0f);
    if (whole)
        ground.drawWhole();
    else
        ground.draw();
}

double msPerFrame(int frames, MoonTerrain& ground, const Vec3& eye, const Vec3& target, bool whole)
{
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < frames; ++i) {
        drawGround(ground, eye, target, whole);
        SDL_GL_SwapBuffers();
    }
    glFinish();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count() / frames;
}

struct View {
    const char* name;
    Vec3 craft;       // where the camera's target is (one above it)
    float pitch, yaw; // turns from the camera's start
    bool follow;      // the follow eye (F9) instead of the look-around eye
};

// The clip matrix of a camera in the grid's frame, as the game's ground
// sees it: projection, the view, then the grid's placement.
void clipMatrix(const MoonTerrain& t, const Vec3& eye, const Vec3& target, float clip[16])
{
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    glTranslatef(0.0f, 0.0f, -6.0f);
    gluLookAt(eye.x, eye.y, eye.z, target.x, target.y, target.z, 0.0, 10.0, 0.0);
    glTranslatef(-(t.width() - 1) * 0.5f, 0.0f, -static_cast<float>(t.length() - 100));
    GLfloat modelView[16], projection[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, modelView);
    glGetFloatv(GL_PROJECTION_MATRIX, projection);
    glPopMatrix();
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r) {
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k)
                sum += projection[k * 4 + r] * modelView[c * 4 + k];
            clip[c * 4 + r] = sum;
        }
}

} // namespace

// The same picture either way: the blocks draw the very triangles of the
// whole mesh, so no pixel may differ by more than a level of rounding.
TEST(GroundView, TheBlocksInSightLookLikeTheWholeGround)
{
    MoonTerrain ground(60.0f);
    const View views[] = {
        {"the start", {0, 5, 0}, 0, 0, false},
        {"the follow camera", {0, 5, 0}, 0, 0, true},
        {"turned to the side", {0, 5, 0}, 0, 1.5f, false},
        {"turned back", {0, 5, 0}, 0, 3.1f, false},
        {"looking down from above", {0, 5, 0}, 1.5f, 0, false},
        {"high over the ground", {20, 60, -40}, 0.7f, 0, true},
        {"at the map's edge", {-120, 25, 90}, 0, -2.0f, false},
    };
    const char* frames = std::getenv("PANTALLAS_VIEW_FRAMES");
    for (const View& v : views) {
        Camera camera;
        camera.turnPitch(v.pitch);
        camera.turnYaw(v.yaw);
        camera.follow(v.craft);
        const Vec3 eye = v.follow ? camera.followEye() : camera.lookAroundEye();
        drawGround(ground, eye, camera.target, true);
        const Picture whole = readBack();
        drawGround(ground, eye, camera.target, false);
        const Picture blocks = readBack();
        EXPECT_LT(differing(whole, blocks, 3), kWidth * kHeight / 100) << v.name;
        EXPECT_EQ(0, differing(whole, blocks, 1)) << v.name;
        if (frames) {
            const int n = std::max(1, std::atoi(frames));
            std::printf("%s: ms a frame: whole %.2f, blocks in sight %.2f\n", v.name,
                        msPerFrame(n, ground, eye, camera.target, true),
                        msPerFrame(n, ground, eye, camera.target, false));
        }
    }
}

TEST(GroundView, AViewKeepsTheBlocksBeforeItNearestFirst)
{
    // A level 65 x 65 grid: 4 x 4 blocks of 16 cells, x 0..64 and z 0..64
    // in its own frame, world x -32..32 and z 35..99 (row 65 - 100 at z 0).
    Image flat;
    flat.width = flat.height = 65;
    flat.pixels.assign(65 * 65 * 3, 128);
    const MoonTerrain t(flat, 60.0f);
    ASSERT_EQ(16u, t.blocks().size());
    const auto& b = t.blocks();
    EXPECT_EQ(48, b[15].column0);
    EXPECT_EQ(64, b[15].column1);
    EXPECT_EQ(48, b[15].row0);
    EXPECT_EQ(64, b[15].row1);

    float clip[16];
    // From high above the middle, looking straight down with up along -z:
    // the whole grid lies in sight... (far plane 100)
    clipMatrix(t, {0, 70, 67.01f}, {0, 0, 67}, clip);
    EXPECT_EQ(16u, t.blocksInView(clip).size());
    // ... from beyond the grid, looking away from it, none.
    clipMatrix(t, {0, 5, -20}, {0, 5, -30}, clip);
    EXPECT_TRUE(t.blocksInView(clip).empty());
    // From inside the grid, a quarter of the way along x (the eye, six
    // units behind the look-at point's eye, stands at grid x 16) looking
    // low along +x: only blocks ahead, the nearest column of them first.
    clipMatrix(t, {-10, 2, 67}, {0, 2, 67}, clip);
    const std::vector<unsigned> seen = t.blocksInView(clip);
    ASSERT_FALSE(seen.empty());
    EXPECT_LT(seen.size(), 14u);
    EXPECT_EQ(16, b[seen.front()].column0);
    for (size_t i = 1; i < seen.size(); ++i)
        EXPECT_LE(b[seen[i - 1]].column0, b[seen[i]].column0) << i;
}
