// The mission drawn in a real window, each view twice: with what cannot show
// left out (the game's drawing) and with every triangle in one call. The two
// pictures must agree. The error the fast path allows: where two ground
// triangles meet at the same depth, a pixel on their shared edge may take the
// colour of the other one, as they are drawn in another order (a level or
// two, on a handful of pixels); nothing else may differ.
//
// BRANDLE_VIEW_TIMES=1 also prints the processor time of each view both ways;
// BRANDLE_VIEW_SAVE=1 writes the two pictures of a view that differs.
#include "CameraComponent.h"
#include "CameraManager.h"
#include "Game.h"
#include "GameScene.h"
#include "PositionComponent.h"
#include "RenderManager.h"
#include "SceneController.h"

#include <GL/glew.h>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

double processorMs() {
    timespec t;
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec * 1e-6;
}

// The second of two frames drawn the same way: a frame starts from the GL
// state the one before left (the sky takes the colour the text was drawn in),
// as in the game, where every frame follows one drawn the same way.
std::vector<unsigned char> drawAndRead(Game& game, bool fast) {
    RenderManager::instance().fastDraw = fast;
    game.drawFrame();
    game.drawFrame();
    std::vector<unsigned char> pixels(static_cast<size_t>(game.width) * game.height * 3);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, game.width, game.height, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
    RenderManager::instance().fastDraw = true;
    return pixels;
}

double frameMs(Game& game, bool fast) {
    RenderManager::instance().fastDraw = fast;
    double best = 1e30;
    for (int round = 0; round < 5; ++round) {
        double start = processorMs();
        for (int i = 0; i < 10; ++i) {
            game.drawFrame();
            glFinish();
        }
        best = std::min(best, (processorMs() - start) / 10);
    }
    RenderManager::instance().fastDraw = true;
    return best;
}

TEST(View, FastDrawingGivesTheSamePicture) {
    Game& game = Game::instance();
    ASSERT_TRUE(game.init());
    auto owned = std::make_unique<GameScene>();
    GameScene* scene = owned.get();
    scene->load();
    ASSERT_NE(scene->module, nullptr);
    int id = scene->id;
    SceneController::instance().registerScene(std::move(owned));
    SceneController::instance().requestScene(id);
    SceneController::instance().switchScene();
    auto* position = scene->module->get<PositionComponent>();
    auto* camera = scene->module->get<CameraComponent>();
    ASSERT_NE(position, nullptr);
    ASSERT_NE(camera, nullptr);

    // Module positions and camera offsets: the start of a mission, near the
    // ground, the camera turned round the module (the ground filling the
    // view, from the side, across the map) and a corner of the map.
    struct Case {
        const char* name;
        Vec3 at, offset;
    };
    const Case cases[] = {
        {"start", Vec3(0, 150, 0), Vec3(0, 5, 50)},
        {"low", Vec3(0, 30, 0), Vec3(0, 5, 50)},
        {"orbit-down", Vec3(0, 150, 0), Vec3(0, 35, 35)},
        {"orbit-high", Vec3(0, 150, 0), Vec3(0, 45, 20)},
        {"orbit-side", Vec3(0, 150, 0), Vec3(50, 5, 0)},
        {"diagonal", Vec3(0, 150, 0), Vec3(-35, 5, -35)},
        {"corner-low", Vec3(0, 60, 0), Vec3(-35, 15, -35)},
        {"far-edge", Vec3(900, 150, 900), Vec3(35, 5, 35)},
        {"beyond-edge", Vec3(1400, 150, 1400), Vec3(35, 20, 35)},
    };
    const bool times = std::getenv("BRANDLE_VIEW_TIMES") != nullptr;
    for (const Case& c : cases) {
        position->x = c.at.x;
        position->y = c.at.y;
        position->z = c.at.z;
        camera->offset = c.offset;
        CameraManager::instance().update(0);
        std::vector<unsigned char> fast = drawAndRead(game, true);
        std::vector<unsigned char> full = drawAndRead(game, false);
        size_t differ = 0, far = 0, lit = 0;
        for (size_t k = 0; k < fast.size(); k += 3) {
            int d = 0;
            for (int ch = 0; ch < 3; ++ch) d = std::max(d, std::abs(fast[k + ch] - full[k + ch]));
            differ += d > 0;
            far += d > 3;
            lit += full[k] + full[k + 1] + full[k + 2] > 30;
        }
        size_t pixels = fast.size() / 3;
        if (far > 0 && std::getenv("BRANDLE_VIEW_SAVE")) {
            for (int which = 0; which < 2; ++which) {
                std::string path = std::string(c.name) + (which ? "-full.ppm" : "-fast.ppm");
                if (FILE* f = std::fopen(path.c_str(), "wb")) {
                    const auto& img = which ? full : fast;
                    std::fprintf(f, "P6 %d %d 255\n", game.width, game.height);
                    for (int y = game.height - 1; y >= 0; --y)
                        std::fwrite(&img[static_cast<size_t>(y) * game.width * 3], 1, game.width * 3, f);
                    std::fclose(f);
                }
            }
        }
        EXPECT_EQ(far, 0u) << c.name;
        EXPECT_LE(differ, pixels / 1000) << c.name;
        EXPECT_GT(lit, pixels / 10) << c.name << ": a black view";
        if (times)
            std::printf("%-12s fast %6.2f ms  full %6.2f ms (processor, per frame)\n", c.name,
                        frameMs(game, true), frameMs(game, false));
    }
}

} // namespace
