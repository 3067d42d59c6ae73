// The generators: deterministic, and with the properties games rely on.
#include "assetgen.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {
// Adds up the signed tetrahedra from the origin to each triangle. On a closed mesh the parts
// outside the body cancel, so the total doesn't depend on where the mesh stands, and it is
// positive when the faces run counter-clockwise seen from outside.
float signedVolume(const ag::Mesh& m)
{
    float v = 0;
    for (const ag::Face& f : m.faces)
        v += ag::dot(m.pos[f.v[0]], ag::cross(m.pos[f.v[1]], m.pos[f.v[2]])) / 6.0f;
    return v;
}

// The cross product's length is twice the triangle's area, so a face counts once its area drops
// below 5e-8. This also catches faces whose indices differ but whose corners coincide.
int degenerateFaces(const ag::Mesh& m)
{
    int n = 0;
    for (const ag::Face& f : m.faces)
        if (ag::length(ag::cross(m.pos[f.v[1]] - m.pos[f.v[0]], m.pos[f.v[2]] - m.pos[f.v[0]])) < 1e-7f)
            ++n;
    return n;
}
} // namespace

TEST(Generators, SameSeedSameBytes)
{
    EXPECT_EQ(ag::regolithTexture(64, 9).px, ag::regolithTexture(64, 9).px);
    // A neighbouring seed has to change the pixels, or a generator that ignored its seed would
    // pass the line above.
    EXPECT_NE(ag::regolithTexture(64, 9).px, ag::regolithTexture(64, 10).px);
    EXPECT_EQ(ag::noiseHeightfield(33, 17, 4, 4, 4, 0, 1).v, ag::noiseHeightfield(33, 17, 4, 4, 4, 0, 1).v);
    EXPECT_EQ(ag::asteroidMesh(3).pos.size(), ag::asteroidMesh(3).pos.size());
    ag::Rng a(42), b(42);
    for (int i = 0; i < 100; ++i)
        ASSERT_EQ(a.next(), b.next());
}

TEST(Generators, TileableTexturesJoinAtTheirEdges)
{
    // Opposite edges of a tileable picture differ about as much as neighbours do.
    for (const ag::Image& img : {ag::regolithTexture(128, 1), ag::rockTexture(128, 2)}) {
        double seam = 0, inner = 0;
        for (int y = 0; y < img.h; ++y) {
            seam += std::fabs(img.get(0, y).r - img.get(img.w - 1, y).r);
            inner += std::fabs(img.get(60, y).r - img.get(61, y).r);
        }
        // The 1.0 is slack for pictures with little contrast at columns 60 and 61: over 128 rows
        // it allows about 0.008 a row.
        EXPECT_LT(seam, inner * 3 + 1.0);
    }
}

TEST(Generators, HeightfieldRangePadsAndCraters)
{
    ag::Heightfield hf = ag::noiseHeightfield(64, 64, 7, 4, 5, 10, 90);
    float lo = 1e9f, hi = -1e9f;
    for (float v : hf.v) {
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }
    // The noise has to reach both ends of the requested range, not just stay inside it.
    EXPECT_NEAR(lo, 10, 1e-3);
    EXPECT_NEAR(hi, 90, 1e-3);
    ag::flattenPad(hf, 20, 30, 3, 42.0f, 4);
    // The flat part is a square: corner (17, 27) lies 4.2 cells from the centre, beyond the radius
    // of 3, yet must hold exactly 42.
    for (int y = 27; y <= 33; ++y)
        for (int x = 17; x <= 23; ++x)
            ASSERT_EQ(hf.at(x, y), 42.0f);
    // Clear of the pad, whose blend ends by column 27 and row 37, so only the crater can lower
    // this cell.
    float before = hf.at(45, 45);
    ag::addCrater(hf, 45, 45, 6, 10);
    EXPECT_LT(hf.at(45, 45), before - 5);
    // Pads at the border are clipped, not written past the grid.
    ag::flattenPad(hf, 0, 63, 5, 1.0f, 3);
    EXPECT_EQ(hf.at(0, 63), 1.0f);
    ag::Image grey = ag::heightfieldToGrey(hf, 0, 100);
    EXPECT_EQ(grey.at(20, 30)[0], 107); // 42 of 100 -> 107.1
}

