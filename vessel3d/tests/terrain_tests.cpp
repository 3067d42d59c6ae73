// Wrapping helpers, the grid, blur, craters and the copies drawn round the craft.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "GameLevel.h"
#include "world_support.h"

using namespace vessel3d;

TEST(Wrap, ModAndUfmod)
{
    const struct {
        int i, m, r;
    } mods[] = {{-1, 128, 127}, {-128, 128, 0}, {128, 128, 0}, {5, 128, 5}, {-257, 128, 127}};
    for (const auto& c : mods)
        EXPECT_EQ(mod(c.i, c.m), c.r) << c.i;
    EXPECT_FLOAT_EQ(ufmod(-0.5f, 100), 99.5f);
    EXPECT_FLOAT_EQ(ufmod(100.25f, 100), 0.25f);
    EXPECT_FLOAT_EQ(ufmod(3.5f, 100), 3.5f);
    // A tiny negative: its remainder 100 - 1e-9 rounds to 100 as a float,
    // which is 0 on the ring.
    EXPECT_EQ(ufmod(-1e-9f, 100), 0.0f);
    EXPECT_LT(ufmod(-1e-4f, 100), 100.0f);
    EXPECT_GE(ufmod(-1e-4f, 100), 99.9998f);
}

TEST(Wrap, MatrixWrapsBothWays)
{
    matrix g(4, 3);
    g(3, 2) = 7;
    EXPECT_EQ(g(-1, -1), 7);
    EXPECT_EQ(g(7, 5), 7);
    EXPECT_EQ(g.vs[3 + 2 * 4], 7);
    EXPECT_EQ(g(-4, 0), g(0, 0));
}

TEST(Wrap, RandomAndWeights)
{
    for (int k = 0; k < 1000; ++k) {
        float r = vessel3d::random();
        ASSERT_GE(r, 0.0f);
        ASSERT_LE(r, 1.0f);
    }
    EXPECT_FLOAT_EQ(normalcdf(1, 0), 1 / std::sqrt(2 * 3.14159265f));
    EXPECT_FLOAT_EQ(normalcdf(2, 4), std::exp(-0.5f) / (2 * std::sqrt(2 * 3.14159265f)));
    float z[3] = {0, 0, 0};
    normalize(z);
    EXPECT_EQ(z[0], 0);
    const float a[3] = {2, 0, 0}, b[3] = {0, 3, 0};
    float c[3];
    normcrossprod(a, b, c);
    EXPECT_FLOAT_EQ(c[2], 1);
}

TEST(Terrain, BlurOfAConstantGridStaysConstantAndCoversADiscOf78)
{
    GameLevel level = flatWorld(smallSettings(20, 12)).level;
    matrix tmp(20, 12);
    for (float& v : tmp.vs)
        v = 3.25f;
    level.gaussianBlur(5, 5, tmp);
    for (float v : level.map.vs)
        EXPECT_FLOAT_EQ(v, 3.25f);
    // One raised cell spreads over 78 cells of a blur that weighs all alike.
    for (float& v : tmp.vs)
        v = 0;
    tmp(0, 0) = 1;
    level.gaussianBlur(5, 1e6f, tmp);
    int touched = 0;
    for (float v : level.map.vs)
        touched += v > 0;
    EXPECT_EQ(touched, 78);
}

TEST(Terrain, CratersRaiseARingNotTheCentre)
{
    EXPECT_EQ(GameLevel::impact(0, 10, 3), 0);
    EXPECT_FLOAT_EQ(GameLevel::impact(2, 10, 3), 10 * 0.004f * 3);
}

TEST(Terrain, VerticesAndNormals)
{
    Settings s = smallSettings(4, 3);
    State w = flatWorld(s);
    GameLevel& l = w.level;
    EXPECT_EQ(l.vertex_array.size(), 5u * 4u * 3u);
    EXPECT_EQ(l.indexing_array.size(), 8u);
    EXPECT_EQ(l.index(4, 3), 19);
    EXPECT_EQ(l.vertex_array[19 * 3], 4);
    EXPECT_EQ(l.vertex_array[19 * 3 + 1], 3);
    for (size_t k = 0; k < l.normal_array.size(); k += 3)
        EXPECT_EQ(l.normal_array[k + 2], 1.0f);
}

