// The model library after reading: writers, normals, measures, transforms,
// welding and the mode corrections.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "mdl.h"
#include "mdl_test_support.h"

namespace {

// A unit cube given as 24 vertices (four per side) with texture
// coordinates, in two groups with two materials.
std::string cube24() {
    std::string s = "mtllib cubo.mtl\n";
    // The sides in order are z = 1, z = 0, x = 1, x = 0, y = 1 and y = 0. Corners run
    // counterclockwise seen from outside, so facet normals point outwards; the normal tests depend
    // on that.
    const float sides[6][4][3] = {
        {{0, 0, 1}, {1, 0, 1}, {1, 1, 1}, {0, 1, 1}}, {{1, 0, 0}, {0, 0, 0}, {0, 1, 0}, {1, 1, 0}},
        {{1, 0, 1}, {1, 0, 0}, {1, 1, 0}, {1, 1, 1}}, {{0, 0, 0}, {0, 0, 1}, {0, 1, 1}, {0, 1, 0}},
        {{0, 1, 1}, {1, 1, 1}, {1, 1, 0}, {0, 1, 0}}, {{0, 0, 0}, {1, 0, 0}, {1, 0, 1}, {0, 0, 1}}};
    for (auto& side : sides)
        for (auto& v : side)
            s += "v " + std::to_string(v[0]) + " " + std::to_string(v[1]) + " " + std::to_string(v[2]) + "\n";
    // All sides share these four coordinates, so texture indices stay within 1 to 4 while vertex
    // indices run to 24. A mix-up of the two index lists therefore shows.
    s += "vt 0 0\nvt 1 0\nvt 1 1\nvt 0 1\n";
    for (int k = 0; k < 6; ++k) {
        // Sides 0 to 2 go to the first group and 3 to 5 to the second. Each quad is read as two
        // triangles, which gives 6 per group and 12 in all.
        if (k == 0)
            s += "g frente\nusemtl rojo\n";
        if (k == 3)
            s += "g resto\nusemtl azul\n";
        // The first vertex of side k, counted from 1: side 3 starts at 13 and becomes "f 13/1 14/2
        // 15/3 16/4".
        int b = 4 * k + 1;
        s += "f " + std::to_string(b) + "/1 " + std::to_string(b + 1) + "/2 " + std::to_string(b + 2) + "/3 " +
             std::to_string(b + 3) + "/4\n";
    }
    return s;
}

// Gives each test its own folder and a freshly read cube, so a test may weld, scale or rewrite
// files without touching the others. The model is declared after the folder and is therefore
// released before it.
class MdlOps : public ::testing::Test {
protected:
    void SetUp() override {
        dir.write("cubo.obj", cube24());
        // "rojo" has no Ka and "azul" no Ns on purpose: the material library test expects the
        // reader's default of 0.2 for the missing Ka.
        dir.write("cubo.mtl", "newmtl rojo\nKd 1 0 0\nNs 500\nnewmtl azul\nKd 0 0 1\nKa 0.1 0.1 0.3\n");
        model.reset(mdlReadOBJ(dir.file("cubo.obj").c_str()));
        // A fatal failure in SetUp keeps the test body from running, so the tests can use the
        // model without checking it again.
        ASSERT_NE(model, nullptr);
    }
    // Takes a name relative to the scratch folder; the returned pointer owns the model.
    MDLmodelPtr read(const std::string& rel) { return MDLmodelPtr(mdlReadOBJ(dir.file(rel).c_str())); }