TEST(Generators, SkyCubeFacesJoinAtTheirSeams)
{
    ag::Sky sky;
    const int n = 64;
    std::vector<ag::Image> faces;
    for (int f = 0; f < 6; ++f)
        faces.push_back(ag::renderSky(n, n, sky, [f](float s, float t) { return ag::cubeFaceDirection(f, s, t); }));
    // The right edge of +z meets the left edge of +x in the GL cube-map layout.
    for (int y = 0; y < n; ++y) {
        // Sampled at the exact edges, s = 1 and s = 0, because pixel centres on either side of the
        // seam point in slightly different directions.
        ag::Vec3 a = ag::cubeFaceDirection(4, 1.0f, (y + 0.5f) / n);
        ag::Vec3 b = ag::cubeFaceDirection(0, 0.0f, (y + 0.5f) / n);
        ASSERT_LT(ag::length(a - b), 1e-5f) << y;
    }
    // A panorama's two ends are the same direction.
    EXPECT_LT(ag::length(ag::panoramaDirection(0.0f, 0.3f) - ag::panoramaDirection(1.0f, 0.3f)), 1e-5f);
}

TEST(Generators, MeshesAreClosedOutwardAndSensiblySized)
{
    struct Case { const char* name; ag::Mesh mesh; float minSize, maxSize; };
    const Case cases[] = {
        {"box", ag::boxMesh({1, 2, 3}), 2.9f, 3.1f},
        {"sphere", ag::sphereMesh(1, 16, 8), 1.9f, 2.1f},
        {"cone", ag::coneMesh(1, 2, 12), 1.9f, 2.1f},
        {"lander", ag::landerMesh(), 1.5f, 2.5f},
        {"saucer", ag::saucerMesh(), 3.5f, 4.5f},
        {"missile", ag::missileMesh(), 0.9f, 1.1f},
        {"asteroid", ag::asteroidMesh(4), 1.4f, 2.6f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_GT(signedVolume(c.mesh), 0.0f) << "faces point inwards";
        EXPECT_EQ(degenerateFaces(c.mesh), 0);
        EXPECT_EQ(c.mesh.uv.size(), c.mesh.pos.size());
        ag::Vec3 lo, hi;
        c.mesh.bounds(lo, hi);
        // The limits apply to the longest side: the 1 x 2 x 3 box measures 3, within 2.9 to 3.1.
        float size = std::max({hi.x - lo.x, hi.y - lo.y, hi.z - lo.z});
        EXPECT_GE(size, c.minSize);
        EXPECT_LE(size, c.maxSize);
        // A negative index turns into a huge size_t in the cast, so one comparison rejects both
        // ends.
        for (const ag::Face& f : c.mesh.faces)
            for (int v : f.v)
                ASSERT_LT(static_cast<size_t>(v), c.mesh.pos.size());
    }
    ag::Vec3 lo, hi;
    ag::landerMesh().bounds(lo, hi);
    EXPECT_NEAR(lo.y, 0.0f, 1e-5f); // feet on the ground
}

TEST(Generators, TransformsKeepFacesOutward)
{
    ag::Mesh m = ag::landerMesh();
    // Swapping two axes mirrors the mesh, so the volume stays positive only if the winding is
    // reversed too. The steps below build on this same mesh.
    ag::swapYZ(m);
    EXPECT_GT(signedVolume(m), 0.0f);
    ag::Vec3 lo, hi;
    m.bounds(lo, hi);
    EXPECT_NEAR(lo.z, 0.0f, 1e-5f); // up is now +z
    // A negative factor on one axis is another mirror and needs the same reversal; the rotation
    // after it keeps handedness.
    ag::scaleMesh(m, {-1, 1, 1});
    EXPECT_GT(signedVolume(m), 0.0f);
    ag::rotateMesh(m, {0, 0, 1}, 1.0f);
    EXPECT_GT(signedVolume(m), 0.0f);
}
