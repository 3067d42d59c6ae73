// The height field: reading the picture, the flattened squares and pads,
// normals, the terrain mesh; asteroids, the sun, the orbit camera and the
// frame timer.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "Asteroid.h"
#include "FrameTimer.h"
#include "Frustum.h"
#include "Horizon.h"
#include "HeightField.h"
#include "OrbitCamera.h"
#include "TerrainMesh.h"
#include "test_support.h"

namespace {

// A picture of `w` x `h` pixels of `bpp` bytes, rows of `pitch` bytes.
struct TestPicture {
    std::vector<std::uint8_t> bytes;
    HeightPicture view;
    TestPicture(int w, int h, int bpp, int pitch, std::uint8_t fill = 0)
        : bytes(static_cast<size_t>(pitch) * h, fill) {
        view.pixels = bytes.data();
        view.width = w;
        view.height = h;
        view.pitch = pitch;
        view.bytesPerPixel = bpp;
    }
    std::uint8_t* at(int x, int z) { return &bytes[static_cast<size_t>(z) * view.pitch + x * view.bytesPerPixel]; }
};

// Nine squares far apart (rand values give centres value % 1000 + 11).
const std::initializer_list<int> kNineApart = {89, 89, 289, 89, 489, 89, 689, 89, 889, 89,
                                               89, 489, 289, 489, 489, 489, 689, 489};

TEST(HeightFieldBuild, OneGreyValueEverywhere) {
    TestPicture pic(1024, 1024, 1, 1024, 180);
    auto field = std::make_unique<HeightField>();
    ScriptedRandom rnd(kNineApart);
    buildHeightField(pic.view, *field, 0);
    EXPECT_EQ(rnd.used(), 18u);
    for (float h : field->heights)
        ASSERT_EQ(h, -20.0f);
    EXPECT_EQ(field->pads[0].cx, 100);
    EXPECT_EQ(field->pads[0].cz, 100);
    EXPECT_EQ(field->pads[7].cx, 500);
    EXPECT_EQ(field->pads[7].cz, 500);
}

TEST(HeightFieldBuild, PixelDepthsAndRowPitch) {
    struct Case {
        int bpp;
        std::uint8_t b0, b1, b2, b3;
        float height;
    } cases[] = {
        {1, 7, 0, 0, 0, -193},
        {2, 0x34, 0x12, 0, 0, 0x1234 - 200},
        {3, 1, 2, 3, 0, 1 + 512 + 3 * 65536 - 200},
        {4, 250, 9, 9, 9, 50},
    };
    for (const Case& c : cases) {
        // Rows padded past their pixels, padding filled with 0xEE.
        TestPicture pic(1024, 1024, c.bpp, 1024 * c.bpp + 13, 0xEE);
        for (int z = 0; z < 1024; ++z)
            for (int x = 0; x < 1024; ++x) {
                std::uint8_t* p = pic.at(x, z);
                const std::uint8_t b[4] = {c.b0, c.b1, c.b2, c.b3};
                for (int k = 0; k < c.bpp; ++k)
                    p[k] = b[k];
            }
        auto field = std::make_unique<HeightField>();
        ScriptedRandom rnd(kNineApart);
        buildHeightField(pic.view, *field, 0);
        EXPECT_EQ(field->height(1023, 1023), c.height) << c.bpp;
        EXPECT_EQ(field->height(0, 700), c.height) << c.bpp;
    }
}

TEST(HeightFieldBuild, SquaresTakeTheirCentresHeightAndALaterOneOverwrites) {
    // Height = x - 200 (grey x for x < 256, then 255).
    TestPicture pic(1024, 1024, 1, 1024);
    for (int z = 0; z < 1024; ++z)
        for (int x = 0; x < 1024; ++x)
            *pic.at(x, z) = static_cast<std::uint8_t>(std::min(x, 255));
    auto field = std::make_unique<HeightField>();
    // First at (100, 100), second at (115, 105); the rest far away; the
    // ninth at (300, 300).
    ScriptedRandom rnd({89, 89, 104, 94, 889, 889, 889, 689, 689, 889, 689, 689, 489, 889, 489, 689, 289, 289});
    buildHeightField(pic.view, *field, 0);
    EXPECT_EQ(field->height(90, 90), -100);   // first square's corner
    EXPECT_EQ(field->height(106, 96), -85);   // the overlap: the second's value
    EXPECT_EQ(field->height(110, 110), -85);
    EXPECT_EQ(field->height(111, 110), -85);
    EXPECT_EQ(field->height(125, 115), -85);
    EXPECT_EQ(field->height(126, 115), -74);  // outside: the picture's own
    EXPECT_EQ(field->height(89, 90), -111);
    EXPECT_EQ(field->height(300, 300), 55);   // the ninth square is flattened
    EXPECT_EQ(field->pads[1].cx, 115);
    EXPECT_EQ(field->pads[1].cz, 105);
    EXPECT_FALSE(isOverPad(*field, 300, 300, 1)); // but it is no pad
    EXPECT_TRUE(isOverPad(*field, 100, 100, 1));
}

TEST(HeightFieldPads, StrictBoundsOfHalfSizeTenMinusR) {
    auto field = std::make_unique<HeightField>();
    flatField(*field, 0, 500, 600);
    struct Case {
        double x, z, r;
        bool over;
    } cases[] = {
        {500, 600, 1, true},    {508.99, 600, 1, true}, {509, 600, 1, false}, {491, 600, 1, false},
        {500, 591.01, 1, true}, {500, 609, 1, false},   {509.5, 600, 0, true}, {510, 600, 0, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(isOverPad(*field, c.x, c.z, c.r), c.over) << c.x << ", " << c.z << " r " << c.r;
}

TEST(HeightFieldCheck, PicturesThatCannotGiveTheField) {
    static const std::uint8_t px[4] = {};
    struct Case {
        HeightPicture pic;
        const char* message;
    } cases[] = {
        {{nullptr, 1024, 1024, 1024, 1}, "the height picture has no pixels"},
        {{px, 0, 0, 0, 1}, "the height picture has no pixels"},
        {{px, 1023, 1024, 1024, 1}, "the height picture is 1023 x 1024 pixels; it needs at least 1024 x 1024"},
        {{px, 2048, 1000, 2048, 1}, "the height picture is 2048 x 1000 pixels; it needs at least 1024 x 1024"},
        {{px, 1024, 1024, 1024, 0}, "the height picture has 0 bits per pixel; it needs 8 to 32"},
        {{px, 1024, 1024, 5120, 5}, "the height picture has 40 bits per pixel; it needs 8 to 32"},
        {{px, 1024, 1024, 2000, 2}, "the height picture's rows are shorter than its width"},
        {{px, 1024, 1024, 1024, 1}, ""},
        {{px, 4096, 1024, 16384, 4}, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(checkHeightPicture(c.pic), c.message);
}

TEST(HeightFieldNormals, SumsOfUnitNormals) {
    auto field = std::make_unique<HeightField>();
    for (int z = 0; z < 1024; ++z)
        for (int x = 0; x < 1024; ++x)
            field->height(x, z) = 2.0f * x; // rises along x: every face normal (-2, 1, 0) / sqrt 5
    computeTerrainNormals(*field);
    const float u = static_cast<float>(1 / std::sqrt(5.0));
    struct Case {
        int x, z;
        float count;
    } cases[] = {{500, 500, 6}, {0, 0, 2}, {1023, 1023, 2}, {1023, 0, 1}, {0, 1023, 1}, {0, 500, 3}, {500, 0, 3}};
    for (const Case& c : cases) {
        const float* n = field->normal(c.x, c.z);
        EXPECT_NEAR(n[0], -2 * u * c.count, 1e-5) << c.x << ", " << c.z;
        EXPECT_NEAR(n[1], u * c.count, 1e-5) << c.x << ", " << c.z;
        EXPECT_NEAR(n[2], 0, 1e-6) << c.x << ", " << c.z;
    }
}

TEST(TerrainMesh, TwoTrianglesPerCellAndASeamlessTextureEvery32Cells) {
    struct Tex {
        int i;
        double start, end;
    } tex[] = {{0, 0, 1 / 32.0}, {1, 1 / 32.0, 2 / 32.0}, {31, 31 / 32.0, 1}, {32, 0, 1 / 32.0}, {1022, 30 / 32.0, 31 / 32.0}};
    for (const Tex& t : tex) {
        EXPECT_DOUBLE_EQ(texStart(t.i), t.start) << t.i;
        EXPECT_DOUBLE_EQ(texEnd(t.i), t.end) << t.i;
    }

    auto field = std::make_unique<HeightField>();
    for (int z = 0; z < 1024; ++z)
        for (int x = 0; x < 1024; ++x)
            field->height(x, z) = static_cast<float>((x * 7 + z * 3) % 50);
    computeTerrainNormals(*field);
    std::vector<float> positions(1024u * 1024u * 3);
    std::vector<std::int16_t> normals(1024u * 1024u * 3);
    writeTerrainVertices(*field, positions.data(), normals.data());
    const std::vector<TerrainChunk> chunks = terrainChunks(*field);
    const TerrainPatterns patterns = terrainPatterns();

    // Blocks of 32 x 32 cells (31 on the last row and column) cover every
    // cell once, with boxes round their heights.
    ASSERT_EQ(chunks.size(), 32u * 32u);
    size_t cells = 0;
    for (const TerrainChunk& c : chunks) {
        cells += static_cast<size_t>(c.cellsX) * c.cellsZ;
        EXPECT_EQ(patterns.triangleIndices[c.pattern()], static_cast<size_t>(c.cellsX) * c.cellsZ * 6);
        EXPECT_EQ(patterns.lineIndices[c.pattern()], static_cast<size_t>(c.cellsX) * c.cellsZ * 4);
    }
    EXPECT_EQ(cells, 1023u * 1023u);
    EXPECT_EQ(chunks[33].min[0], 32);
    EXPECT_EQ(chunks[33].max[2], 64);
    EXPECT_EQ(chunks[33].min[1], 0);
    EXPECT_EQ(chunks[33].max[1], 49);
    EXPECT_EQ(chunks.back().cellsX, 31);
    EXPECT_EQ(chunks.back().pattern(), 3);

    // The four orders hold the same triangles, the cells nearest the eye
    // first: an eye beyond the block's far corner gets both axes falling.
    for (int p = 0; p < 4; ++p) {
        std::vector<std::vector<TerrainIndex>> orders;
        for (int order = 0; order < 4; ++order) {
            const TerrainIndex* t = &patterns.indices[patterns.firstTriangle[p][order]];
            std::vector<std::vector<TerrainIndex>> cellsOf;
            for (size_t i = 0; i < patterns.triangleIndices[p]; i += 6)
                cellsOf.push_back(std::vector<TerrainIndex>(t + i, t + i + 6));
            std::sort(cellsOf.begin(), cellsOf.end());
            std::vector<TerrainIndex> flat;
            for (const auto& cell : cellsOf)
                flat.insert(flat.end(), cell.begin(), cell.end());
            orders.push_back(flat);
        }
        for (int order = 1; order < 4; ++order)
            EXPECT_EQ(orders[order], orders[0]) << p << " " << order;
    }
    const TerrainChunk& block = chunks[33]; // cells 32..63 each way
    struct Eye {
        double x, z;
        int order;
        TerrainIndex firstCorner; // of the first cell drawn
    } eyes[] = {{0, 0, 0, 0}, {100, 0, 1, 31}, {0, 100, 2, 31 * 1024}, {100, 100, 3, 31 * 1024 + 31}};
    for (const Eye& e : eyes) {
        const int order = nearFirstOrder(block, e.x, e.z);
        EXPECT_EQ(order, e.order);
        EXPECT_EQ(patterns.indices[patterns.firstTriangle[0][order]], e.firstCorner);
    }

    // Each cell's six vertices and two lines as the drawing gives them: the
    // block's pattern, counted from its first vertex, texture coordinates
    // (x - block x) / 32 and (z - block z) / 32, against the cell's own
    // definition.
    for (int z : {0, 31, 32, 500, 1022})
        for (int x : {0, 31, 32, 63, 1022}) {
            const TerrainChunk& c = chunks[static_cast<size_t>(z / 32) * 32 + x / 32];
            const int p = c.pattern();
            const size_t cell = static_cast<size_t>(z - c.cellZ) * c.cellsX + (x - c.cellX);
            const int corner[6][2] = {{x, z}, {x + 1, z + 1}, {x + 1, z}, {x, z}, {x, z + 1}, {x + 1, z + 1}};
            const double st[6][2] = {{texStart(x), texStart(z)}, {texEnd(x), texEnd(z)}, {texEnd(x), texStart(z)},
                                     {texStart(x), texStart(z)}, {texStart(x), texEnd(z)}, {texEnd(x), texEnd(z)}};
            for (int k = 0; k < 6; ++k) {
                const TerrainIndex i = patterns.indices[patterns.firstTriangle[p][0] + cell * 6 + k];
                ASSERT_LE(i, c.cellsZ * 1024 + c.cellsX);
                const size_t v = c.firstVertex() + i;
                const int cx = corner[k][0], cz = corner[k][1];
                EXPECT_EQ(positions[v * 3], cx);
                EXPECT_EQ(positions[v * 3 + 1], field->height(cx, cz));
                EXPECT_EQ(positions[v * 3 + 2], cz);
                EXPECT_FLOAT_EQ(positions[v * 3] / 32.0f - c.cellX / 32.0f, static_cast<float>(st[k][0])) << x << "," << z << " " << k;
                EXPECT_FLOAT_EQ(positions[v * 3 + 2] / 32.0f - c.cellZ / 32.0f, static_cast<float>(st[k][1])) << x << "," << z << " " << k;
                EXPECT_NEAR(normals[v * 3 + 1] / 32767.0, field->normal(cx, cz)[1] / 6.0, 1.0 / 32767);
                EXPECT_NEAR(normals[v * 3] / 32767.0, field->normal(cx, cz)[0] / 6.0, 1.0 / 32767);
            }
            // Lines: each triangle's first two vertices.
            const TerrainIndex* line = &patterns.indices[patterns.firstLine[p] + cell * 4];
            const TerrainIndex* tri = &patterns.indices[patterns.firstTriangle[p][0] + cell * 6];
            EXPECT_EQ(line[0], tri[0]);
            EXPECT_EQ(line[1], tri[1]);
            EXPECT_EQ(line[2], tri[3]);
            EXPECT_EQ(line[3], tri[4]);
        }
}

// A block drawn without some of its parts of 8 x 8 cells: every cell of the
// parts left out goes, every other cell stays, in the block's order.
TEST(TerrainMesh, PartsLeftOutOfABlock) {
    const TerrainPatterns patterns = terrainPatterns();
    struct Case {
        int pattern, order;
        PartMask hidden;
        int cellsKept;
    } cases[] = {
        {0, 0, 0, 32 * 32},
        {0, 0, 0xffff, 0},
        {0, 3, 0x0001, 32 * 32 - 64},          // the first part
        {0, 1, 0x8421, 32 * 32 - 4 * 64},      // the diagonal
        {3, 2, 0x8000, 31 * 31 - 7 * 7},       // the last part of a narrow block: 7 x 7 cells
        {1, 0, 0x0008, 31 * 32 - 7 * 8},       // 31 cells across: the last part of a row is 7 wide
        {2, 0, 0xf000, 32 * 31 - 32 * 7},      // 31 cells down: the last row of parts is 7 deep
    };
    for (const Case& c : cases) {
        const TerrainIndex* all = &patterns.indices[patterns.firstTriangle[c.pattern][c.order]];
        const size_t count = patterns.triangleIndices[c.pattern];
        std::vector<TerrainIndex> kept;
        trianglesOutsideParts(all, count, c.hidden, kept);
        EXPECT_EQ(kept.size(), static_cast<size_t>(c.cellsKept) * 6) << c.pattern << " " << c.hidden;
        // Each kept triangle's cell (its lowest x and z) lies outside the
        // parts left out, and the kept triangles come in the block's order.
        size_t at = 0;
        for (size_t t = 0; t < kept.size(); t += 3) {
            int x = 1024, z = 1024;
            for (int k = 0; k < 3; ++k) {
                x = std::min(x, kept[t + k] % 1024);
                z = std::min(z, kept[t + k] / 1024);
            }
            EXPECT_FALSE(c.hidden >> (z / 8 * 4 + x / 8) & 1) << x << "," << z;
            while (at < count && !std::equal(all + at, all + at + 3, kept.begin() + static_cast<std::ptrdiff_t>(t)))
                at += 3;
            ASSERT_LT(at, count) << "out of order at " << t;
            at += 3;
        }
    }
}

TEST(TerrainView, BlocksOutsideTheViewAreLeftOut) {
    // The game's projection (45 degrees, aspect 1, 1 to 2000) and a camera
    // at (512, 50, 532) looking along -z, as at the start.
    const double f = 1 / std::tan(22.5 * M_PI / 180), n = 1, far = 2000;
    const float projection[16] = {static_cast<float>(f), 0, 0, 0, 0, static_cast<float>(f), 0, 0,
                                  0, 0, static_cast<float>((far + n) / (n - far)), -1,
                                  0, 0, static_cast<float>(2 * far * n / (n - far)), 0};
    const float view[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, -512, -50, -532, 1};
    const Frustum fr = frustumOf(projection, view);
    struct Case {
        float min[3], max[3];
        bool visible;
    } cases[] = {
        {{500, -20, 300}, {532, 0, 332}, true},     // ahead, 200 away: the view reaches 83 below
        {{500, -20, 480}, {532, 0, 512}, false},    // ahead, 20 to 52 away: below the view
        {{500, -20, 540}, {532, 0, 572}, false},    // behind the camera
        {{800, -20, 300}, {832, 0, 332}, false},    // to the right, beyond the 22.5 degrees
        {{650, -20, 0}, {682, 0, 32}, true},        // to the right, far ahead
        {{500, 400, 400}, {532, 420, 432}, false},  // above the view
        {{0, -20, 0}, {1023, 0, 1023}, true},       // the whole field
    };
    for (const Case& c : cases)
        EXPECT_EQ(boxVisible(fr, c.min, c.max), c.visible) << c.min[0] << ", " << c.min[2];
    // Balls: the view's right edge 200 ahead is at x = 512 + 200 tan 22.5
    // = 594.8; a ball reaches across it by its radius, measured square to
    // the edge (cos 22.5 = 0.924).
    struct Ball {
        double x, y, z, radius;
        bool visible;
    } balls[] = {
        {512, 50, 332, 1, true},           // straight ahead
        {600, 50, 332, 1, false},          // right of the edge, 4.8 square to it
        {600, 50, 332, 5, true},           // ... reaching back over it
        {512, -10000, 332, 10, false},     // an asteroid waiting far below
        {512, 50, 540, 3, false},          // behind the eye
        {512, 50, 532.5, 3, true},         // round the eye, inside the near plane's reach
    };
    for (const Ball& b : balls)
        EXPECT_EQ(ballVisible(fr, b.x, b.y, b.z, b.radius), b.visible) << b.x << ", " << b.y << ", " << b.z << " r " << b.radius;
}

// A flat field at 0 with a wall 20 high along x = 100..102 for z = 412 to
// 612, and an eye at (50, 10, 512): the rays over the wall's top rise 10 in
// 50, so behind it at x = 150 ground under 20 is hidden.
TEST(HiddenGround, BehindAWall) {
    auto field = std::make_unique<HeightField>();
    for (int z = 412; z <= 612; ++z)
        for (int x = 100; x <= 102; ++x)
            field->height(x, z) = 20;
    Horizon h(*field);
    const double eye[3] = {50, 10, 512};
    ASSERT_TRUE(h.reset(eye));
    struct Case {
        const char* what;
        double x0, z0, x1, z1, highest;
        bool hidden;
    } cases[] = {
        {"low ground behind the wall", 150, 500, 158, 508, 0, true},
        {"a peak behind it, as high as the wall", 150, 500, 158, 508, 19, true},
        {"far behind, higher than the wall", 400, 480, 432, 512, 30, true},
        {"a peak behind it rising over the rays", 150, 500, 158, 508, 40, false},
        {"before the wall", 60, 500, 68, 508, 0, false},
        {"the wall itself", 100, 500, 102, 508, 20, false},
        {"behind, seen past the wall's end", 150, 800, 158, 808, 0, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(h.hidden(c.x0, c.z0, c.x1, c.z1, c.highest), c.hidden) << c.what;
    // Whole cells, each part with its highest point: the wall's own cells
    // are not hidden.
    EXPECT_TRUE(h.cellsHidden(128, 480, 160, 512));
    EXPECT_FALSE(h.cellsHidden(96, 480, 128, 512));
}

// The eye must be over the field and clear the ground within 2 of it by
// 1.5, or rays could meet ground nearer than the near clipping plane, which
// is not drawn.
TEST(HiddenGround, OnlyFromAnEyeClearOfTheGround) {
    auto field = std::make_unique<HeightField>();
    field->height(52, 512) = 9;
    Horizon h(*field);
    struct Case {
        double eye[3];
        bool active;
    } cases[] = {
        {{50.5, 10, 512.5}, false}, // a vertex 9 high within 2
        {{50.5, 10.6, 512.5}, true},
        {{48.5, 10, 512.5}, true},  // that vertex out of reach
        {{1.5, 10, 512}, false},    // too near the field's edge
        {{-30, 10, 512}, false},    // off the field
        {{500, -1, 500}, false},    // under the ground
    };
    for (const Case& c : cases)
        EXPECT_EQ(h.reset(c.eye), c.active) << c.eye[0] << ", " << c.eye[1];
    EXPECT_FALSE(h.hidden(150, 500, 158, 508, -100)); // nothing hides while inactive
}

// ---------------------------------------------------------------- asteroids

TEST(AsteroidSpawn, ScriptedValues) {
    struct Case {
        const char* what;
        double rx, ry, rz;
        std::initializer_list<int> rolls;
        double x, y, z, xs, ys, zs, radius;
    } cases[] = {
        {"round the start", 512, 100, 512, {500, 700, 450, 95, 10, 23}, 188, -10, 388, -150, 25, -190, 4},
        {"left of the band waits below", 512, 100, 512, {0, 700, 0, 0, 0, 0}, -312, -10000, 388, -200, 10, -200, 1},
        {"beyond 1000 waits below", 900, 100, 512, {1750, 700, 0, 0, 0, 0}, 1050, -10000, 388, -200, 10, -200, 1},
        {"close to the rocket moves 10 along x", 300, -15, 300, {400, 400, 0, 0, 0, 9}, 310, -10, 300, -200, 10, -200, 10},
        {"rocket within half a unit of the edge", 0.3, 50, 512, {77, 500, 0, 0, 0, 0}, 199.7, -10, 188, -200, 10, -200, 1},
        {"rocket past the edge", -5, 50, 512, {77, 500, 0, 0, 0, 0}, 205, -10, 188, -200, 10, -200, 1},
    };
    for (const Case& c : cases) {
        ScriptedRandom rnd(c.rolls);
        Asteroid a;
        a.hit = true;
        spawnAsteroid(c.rx, c.ry, c.rz, a);
        EXPECT_NEAR(a.x, c.x, 1e-9) << c.what;
        EXPECT_EQ(a.y, c.y) << c.what;
        EXPECT_NEAR(a.z, c.z, 1e-9) << c.what;
        EXPECT_EQ(a.xSpeed, c.xs) << c.what;
        EXPECT_EQ(a.ySpeed, c.ys) << c.what;
        EXPECT_EQ(a.zSpeed, c.zs) << c.what;
        EXPECT_EQ(a.radius, c.radius) << c.what;
        EXPECT_FALSE(a.hit) << c.what;
    }
}

TEST(AsteroidSpawn, RangesRoundTheStart) {
    gameSrand(16);
    for (int i = 0; i < 2000; ++i) {
        Asteroid a;
        spawnAsteroid(512, 100, 512, a);
        ASSERT_GE(a.x, -312);
        ASSERT_LT(a.x, 712 + 10);
        ASSERT_GE(a.z, -312);
        ASSERT_LT(a.z, 712);
        ASSERT_TRUE(a.y == -10 || a.y == -10000);
        ASSERT_EQ(a.y == -10000, a.x > 1000 || a.x < 10 || a.z > 1000 || a.z < 10);
        ASSERT_GE(a.xSpeed, -200);
        ASSERT_LT(a.xSpeed, 200);
        ASSERT_GE(a.ySpeed, 10);
        ASSERT_LT(a.ySpeed, 90);
        ASSERT_GE(a.radius, 1);
        ASSERT_LE(a.radius, 10);
    }
}

TEST(AsteroidFlight, OneSecondWithGravityAndDrag) {
    Asteroid a;
    a.x = 500;
    a.y = 0;
    a.z = 500;
    a.xSpeed = 100;
    a.ySpeed = 0;
    a.zSpeed = -20;
    updateAsteroid(a, 1000);
    EXPECT_DOUBLE_EQ(a.x, 595);   // 100 - 10 / 2
    EXPECT_DOUBLE_EQ(a.xSpeed, 90);
    EXPECT_DOUBLE_EQ(a.y, -2.5);
    EXPECT_DOUBLE_EQ(a.ySpeed, -5);
    EXPECT_DOUBLE_EQ(a.z, 481);   // -20 + 2 / 2
    EXPECT_DOUBLE_EQ(a.zSpeed, -18);

    Asteroid leaving = a;
    leaving.x = 999;
    updateAsteroid(leaving, 100);
    EXPECT_EQ(leaving.y, -10000);

    Asteroid stuck = a;
    stuck.hit = true;
    updateAsteroid(stuck, 1000);
    EXPECT_EQ(stuck.x, a.x);
}

TEST(SunPlace, CirclesWithTheLight) {
    Sun s;
    placeSun(s, 0);
    EXPECT_FLOAT_EQ(s.x, 1012);
    EXPECT_FLOAT_EQ(s.y, 0);
    EXPECT_FLOAT_EQ(s.z, 662);
    placeSun(s, 270);
    EXPECT_NEAR(s.x, 512, 2e-3); // the degree factor is not exactly pi / 180
    EXPECT_NEAR(s.y, 500, 1e-3); // |sin a|: the sun stays above the ground
}

// ---------------------------------------------------------------- camera

TEST(OrbitCameraDrag, VerticalLimitsAndEye) {
    OrbitCamera c;
    c.targetX = 512;
    c.targetY = 50;
    c.targetZ = 512;
    placeOrbitEye(c);
    EXPECT_NEAR(c.eyeX, 512, 1e-4);
    EXPECT_NEAR(c.eyeY, 50, 1e-3);
    EXPECT_NEAR(c.eyeZ, 532, 1e-4);
    EXPECT_EQ(c.upY, 1);

    c.lastMouseX = 100;
    c.lastMouseY = 100;
    dragOrbitCamera(c, 100, 200); // 90 - 100 = -10: refused as a whole
    EXPECT_EQ(c.verticalAngle, 90);
    dragOrbitCamera(c, 100, 170); // 90 + 30 = 120... from the new last position
    EXPECT_EQ(c.verticalAngle, 120);
    dragOrbitCamera(c, 100, 240); // 120 - 70 = 50
    EXPECT_EQ(c.verticalAngle, 50);
    dragOrbitCamera(c, 100, 280); // 50 - 40 = 10: not strictly inside
    EXPECT_EQ(c.verticalAngle, 50);
    dragOrbitCamera(c, 130, 280);
    EXPECT_EQ(c.horizontalAngle, -30);
    EXPECT_EQ(c.lastMouseX, 130);

    OrbitCamera u;
    u.targetY = 10;
    u.verticalAngle = 60;
    placeOrbitEye(u);
    EXPECT_NEAR(u.eyeY, 20, 1e-3);       // 10 + 20 cos 60
    EXPECT_NEAR(u.upY, 50, 1e-2);        // |10 - 20 / 0.5 - 20|

    OrbitCamera top;
    top.targetX = 1;
    top.targetY = 2;
    top.targetZ = 3;
    top.topDown = true;
    LookAt l = orbitLookAt(top);
    EXPECT_EQ(l.eye[1], 22);
    EXPECT_EQ(l.eye[0], 1);
    EXPECT_EQ(l.up[2], 1);
}

// The eye against a field rising along x (height = x) with one peak of 400
// at (300, 300): raised to 1.5 above the highest grid point within 1.2 on x
// and z, else left where the angles put it.
TEST(OrbitCameraGround, EyeKeptAboveTheGround) {
    auto field = std::make_unique<HeightField>();
    for (int z = 0; z < kFieldSize; ++z)
        for (int x = 0; x < kFieldSize; ++x)
            field->height(x, z) = static_cast<float>(x);
    field->height(300, 300) = 400;
    const float nan = std::nanf("");
    struct Place {
        const char* what;
        float x, y, z;
        float expectedY;
    } places[] = {
        {"well above", 100.5f, 120, 500, 120},
        {"inside the slope", 100.5f, 50, 500, 103.5f},          // grid x 99..102
        {"just above, higher ground in reach", 100, 101, 500, 103.5f}, // grid x 98..102 (101.2 rounds up)
        {"clear by the margin", 100, 104, 500, 104},
        {"a peak 1 unit off on z", 300, 10, 301, 401.5f},
        {"a peak 2 units off: out of reach", 300, 305, 302.5f, 305},
        {"at the low edge", -0.5f, -5, 500, 2.5f},              // grid x 0..1
        {"at the high edge", 1023.5f, 0, 500, 1024.5f},        // grid x 1022..1023
        {"beyond the field", -30, -5, 500, -5},
        {"beyond the field on z", 500, -5, 2000, -5},
        {"far beyond the field", 3e9f, -5, 3e9f, -5}, // past any int grid index
        {"no eye", nan, 0, 500, 0},
    };
    for (const Place& p : places) {
        OrbitCamera c;
        c.eyeX = p.x;
        c.eyeY = p.y;
        c.eyeZ = p.z;
        c.horizontalAngle = 30;
        c.verticalAngle = 80;
        keepEyeAboveGround(c, *field);
        EXPECT_FLOAT_EQ(c.eyeY, p.expectedY) << p.what;
        EXPECT_TRUE(c.eyeZ == p.z && c.horizontalAngle == 30 && c.verticalAngle == 80 && c.distance == 20) << p.what;
        EXPECT_TRUE(c.eyeX == p.x || std::isnan(p.x)) << p.what;
    }
}

TEST(FrameTimerReading, MillisecondsSinceThePreviousReading) {
    FrameTimer t(400);
    EXPECT_EQ(t.read(1000), 600u);
    EXPECT_EQ(t.read(1016), 16u);
    EXPECT_EQ(t.read(1016), 0u);
}

} // namespace