    mdltest::ScratchDir dir;
    MDLmodelPtr model;
};

TEST_F(MdlOps, WeldingA24VertexCubeKeeps8) {
    ASSERT_EQ(model->numvertices, 24u);
    // Each corner of the cube appears once in three sides, so 24 vertices fold into 8. The
    // tolerance is tiny next to the edge length of 1, so distinct corners can't merge.
    mdlWeld(model.get(), 0.0001f);
    EXPECT_EQ(model->numvertices, 8u);
    // Every triangle still names the same corners.
    for (unsigned t = 0; t < model->numtriangles; ++t)
        for (int k = 0; k < 3; ++k) {
            // Vertex numbers start at 1; a 0 would name the unused first slot of the array.
            unsigned v = model->triangles[t].vindices[k];
            ASSERT_GE(v, 1u);
            ASSERT_LE(v, 8u);
        }
    float d[3];
    mdlDimensions(model.get(), d);
    EXPECT_FLOAT_EQ(d[0], 1.0f);
}

TEST_F(MdlOps, WeldVectorsNumbersEachTripleByItsKeptCopy) {
    // The first triple is the unused slot 0, so n counts the three that follow. The third differs
    // from the first by 0.00001 in x, well within the tolerance of 0.001.
    float v[] = {0, 0, 0, 1, 2, 3, 4, 5, 6, 1.00001f, 2, 3};
    unsigned n = 3;
    float* kept = mdlWeldVectors(v, &n, 0.001f);
    EXPECT_EQ(n, 2u);
    // The x of each input triple is overwritten with the number of its kept copy: 1, 2 and 1
    // again. The kept array also starts at slot 1, so kept[6] is the x of its second triple, 4.
    EXPECT_FLOAT_EQ(v[3], 1.0f);
    EXPECT_FLOAT_EQ(v[6], 2.0f);
    EXPECT_FLOAT_EQ(v[9], 1.0f);
    EXPECT_FLOAT_EQ(kept[6], 4.0f);
    // The result is a separate allocation that the caller must free.
    free(kept);
}

TEST_F(MdlOps, WriteAndReadBackKeepsCountsAndIndices) {
    // Vertex normals are averaged from facet normals, so the facet normals have to be there first.
    mdlFacetNormals(model.get());
    mdlVertexNormals(model.get(), 90.0f);
    const std::string out = dir.file("copia.obj");
    testing::internal::CaptureStdout();
    mdlWriteOBJ(model.get(), out.c_str(), MDL_SMOOTH | MDL_TEXTURE | MDL_MATERIAL);
    // Any output would mean the writer had dropped one of the requested modes, and the comparisons
    // below would then test less than they seem to.
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    // Writing with materials also rewrote cubo.mtl in the same folder, so this read checks the new
    // library as well.
    MDLmodelPtr back = read("copia.obj");
    EXPECT_EQ(back->numvertices, model->numvertices);
    EXPECT_EQ(back->numnormals, model->numnormals);
    EXPECT_EQ(back->numtexcoords, model->numtexcoords);
    EXPECT_EQ(back->numtriangles, model->numtriangles);
    // The written library lists "default" too, so it reads back once more.
    EXPECT_EQ(back->nummaterials, model->nummaterials + 1);
    // Groups keep their triangles (one more leading blank in their names).
    MDLgroup* frente = mdlFindGroup(back.get(), "  frente");
    // The reader keeps the blank after "g" as part of the name, and the writer adds another: "g
    // frente" is held as " frente", written as "g  frente" and read back with two blanks.
    ASSERT_NE(frente, nullptr);
    EXPECT_EQ(frente->numtriangles, 6u);
    EXPECT_STREQ(back->materials[frente->material].name, "rojo");
    EXPECT_NE(mdlFindGroup(back.get(), " default"), nullptr);
    // Same corners, group by group.
    for (MDLgroup* a = model->groups; a; a = a->next) {
        MDLgroup* b = mdlFindGroup(back.get(), (" " + std::string(a->name)).c_str());
        ASSERT_NE(b, nullptr) << a->name;
        ASSERT_EQ(a->numtriangles, b->numtriangles);
        for (unsigned k = 0; k < a->numtriangles; ++k) {
            // A group holds positions in the model's triangle array. Going through the groups
            // makes the check independent of the order in which they were written.
            const MDLtriangle& ta = model->triangles[a->triangles[k]];
            const MDLtriangle& tb = back->triangles[b->triangles[k]];
            for (int c = 0; c < 3; ++c) {
                EXPECT_EQ(ta.vindices[c], tb.vindices[c]);
                EXPECT_EQ(ta.tindices[c], tb.tindices[c]);
                EXPECT_EQ(ta.nindices[c], tb.nindices[c]);
            }
        }
    }
    for (unsigned i = 1; i <= model->numvertices * 3; ++i)
        EXPECT_NEAR(back->vertices[i], model->vertices[i], 1e-6f);
    // Shininess is held on a scale of 128 where the file uses 1000: 500 * 128 / 1000 = 64. A scale
    // applied on one side only would not survive the round trip.
    EXPECT_FLOAT_EQ(back->materials[mdlFindMaterial(back.get(), "rojo")].shininess, 64.0f);
}

TEST_F(MdlOps, MaterialLibraryWritesShininessBackOnTheFileScale) {
    // The library is written under the name the model took from its mtllib line, so this call
    // replaces the cubo.mtl made by SetUp.
    mdlWriteOBJ(model.get(), dir.file("copia.obj").c_str(), MDL_MATERIAL);
    const std::string mtl = dir.read("cubo.mtl");
    // Ka shows the default for the value "rojo" never gave, and Ns is back from 64 to 64 * 1000 /
    // 128 = 500.
    EXPECT_NE(mtl.find("newmtl rojo\nKa 0.200000 0.200000 0.200000\nKd 1.000000 0.000000 0.000000\n"
                       "Ks 0.000000 0.000000 0.000000\nNs 500.000000\n"),
              std::string::npos)
        << mtl;
    EXPECT_NE(mtl.find("#  Wavefront MTL generated by MDL library\n"), std::string::npos);
    const std::string obj = dir.read("copia.obj");
    // rfind with position 0 matches only at the start of the text, so this checks that the header
    // comes first.
    EXPECT_EQ(obj.rfind("#  \n#  Wavefront OBJ generated by MDL library\n#  \n#  MDL library\n", 0), 0u);
    EXPECT_NE(obj.find("\nmtllib cubo.mtl\n\n"), std::string::npos);
    // The first triangle of quad 1 2 3 4. No slashes appear because the mode asks for neither
    // texture coordinates nor normals.
    EXPECT_NE(obj.find("g  frente\nusemtl rojo\nf 1 2 3\n"), std::string::npos);
    EXPECT_NE(obj.find("# 24 vertices\n"), std::string::npos);
}

TEST_F(MdlOps, FaceFormatsFollowTheCorrectedMode) {
    // Without facet normals the writer would drop MDL_FLAT and the two flat cases would come out
    // in other formats.
    mdlFacetNormals(model.get());
    // A mode and the line expected for the first triangle. Flat output repeats one facet number at
    // all three corners, here 1, while vertex and texture numbers change from corner to corner.
    struct Case {
        unsigned mode;
        const char* face;
    } cases[] = {
        {MDL_TEXTURE, "f 1/1 2/2 3/3\n"},
        {MDL_FLAT, "f 1//1 2//1 3//1\n"},
        {MDL_FLAT | MDL_TEXTURE, "f 1/1/1 2/2/1 3/3/1\n"},
        {MDL_NONE, "f 1 2 3\n"},
    };
    for (const Case& c : cases) {
        mdlWriteOBJ(model.get(), dir.file("f.obj").c_str(), c.mode);
        EXPECT_NE(dir.read("f.obj").find(c.face), std::string::npos) << c.face;
        // Reading the file back shows that the reader accepts each face format the writer
        // produces.
        MDLmodelPtr back = read("f.obj");
        EXPECT_EQ(back->numtriangles, 12u);
    }
}

TEST_F(MdlOps, ModeCorrectionsWarnInOrder) {
    // Value-initialised, so its counts are zero and its pointers null: it has no normals, texture
    // coordinates or materials, and each request below must be refused.
    MDLmodel bare{};
    // The requested mode, the mode left after correction, and the exact text from the drawing and
    // the writing check. The last case asks for two modes at once and so fixes the order of the
    // warnings.
    struct Case {
        unsigned in, out;
        const char* draw;
        const char* write;
    } cases[] = {
        {MDL_FLAT, MDL_NONE, "mdlDraw() warning: flat render mode requested with no facet normals defined.\n",
         "mdlWriteOBJ() warning: flat normal output requested with no facet normals defined.\n"},
        {MDL_SMOOTH, MDL_NONE, "mdlDraw() warning: smooth render mode requested with no normals defined.\n",
         "mdlWriteOBJ() warning: smooth normal output requested with no normals defined.\n"},
        {MDL_TEXTURE, MDL_NONE,
         "mdlDraw() warning: texture render mode requested with no texture coordinates defined.\n",
         "mdlWriteOBJ() warning: texture coordinate output requested with no texture coordinates defined.\n"},
        {MDL_COLOR | MDL_MATERIAL, MDL_NONE,
         "mdlDraw() warning: color render mode requested with no materials defined.\n"
         "mdlDraw() warning: material render mode requested with no materials defined.\n",
         "mdlWriteOBJ() warning: color output requested with no colors (materials) defined.\n"
         "mdlWriteOBJ() warning: material output requested with no materials defined.\n"},
    };
    for (const Case& c : cases) {
        testing::internal::CaptureStdout();
        EXPECT_EQ(mdlDrawMode(&bare, c.in), c.out);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), c.draw);
        testing::internal::CaptureStdout();
        EXPECT_EQ(mdlWriteMode(&bare, c.in), c.out);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), c.write);
    }
    // From here the cube has both kinds of normals and materials, so the corrections come from
    // conflicts between modes and not from missing data.
    mdlFacetNormals(model.get());
    mdlVertexNormals(model.get(), 45.0f);
    testing::internal::CaptureStdout();
    // Smooth wins over flat and material over color, each with one warning.
    EXPECT_EQ(mdlDrawMode(model.get(), MDL_FLAT | MDL_SMOOTH | MDL_COLOR | MDL_MATERIAL), MDL_SMOOTH | MDL_MATERIAL);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "mdlDraw() warning: flat render mode requested and smooth render mode requested (using smooth).\n"
              "mdlDraw() warning: color and material render mode requested using only material mode.\n");
    testing::internal::CaptureStdout();
    // The cube has both facet normals and texture coordinates and the two modes don't conflict, so
    // nothing is removed or printed.
    EXPECT_EQ(mdlDrawMode(model.get(), MDL_FLAT | MDL_TEXTURE, true), MDL_FLAT | MDL_TEXTURE);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
}

