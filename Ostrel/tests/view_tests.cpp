// The fast drawing against full detail: the same views of the game's own
// assets drawn both ways in a window of the X display, read back and
// compared pixel by pixel.
//
// With OSTREL_VIEW_FRAMES=n in the environment each view is also drawn n
// times each way and the milliseconds per frame are printed (of the
// quickest run of 4 frames).
#include <gtest/gtest.h>

#include <SDL/SDL.h>

#include <dirent.h>
#include <sys/resource.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <SDL/SDL_ttf.h>

#include <GL/gl.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "AssetPath.h"
#include "HeightPictureFile.h"
#include "Random.h"
#include "Renderer.h"
#include "Video.h"

namespace {

const std::string kRun = OSTREL_RUN_DIR;

// What a view's y is measured from.
enum Base {
    kWorld,      // y as it stands
    kAboveHills, // the highest ground within 25 of the rocket
    kOnGround,   // the ground right under the nose
};

struct ViewCase {
    const char* name;
    double x, y, z; // the rocket's nose
    Base base;
    float horizontalAngle, verticalAngle;
    bool topDown;
    double sentAtMost; // share of the field's triangles the fast path may send
    int thrustSteps = 0; // exhaust steps of 50 ms with the engine on before the view
    bool wireframe = false; // the ground as lines, textures off
};

// The views a player sees most: the start, low over the ground (the
// heaviest: the whole field to the horizon in thin slivers), high above
// looking down, from a corner across the field, and after a crash at the
// foot of a slope (the eye raised above the slope behind the rocket).
const ViewCase kViews[] = {
    {"start", 512, 50, 512, kWorld, 0, 90, false, 0.15},
    {"low over the ground", 512, 6, 512, kAboveHills, 0, 90, false, 0.05},
    {"low, looking across", 300, 6, 300, kAboveHills, 225, 90, false, 0.2},
    {"high, looking down", 512, 375, 512, kAboveHills, 0, 90, true, 0.15},
    {"from above at 45 degrees", 700, 80, 700, kAboveHills, 135, 45, false, 0.1},
    {"near the edge, looking out", 40, 30, 500, kAboveHills, 90, 90, false, 0.01},
    {"crashed below a slope", 512, 4, 512, kOnGround, 0, 90, false, 0.1},
    // The exhaust in full flow, seen from the side and from above.
    {"thrusting, exhaust in full", 512, 30, 512, kAboveHills, 0, 90, false, 0.15, 40},
    {"thrusting, seen from above", 512, 30, 512, kAboveHills, 30, 30, false, 0.15, 40},
    // The fall from the start height elsewhere and from higher up, and a
    // round with the engine on, low over the hills.
    {"falling, far side", 300, 50, 750, kWorld, 200, 90, false, 0.06},
    {"falling from high up", 600, 150, 400, kWorld, 60, 80, false, 0.15},
    {"in a round, engine on", 700, 12, 300, kAboveHills, 300, 85, false, 0.08, 20},
    // Lines hide nothing: ground behind a ridge shows between them.
    {"wireframe, low, looking across", 300, 6, 300, kAboveHills, 225, 90, false, 0.35, 0, true},
};

// Processor time of the whole process (all its threads), seconds.
double cpuSeconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_utime.tv_sec + u.ru_stime.tv_sec + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

// Processor time of each thread of the process by name (ms), from /proc.
std::map<std::string, double> threadMs() {
    std::map<std::string, double> out;
    DIR* d = opendir("/proc/self/task");
    if (d == nullptr)
        return out;
    const double tick = 1000.0 / sysconf(_SC_CLK_TCK);
    while (dirent* e = readdir(d)) {
        if (e->d_name[0] == '.')
            continue;
        std::ifstream in(std::string("/proc/self/task/") + e->d_name + "/stat");
        std::string line((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const size_t open = line.find('('), close = line.rfind(')');
        if (open == std::string::npos || close == std::string::npos)
            continue;
        std::string name = line.substr(open + 1, close - open - 1);
        std::istringstream rest(line.substr(close + 2));
        std::string field;
        double utime = 0, stime = 0;
        for (int i = 3; i <= 15 && rest >> field; ++i) {
            if (i == 14)
                utime = std::atof(field.c_str());
            if (i == 15)
                stime = std::atof(field.c_str());
        }
        if (name.compare(0, 8, "llvmpipe") == 0)
            name = "llvmpipe";
        out[name] += (utime + stime) * tick;
    }
    closedir(d);
    return out;
}

struct Picture {
    std::vector<unsigned char> rgb;
};

Picture readBack() {
    Picture p;
    p.rgb.resize(1000u * 800u * 3u);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, 1000, 800, GL_RGB, GL_UNSIGNED_BYTE, p.rgb.data());
    return p;
}

// A binary PPM, top row first.
void save(const Picture& p, const std::string& path) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (f == nullptr)
        return;
    std::fprintf(f, "P6\n1000 800\n255\n");
    for (int y = 799; y >= 0; --y)
        std::fwrite(&p.rgb[static_cast<size_t>(y) * 3000], 1, 3000, f);
    std::fclose(f);
}

struct Difference {
    double over2 = 0; // share of pixels with a channel differing by more than 2 levels
    double over8 = 0; // the same, by more than 8 levels
    int largest = 0;  // the largest difference of a channel
};

Difference compare(const Picture& a, const Picture& b) {
    Difference d;
    const size_t pixels = a.rgb.size() / 3;
    size_t over2 = 0, over8 = 0;
    for (size_t i = 0; i < pixels; ++i) {
        int worst = 0;
        for (int k = 0; k < 3; ++k)
            worst = std::max(worst, std::abs(a.rgb[i * 3 + k] - b.rgb[i * 3 + k]));
        over2 += worst > 2;
        over8 += worst > 8;
        d.largest = std::max(d.largest, worst);
    }
    d.over2 = double(over2) / pixels;
    d.over8 = double(over8) / pixels;
    return d;
}

class View : public testing::Test {
protected:
    static void SetUpTestSuite() {
        screen_ = openGameWindow();
        if (screen_ == nullptr)
            return;
        TTF_Init();
        game_ = new Game;
        std::string why;
        SurfacePtr picture = readHeightPicture(kRun + "imagenes/mapa.png", why);
        ASSERT_TRUE(picture) << why;
        buildHeightField(viewOfSurface(*picture), game_->field, 7);
        computeTerrainNormals(game_->field);
        fonts_ = new OverlayFonts(overlayFontCandidates(kRun));
        initSceneGL();
        gameSrand(11);
        game_->makeSceneObjects(0);
        game_->respawnAsteroids();
        renderer_ = new Renderer(kRun, game_->field, *fonts_);
        game_->sun.texture = renderer_->texture(kSunTex);
        placeSun(game_->sun, 40);
        game_->lightAngle = 40;
        game_->page = kHud;
    }
    static void TearDownTestSuite() {
        delete renderer_;
        delete fonts_;
        delete game_;
        renderer_ = nullptr;
        TTF_Quit();
        // SDL_Quit would unload the GL driver before the leak check, which
        // could then not name (and leave aside) the driver's own blocks.
    }