namespace {

const char* const kFirstRoundFile = "VESSEL3D_FIRST_ROUND_FILE";

// This test program started again on its own, running only this test, with
// the first round's figures asked for in `file`.
void runFreshProcess(const std::string& file)
{
    std::string filter = std::string("--gtest_filter=") +
                         testing::UnitTest::GetInstance()->current_test_info()->test_suite_name() + "." +
                         testing::UnitTest::GetInstance()->current_test_info()->name();
    char program[] = "/proc/self/exe";
    char* argv[] = {program, filter.data(), nullptr};
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e)
        env.emplace_back(*e);
    env.push_back(std::string(kFirstRoundFile) + "=" + file);
    std::vector<char*> envp;
    for (std::string& e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    ASSERT_EQ(posix_spawn(&pid, program, &quiet, nullptr, argv, envp.data()), 0);
    posix_spawn_file_actions_destroy(&quiet);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

std::vector<float> readFigures(const std::string& file)
{
    std::ifstream in(file, std::ios::binary);
    std::vector<float> v;
    float f;
    while (in.read(reinterpret_cast<char*>(&f), sizeof f))
        v.push_back(f);
    return v;
}

} // namespace

// The game never seeds its generator, so every run builds the same first
// round. Each run is a process of its own: two fresh processes, started in
// different seconds of the clock, build the first round as the game does
// and must give the same terrain and the same bombs.
TEST(Terrain, TwoRunsGenerateTheSameFirstTerrain)
{
    Settings s = smallSettings(32, 32);
    s.qenemy = 3;
    if (const char* file = std::getenv(kFirstRoundFile)) {
        State w(s, nullptr);
        std::vector<float> figures = w.level.map.vs;
        for (const missile& m : w.missiles)
            figures.insert(figures.end(), {m.position.x, m.position.y, m.speed.x, m.speed.y, m.speed.z});
        std::ofstream(file, std::ios::binary)
            .write(reinterpret_cast<const char*>(figures.data()),
                   static_cast<std::streamsize>(figures.size() * sizeof(float)));
        return;
    }
    char pattern[] = "/tmp/vessel3d-first-XXXXXX";
    const std::string dir = mkdtemp(pattern);
    const std::time_t first = std::time(nullptr);
    runFreshProcess(dir + "/a");
    // A generator seeded from the clock would differ in the next second.
    while (std::time(nullptr) == first)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    runFreshProcess(dir + "/b");
    std::vector<float> a = readFigures(dir + "/a"), b = readFigures(dir + "/b");
    std::filesystem::remove_all(dir);
    ASSERT_EQ(a.size(), 32u * 32u + 3u * 5u);
    EXPECT_EQ(a, b);
    auto [lo, hi] = std::minmax_element(a.begin(), a.begin() + 32 * 32);
    EXPECT_LT(*lo + 1, *hi); // not flat
}

TEST(Terrain, CopiesDrawnRoundTheCraft)
{
    int behind = 0;
    auto r = GameLevel::copias(5, 10, 128, false, behind);
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(behind, 1);
    EXPECT_EQ(r[0].lo, 123);
    EXPECT_EQ(r[0].hi, 128);
    EXPECT_EQ(r[1].lo, 0);
    EXPECT_EQ(r[1].hi, 15);

    r = GameLevel::copias(50, 10, 128, false, behind);
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(behind, 0);
    EXPECT_EQ(r[0].lo, 40);
    EXPECT_EQ(r[0].hi, 60);

    // sx - V exactly 0: the margin still counts a whole copy behind.
    r = GameLevel::copias(10, 10, 128, false, behind);
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(behind, 1);
    EXPECT_EQ(r[0].lo, 0);
    EXPECT_EQ(r[0].hi, 128);

    // Rows reach the last vertex row Y, and a radius wider than the grid
    // draws whole copies between.
    r = GameLevel::copias(5, 40, 16, true, behind);
    EXPECT_EQ(behind, 3);
    ASSERT_EQ(r.size(), 6u);
    EXPECT_EQ(r[0].lo, 13);
    EXPECT_EQ(r[0].hi, 17);
    EXPECT_EQ(r[2].hi, 17);
    EXPECT_EQ(r[5].hi, 13);
}

// The patches hold the same cells as the strips, each once, none wider
// than a block nor across a block edge, with their block's height range.
TEST(Terrain, PatchesCoverTheStripsCells)
{
    Settings set = smallSettings(40, 24);
    set.visibility = 30;
    State w(set, nullptr);
    const GameLevel& l = w.level;
    EXPECT_EQ(l.bloquesX, 3);
    EXPECT_EQ(l.bloquesY, 2);
    const struct {
        int sx, sy;
    } places[] = {{5, 3}, {20, 12}, {39, 23}, {0, 0}, {16, 16}};
    for (const auto& c : places) {
        SCOPED_TRACE(testing::Message() << c.sx << ", " << c.sy);
        // World cells (whole numbers) drawn by the strips.
        std::multiset<std::pair<int, int>> strips, patches;
        int bx = 0, by = 0;
        auto xs = GameLevel::copias(c.sx, l.visibility, l.x, false, bx);
        auto ys = GameLevel::copias(c.sy, l.visibility, l.y, true, by);
        for (size_t kx = 0; kx < xs.size(); ++kx)
            for (size_t ky = 0; ky < ys.size(); ++ky)
                for (int i = xs[kx].lo; i < xs[kx].hi; ++i)
                    for (int j = ys[ky].lo; j + 1 < ys[ky].hi; ++j)
                        strips.insert({i + (static_cast<int>(kx) - bx) * l.x, j + (static_cast<int>(ky) - by) * l.y});
        for (const Parche& p : l.parches(c.sx, c.sy)) {
            ASSERT_LT(p.x0, p.x1);
            ASSERT_LT(p.y0, p.y1);
            EXPECT_EQ(p.x0 / kBloque, (p.x1 - 1) / kBloque);
            EXPECT_EQ(p.y0 / kBloque, (p.y1 - 1) / kBloque);
            float lo = 1e9f, hi = -1e9f;
            const int b0x = p.x0 / kBloque * kBloque, b0y = p.y0 / kBloque * kBloque;
            for (int i = b0x; i <= std::min(b0x + kBloque, l.x); ++i)
                for (int j = b0y; j <= std::min(b0y + kBloque, l.y); ++j) {
                    lo = std::min(lo, l.map(i, j));
                    hi = std::max(hi, l.map(i, j));
                }
            EXPECT_EQ(p.lo, lo);
            EXPECT_EQ(p.hi, hi);
            for (int i = p.x0; i < p.x1; ++i)
                for (int j = p.y0; j < p.y1; ++j)
                    patches.insert({i + static_cast<int>(p.ox), j + static_cast<int>(p.oy)});
        }
        EXPECT_EQ(patches, strips);
        EXPECT_FALSE(strips.empty());
    }
}