TEST_F(MdlOps, FacetNormalsAreUnitAndDegenerateTrianglesGiveZero) {
    // One real triangle, one face with two references, which still counts as a triangle, and one
    // that names a single vertex three times. The last two have no area.
    dir.write("d.obj", "v 0 0 0\nv 2 0 0\nv 0 3 0\nf 1 2 3\nf 1 2\nf 1 1 1\n");
    MDLmodelPtr m = read("d.obj");
    mdlFacetNormals(m.get());
    ASSERT_EQ(m->numfacetnorms, 3u);
    // Facet numbers start at 1 while the triangle array starts at 0, so triangle 2 has facet 3.
    EXPECT_EQ(m->triangles[2].findex, 3u);
    const float* n = &m->facetnorms[3];
    // The edges (2, 0, 0) and (0, 3, 0) have the cross product (0, 0, 6), which becomes (0, 0, 1)
    // once normalised.
    EXPECT_FLOAT_EQ(n[2], 1.0f);
    for (unsigned f = 2; f <= 3; ++f)
        for (int k = 0; k < 3; ++k)
            EXPECT_EQ(m->facetnorms[3 * f + k], 0.0f) << "degenerate triangle " << f;
    // Zero facet normals go into the averaging here, where dividing by a zero length would give
    // NaN. The loop runs from the unused slot 0 to the last component of the last normal.
    mdlVertexNormals(m.get(), 90.0f);
    for (unsigned i = 0; i <= m->numnormals * 3 + 2; ++i)
        EXPECT_FALSE(std::isnan(m->normals[i]));
}