    static void draw(const ViewCase& v, bool fullDetail) {
        Game& g = *game_;
        // Above the hills: above the ground's highest point within the
        // camera's reach, so the eye is where the angles put it.
        double ground = v.base == kAboveHills ? -1e9 : 0;
        for (int z = static_cast<int>(v.z) - 25; v.base == kAboveHills && z <= static_cast<int>(v.z) + 25; ++z)
            for (int x = static_cast<int>(v.x) - 25; x <= static_cast<int>(v.x) + 25; ++x)
                if (HeightField::inside(x, z))
                    ground = std::max(ground, static_cast<double>(g.field.height(x, z)));
        if (v.base == kOnGround)
            ground = g.field.height(static_cast<int>(v.x), static_cast<int>(v.z));
        g.rocket->position = {v.x, ground + v.y, v.z};
        Rocket& r = *g.rocket;
        gameSrand(5); // the same exhaust for both drawings of a view
        r.exhaust = createExhaust();
        for (int k = 0; k < v.thrustSteps; ++k)
            updateExhaust(r.exhaust, false, 0.05, localToWorld(r, 0, 0, r.coneLength + r.bodyLength), 0, 0);
        g.camera->horizontalAngle = v.horizontalAngle;
        g.camera->verticalAngle = v.verticalAngle;
        g.camera->topDown = v.topDown;
        g.wireframe = v.wireframe;
        g.textures = !v.wireframe;
        renderer_->fullDetail = fullDetail;
        renderer_->viewJumped();
        renderer_->drawView(g);
        renderer_->drawOverlay(g);
    }