TEST_F(MdlOps, VertexNormalsAverageWithinTheCreaseAngle) {
    // Averaging works across triangles that share a vertex number. The cube as read repeats its
    // corners for each side, so without welding the sides would never meet.
    mdlWeld(model.get(), 0.0001f);
    mdlFacetNormals(model.get());
    // 90 degrees: the cube's sides meet at exactly 90, so nothing averages
    // across an edge: each corner keeps its side's facet normal.
    mdlVertexNormals(model.get(), 90.0f);
    for (unsigned t = 0; t < model->numtriangles; ++t)
        for (int c = 0; c < 3; ++c) {
            const float* n = &model->normals[3 * model->triangles[t].nindices[c]];
            const float* f = &model->facetnorms[3 * model->triangles[t].findex];
            // The dot product of two unit vectors is 1 only when they point the same way.
            EXPECT_NEAR(n[0] * f[0] + n[1] * f[1] + n[2] * f[2], 1.0f, 1e-5f);
        }
    // 100 degrees: the sides at a corner average into one normal pointing
    // out of the corner, shared by every triangle there.
    mdlVertexNormals(model.get(), 100.0f);
    // The sides z = 1, x = 0 and y = 0 meet at this corner, so the average points along (-1, -1,
    // 1), which gives the signs checked below.
    const MDLtriangle& t = model->triangles[0]; // corner 0 is vertex (0, 0, 1)
    const float* n = &model->normals[3 * t.nindices[0]];
    float len = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
    EXPECT_NEAR(len, 1.0f, 1e-5f);
    EXPECT_LT(n[0], 0.0f);
    EXPECT_LT(n[1], 0.0f);
    EXPECT_GT(n[2], 0.0f);
    // One normal per corner of each triangle would be 36; a smaller count shows that normals are
    // shared.
    EXPECT_LT(model->numnormals, 3 * model->numtriangles);
}

// Faces that name one vertex at two corners: given in full, and widened from
// one reference. Every corner must come out of mdlVertexNormals with a normal
// of the rebuilt array (the file's numbers, here 6, lie past it), and the
// sphere map copies those numbers as texture coordinates.
TEST_F(MdlOps, VertexNormalsGiveEveryCornerOfARepeatedVertexItsOwnNormal) {
    const char* faces[] = {"f 1//6 1//6 2//6\n", "f 3//6\n", "f 1//6 2//6 2//6\nf 2//5 3//5 1//5\n"};
    for (const char* face : faces) {
        // Adds the face text to any failure message, since the three cases share the same checks.
        SCOPED_TRACE(face);
        // Six normals are listed so that number 6 is valid in the file yet too large for the
        // rebuilt array. A corner left with its old number then fails the check.
        dir.write("r.obj", std::string("v 0 0 0\nv 1 0 0\nv 0 1 0\n") +
                               "vn 0 0 1\nvn 0 0 1\nvn 0 0 1\nvn 0 0 1\nvn 0 0 1\nvn 0 0 1\n" + face);
        MDLmodelPtr m = read("r.obj");
        ASSERT_NE(m, nullptr);
        mdlFacetNormals(m.get());
        mdlVertexNormals(m.get(), 90.0f);
        for (unsigned t = 0; t < m->numtriangles; ++t)
            for (int c = 0; c < 3; ++c)
                EXPECT_LE(m->triangles[t].nindices[c], m->numnormals) << "triangle " << t << " corner " << c;
        // Makes one texture coordinate per normal, so a stale normal number would carry over as a
        // texture index out of range.
        mdlSpheremapTexture(m.get());
        for (unsigned t = 0; t < m->numtriangles; ++t)
            for (int c = 0; c < 3; ++c)
                EXPECT_LE(m->triangles[t].tindices[c], m->numtexcoords) << "triangle " << t << " corner " << c;
    }
}

TEST_F(MdlOps, UnitizeUsesTheAbsoluteExtents) {
    dir.write("u.obj", "v 1 0 0\nv 3 0.5 0\nv 2 0 0.5\nf 1 2 3\n");
    MDLmodelPtr m = read("u.obj");
    float d[3];
    mdlDimensions(m.get(), d);
    // The extent is the sum of the absolute largest and smallest values: 3 + 1 = 4 in x, not the 2
    // between the end points.
    EXPECT_FLOAT_EQ(d[0], 4.0f);
    // The scale is 2 divided by the largest extent: 2 / 4 = 0.5. The model is centred first, and
    // the middle of 1 and 3 is 2.
    EXPECT_FLOAT_EQ(mdlUnitize(m.get()), 0.5f);
    EXPECT_FLOAT_EQ(m->vertices[3], -0.5f); // (1 - 2) * 0.5
    EXPECT_FLOAT_EQ(m->vertices[6], 0.5f);
}