    static SDL_Surface* screen_;
    static Game* game_;
    static OverlayFonts* fonts_;
    static Renderer* renderer_;
};

SDL_Surface* View::screen_ = nullptr;
Game* View::game_ = nullptr;
OverlayFonts* View::fonts_ = nullptr;
Renderer* View::renderer_ = nullptr;

// The fast path draws the ground from compact arrays (normals as 16-bit
// fractions, texture coordinates made from the positions) and leaves out
// the blocks that the view or the sky box hide and the parts of 8 x 8 cells
// that nearer ground hides (not with lines, which hide nothing and turn
// the sky box into lines too); spheres and the rocket come from display
// lists. It moves no vertex, so no edge moves
// on screen (an error of 0 pixels): against every cell drawn as the game
// first drew it, no pixel may differ by more than 8 levels of 255 (a block
// wrongly left out shows as ground missing, by far more), and at most one
// in a thousand by more than 2 (rounding of the normals moves a few by 1).
//
// The exhaust's puffs are drawn from one vertex array with the quadric's
// own vertices, but each quad may be split along the other diagonal: the
// shading inside a puff (about 5 pixels wide from the game's camera) may
// differ, its outline not. In a view full of puffs under 0.3 % of the
// pixels may differ by more than 8 levels (measured: 0.09 and 0.13 %); with
// the puffs missing 0.85 % and more do.
TEST_F(View, FastPathLooksTheSameAsFullDetail) {
    ASSERT_NE(screen_, nullptr) << "no window: " << SDL_GetError();
    const char* framesVar = std::getenv("OSTREL_VIEW_FRAMES");
    const int frames = framesVar ? std::atoi(framesVar) : 0;
    for (const ViewCase& v : kViews) {
        draw(v, true);
        const Picture full = readBack();
        const std::size_t fullSent = renderer_->terrainSent;
        draw(v, false);
        const Picture fast = readBack();
        const std::size_t fastSent = renderer_->terrainSent;
        const Difference d = compare(full, fast);
        std::printf("%-28s %zu triangles, fast %zu; differing by more than 2: %.3f %%, by more than 8: %.3f %%, at most %d\n",
                    v.name, fullSent, fastSent, d.over2 * 100, d.over8 * 100, d.largest);
        if (const char* dir = std::getenv("OSTREL_VIEW_PICTURES")) {
            save(full, std::string(dir) + "/" + v.name + " full.ppm");
            save(fast, std::string(dir) + "/" + v.name + " fast.ppm");
        }
        if (v.base == kOnGround) {
            EXPECT_GT(game_->camera->eyeY, game_->rocket->position.y + 1) << v.name << ": the eye was not raised";
        }
        EXPECT_LE(fastSent, v.sentAtMost * fullSent) << v.name;
        if (v.thrustSteps > 0) {
            EXPECT_LT(d.over8, 0.003) << v.name;
        } else {
            EXPECT_LE(d.largest, 8) << v.name;
            EXPECT_LT(d.over2, 0.001) << v.name;
        }
        // Frames in batches of 4; the quickest batch is the one least held
        // up by other programs on the same processors.
        for (int k = 0; frames > 0 && k < 2; ++k) {
            using Clock = std::chrono::steady_clock;
            double bestMs = 1e9, bestCpu = 1e9;
            std::map<std::string, double> bestThreads;
            for (int batch = 0; batch * 4 < frames; ++batch) {
                const auto start = Clock::now();
                const double cpu0 = cpuSeconds();
                const auto threads0 = threadMs();
                for (int i = 0; i < 4; ++i) {
                    draw(v, k == 0);
                    SDL_GL_SwapBuffers();
                }
                glFinish();
                const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count() / 4;
                if (ms < bestMs) {
                    bestMs = ms;
                    bestCpu = (cpuSeconds() - cpu0) * 1000 / 4;
                    bestThreads.clear();
                    for (const auto& t : threadMs())
                        bestThreads[t.first] = (t.second - threads0.at(t.first)) / 4;
                }
            }
            std::printf("    %s: %.2f ms a frame, %.2f ms of processor time", k == 0 ? "full detail" : "fast path  ", bestMs,
                        bestCpu);
            for (const auto& t : bestThreads)
                std::printf(", %s %.1f", t.first.c_str(), t.second);
            std::printf("\n");
        }
    }
}

} // namespace

namespace {

// drawText measures what it drew into the box; a line that gives no picture
// (no font, an empty text) leaves the box at 0 x 0, and the pages then
// place the next row where this one stood.
TEST_F(View, TextBoxesMeasureWhatIsDrawn) {
    ASSERT_NE(screen_, nullptr) << "no window: " << SDL_GetError();
    TTF_Font* font = fonts_->font(20);
    ASSERT_NE(font, nullptr);
    int w = 0, h = 0;
    ASSERT_EQ(TTF_SizeText(font, "Vidas: 3", &w, &h), 0);
    TextTextures cache;
    const SDL_Color red = {255, 0, 0, 0};
    struct Case {
        const char* what;
        TTF_Font* font;
        std::string text;
        int width, height;
    } cases[] = {
        {"a line", font, "Vidas: 3", w, h},
        {"no font", nullptr, "Vidas: 3", 0, 0},
        {"an empty line", font, "", 0, 0},
    };
    for (const Case& c : cases) {
        TextBox box;
        box.x = 50;
        box.y = 500;
        box.width = box.height = 99;
        drawText(box, c.text, c.font, red, cache);
        EXPECT_EQ(box.width, c.width) << c.what;
        EXPECT_EQ(box.height, c.height) << c.what;
        EXPECT_EQ(box.x, 50) << c.what;
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR)) << c.what;
    }
}

} // namespace