TEST_F(MdlOps, EmptyAndPointModelsDoNotDivideByZero) {
    dir.write("vacio.obj", "");
    MDLmodelPtr vacio = read("vacio.obj");
    // Starts away from zero, so the check proves the function wrote the result.
    float d[3] = {9, 9, 9};
    mdlDimensions(vacio.get(), d);
    EXPECT_EQ(d[0], 0.0f);
    // With no size to divide by, the scale stays at 1.
    EXPECT_FLOAT_EQ(mdlUnitize(vacio.get()), 1.0f);
    mdlLinearTexture(vacio.get());
    EXPECT_EQ(vacio->numtexcoords, 0u);

    // Two vertices in the same place at the origin: the model has a triangle but no extent, so a
    // scale of 2 / 0 would spoil the texture coordinates.
    dir.write("punto.obj", "v 0 0 0\nv 0 0 0\nf 1 2 2\n");
    MDLmodelPtr punto = read("punto.obj");
    EXPECT_FLOAT_EQ(mdlUnitize(punto.get()), 1.0f);
    mdlLinearTexture(punto.get());
    for (unsigned i = 0; i < (punto->numtexcoords + 1) * 2; ++i)
        EXPECT_FALSE(std::isnan(punto->texcoords[i]));
}

TEST_F(MdlOps, ScaleReverseAndTextures) {
    mdlScale(model.get(), 2.0f);
    EXPECT_FLOAT_EQ(model->vertices[3 * 2], 2.0f);
    // A copy and not a reference, because reversing changes the triangle in place.
    const MDLtriangle before = model->triangles[0];
    mdlFacetNormals(model.get());
    float fz = model->facetnorms[3 + 2];
    mdlReverseWinding(model.get());
    // Reversing swaps corners 0 and 2 in the vertex and texture lists alike, so each vertex keeps
    // its own texture coordinate.
    EXPECT_EQ(model->triangles[0].vindices[0], before.vindices[2]);
    EXPECT_EQ(model->triangles[0].tindices[2], before.tindices[0]);
    // The facet normals already stored are negated too, so they still fit the new winding without
    // being computed again.
    EXPECT_FLOAT_EQ(model->facetnorms[3 + 2], -fz);

    mdlLinearTexture(model.get());
    // Linear mapping makes one coordinate per vertex and lets each corner use its vertex number as
    // texture number.
    EXPECT_EQ(model->numtexcoords, model->numvertices);
    EXPECT_EQ(model->triangles[5].tindices[1], model->triangles[5].vindices[1]);
    EXPECT_FLOAT_EQ(model->texcoords[2 * 2], 1.5f); // (x * 2 / 2 + 1) / 2 for x = 2

    // Sphere mapping takes one coordinate from each vertex normal, so these must be built first.
    mdlVertexNormals(model.get(), 90.0f);
    mdlSpheremapTexture(model.get());
    EXPECT_EQ(model->numtexcoords, model->numnormals);
    // Starts at 2 to pass over the unused slot 0, which holds no mapped coordinate.
    for (unsigned i = 2; i < (model->numtexcoords + 1) * 2; ++i) {
        EXPECT_GE(model->texcoords[i], 0.0f);
        EXPECT_LE(model->texcoords[i], 1.0f);
    }
}

TEST_F(MdlOps, WriteFailuresEndTheProgram) {
    // The writer ends the process when it fails, so it runs in a child; otherwise the whole test
    // program would stop here.
    mdltest::ChildResult r =
        mdltest::runInChild([&] { mdlWriteOBJ(model.get(), "/nonexistent-folder/x.obj", MDL_NONE); });
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.err, "mdlWriteOBJ() failed: can't open file \"/nonexistent-folder/x.obj\" to write.\n");

    // A device that takes nothing: the lost data is reported, not ignored.
    r = mdltest::runInChild([&] { mdlWriteOBJ(model.get(), "/dev/full", MDL_NONE); });
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.err, "mdlWriteOBJ() failed: error while writing \"/dev/full\".\n");
}

} // namespace
