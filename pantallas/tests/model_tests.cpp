// The OBJ/MTL reader in this game's dialect, the checks made before a model
// is drawn, and the break-up drawing's stride.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "ModelDrawing.h"
#include "fixtures.h"

using fixtures::ScratchDir;

namespace {

// The first Ns stands before any newmtl, so it belongs to the default material. The second
// material sets no colours of its own, which lets the cases see the defaults.
const char* const kMtl =
    "# materials\n"
    "Ns 0.5\n"
    "newmtl hull\n"
    "Ka 0.1 0.2 0.3\n"
    "Kd 0.4 0.5 0.6\n"
    "map_Kd hull.png\n"
    "Ks 0.7 0.8 0.9\n"
    "Ns 500\n"
    "newmtl glass\n"
    "map_Ka glass.png\n"
    "Ns 1000\n";

// The text ends in a newline so that a case can append its own faces. There are more texture
// coordinates and normals than vertices, so a face can use a different number for each kind.
const char* const kTetra =
    "mtllib craft.mtl\n"
    "v 0 0 0\nv 1 0 0\nv 0 1 0\nv 0 0 1\nv 2 2 2\n"
    "vt 0 0\nvt 1 0\nvt 0 1\nvt 1 1\nvt 0.5 0.5\nvt 0.2 0.2\n"
    "vn 0 0 -1\nvn 0 -1 0\nvn -1 0 0\nvn 1 1 1\nvn 0 1 0\nvn 1 0 0\nvn 0 0 1\nvn 1 1 0\nvn 0 1 1\n";

// One file pair and what must hold after reading it. The check gets a model that is known not to
// be null.
struct Case {
    const char* name;
    std::string obj;
    std::string mtl; // written as craft.mtl when not empty
    std::function<void(const MDLmodel&)> check;
};

std::vector<Case> cases()
{
    const std::string base = kTetra;
    return {
        {"shininess is scaled by 128 as it is", base + "f 1//1 2//2 3//3\n", kMtl, [](const MDLmodel& m) {
             ASSERT_EQ(3u, m.nummaterials);
             EXPECT_STREQ("default", m.materials[0].name);
             // 0.5 * 128 = 64 and 500 * 128 = 64000: the value is not divided by 1000 first.
             EXPECT_FLOAT_EQ(64.0f, m.materials[0].shininess);
             EXPECT_STREQ("hull", m.materials[1].name);
             EXPECT_FLOAT_EQ(64000.0f, m.materials[1].shininess);
             EXPECT_FLOAT_EQ(128000.0f, m.materials[2].shininess);
         }},
        {"map statements leave the materials alone", base + "f 1//1 2//2 3//3\n", kMtl, [](const MDLmodel& m) {
             const MDLmaterial& hull = m.materials[1];
             EXPECT_FLOAT_EQ(0.1f, hull.ambient[0]);
             EXPECT_FLOAT_EQ(0.6f, hull.diffuse[2]);
             EXPECT_FLOAT_EQ(0.9f, hull.specular[2]);
             // Kd gives three numbers, so the fourth component keeps its 1.
             EXPECT_FLOAT_EQ(1.0f, hull.diffuse[3]);
             const MDLmaterial& glass = m.materials[2];
             EXPECT_FLOAT_EQ(0.2f, glass.ambient[0]); // the default colours
             EXPECT_FLOAT_EQ(0.8f, glass.diffuse[0]);
         }},
        {"no library: no materials", "v 0 0 0\nv 1 0 0\nv 0 1 0\nvn 0 0 1\nusemtl nowhere\nf 1//1 2//1 3//1\n", "",
         [](const MDLmodel& m) {
             EXPECT_EQ(nullptr, m.materials);
             EXPECT_EQ(0u, m.nummaterials);
             // The group still holds 0 although there is no material array, so code must check the
             // count before using this number as an index.
             EXPECT_EQ(0u, m.groups->material);
         }},
        {"a library without newmtl", base + "f 1//1 2//2 3//3\n", "Kd 0.1 0.2 0.3\n", [](const MDLmodel& m) {
             ASSERT_EQ(1u, m.nummaterials);
             EXPECT_STREQ("default", m.materials[0].name);
             EXPECT_FLOAT_EQ(0.2f, m.materials[0].diffuse[1]);
             // No Ns was read, so this is the default value, which is not multiplied by 128.
             EXPECT_FLOAT_EQ(65.0f, m.materials[0].shininess);
         }},
        {"five references make a fan of three", base + "f 1//1 2//2 3//3 4//4 5//5\n", kMtl, [](const MDLmodel& m) {
             // n references give n - 2 triangles, all sharing the first corner.
             ASSERT_EQ(3u, m.numtriangles);
             const unsigned want[3][3] = {{1, 2, 3}, {1, 3, 4}, {1, 4, 5}};
             for (int t = 0; t < 3; ++t)
                 for (int k = 0; k < 3; ++k) {
                     EXPECT_EQ(want[t][k], m.triangles[t].vindices[k]);
                     EXPECT_EQ(want[t][k], m.triangles[t].nindices[k]);
                 }
         }},
        {"v/t/n keeps every number", base + "f 1/4/7 2/5/8 3/6/9\n", kMtl, [](const MDLmodel& m) {
             ASSERT_EQ(1u, m.numtriangles);
             const MDLtriangle& t = m.triangles[0];
             EXPECT_EQ(1u, t.vindices[0]);
             EXPECT_EQ(5u, t.tindices[1]);
             EXPECT_EQ(9u, t.nindices[2]);
         }},
        {"two references make one triangle", base + "f 1//1 2//2\n", kMtl, [](const MDLmodel& m) {
             ASSERT_EQ(1u, m.numtriangles);
             // The missing third corner repeats the second, giving corners 1, 2, 2: a triangle
             // without area, not a refusal.
             EXPECT_EQ(2u, m.triangles[0].vindices[2]);
         }},
        {"groups newest first, with the blank", base + "g a\nf 1//1 2//2 3//3\ng b\nf 1//1 3//3 4//4\ng a\nusemtl glass\nf 2//2 3//3 4//4\n",
         kMtl, [](const MDLmodel& m) {
             EXPECT_EQ(3u, m.numgroups);
             ASSERT_NE(nullptr, m.groups);
             // The name keeps the blank that follows the g keyword, so a lookup by name has to
             // include it.
             EXPECT_STREQ(" b", m.groups->name);
             EXPECT_STREQ(" a", m.groups->next->name);
             EXPECT_STREQ("default", m.groups->next->next->name);
             // Naming a group again reopens it: both faces are counted in the one group, and it
             // keeps its place behind the newer one.
             EXPECT_EQ(2u, m.groups->next->numtriangles);
             EXPECT_EQ(2u, m.groups->next->material);
         }},
        {"an unknown material is material 0", base + "usemtl nothing\nf 1//1 2//2 3//3\n", kMtl, [](const MDLmodel& m) {
             // Material 0 is the default one, so an unknown name falls back and does not stop the
             // read.
             EXPECT_EQ(0u, m.groups->material);
         }},
    };
}

class PantallasDialect : public ::testing::TestWithParam<Case> {};

} // namespace

TEST_P(PantallasDialect, Reads)
{
    const Case& c = GetParam();
    ScratchDir dir("mdl");
    fixtures::writeFile(dir.file("craft.obj"), c.obj);
    if (!c.mtl.empty())
        fixtures::writeFile(dir.file("craft.mtl"), c.mtl);
    MDLreadError error;
    // The capture wraps the read alone and is collected before any assertion can leave the test,
    // since googletest allows one stdout capture at a time.
    testing::internal::CaptureStdout();
    ModelPtr model(mdlTryReadOBJ(dir.file("craft.obj").c_str(), pantallasReadOptions(), &error));
    const std::string printed = testing::internal::GetCapturedStdout();
    ASSERT_NE(nullptr, model) << error.message;
    EXPECT_EQ("", printed); // this dialect reads silently
    c.check(*model);
}

INSTANTIATE_TEST_SUITE_P(Files, PantallasDialect, ::testing::ValuesIn(cases()), [](const auto& info) {
    std::string n = info.param.name;
    // Test names may not hold spaces or punctuation, so "v/t/n keeps every number" becomes
    // v_t_n_keeps_every_number. The names must stay distinct after this replacement.
    for (char& ch : n)
        if (!isalnum(static_cast<unsigned char>(ch)))
            ch = '_';
    return n;
});

TEST(PantallasDialectFailures, RefusalsAndTheirMessages)
{
    ScratchDir dir("mdl-fail");
    fixtures::writeFile(dir.file("vp.obj"), "v 0 0 0\nvp 1 2 3\n");
    fixtures::writeFile(dir.file("nomtl.obj"), "mtllib missing.mtl\nv 0 0 0\n");
    // The same error object goes through all three calls, so the reader has to overwrite what the
    // previous failure left.
    MDLreadError error;
    EXPECT_EQ(nullptr, mdlTryReadOBJ(dir.file("vp.obj").c_str(), pantallasReadOptions(), &error));
    EXPECT_TRUE(error.silent); // an unknown v keyword ends the program without a word

    EXPECT_EQ(nullptr, mdlTryReadOBJ(dir.file("none.obj").c_str(), pantallasReadOptions(), &error));
    // The flag was true after the first refusal, so this also shows that it is reset.
    EXPECT_FALSE(error.silent);
    EXPECT_EQ("mdlReadOBJ() failed: can't open data file \"" + dir.file("none.obj") + "\".", error.message);

    EXPECT_EQ(nullptr, mdlTryReadOBJ(dir.file("nomtl.obj").c_str(), pantallasReadOptions(), &error));
    EXPECT_NE(std::string::npos, error.message.find("can't open material file"));
}

TEST(ModelChecks, ModelsThatCannotBeDrawnAreRefusedAtLoad)
{
    ScratchDir dir("mdl-check");
    struct Check { const char* name; std::string obj; const char* problem; };
    // An empty problem marks a model that can be drawn. In mixed.obj the first face is fine, so
    // the check has to look at every face; far.obj names normal 30 where there are 9.
    const Check checks[] = {
        {"good.obj", std::string(kTetra) + "f 1//1 2//2 3//3\n", ""},
        {"plain.obj", "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n", "the model has no vertex normals"},
        {"mixed.obj", std::string(kTetra) + "f 1//1 2//2 3//3\nf 1 2 3\n", "a face has no vertex normal"},
        {"far.obj", std::string(kTetra) + "f 1//1 2//2 3//30\n", "a face has no vertex normal"},
        {"empty.obj", "# nothing\n", "the model has no vertices"},
    };
    for (const Check& c : checks) {
        fixtures::writeFile(dir.file(c.name), c.obj);
        fixtures::writeFile(dir.file("craft.mtl"), kMtl);
        MDLreadError error;
        ModelPtr model(mdlTryReadOBJ(dir.file(c.name).c_str(), pantallasReadOptions(), &error));
        if (!model) { // the reader itself may refuse out-of-range numbers
            EXPECT_STREQ("far.obj", c.name) << error.message;
            continue;
        }
        EXPECT_EQ(c.problem, modelProblem(*model)) << c.name;
        // Tests for a non-empty text: a model with a problem must also be refused by loadModel,
        // with that problem in the exception's message.
        if (*c.problem) {
            try {
                loadModel(dir.file(c.name));
                ADD_FAILURE() << c.name << " was loaded";
            } catch (const std::runtime_error& e) {
                EXPECT_NE(std::string::npos, std::string(e.what()).find(c.problem)) << e.what();
            }
        }
    }
    // A triangle number beyond the model is caught too.
    fixtures::writeFile(dir.file("good.obj"), std::string(kTetra) + "f 1//1 2//2 3//3\n");
    ModelPtr model = loadModel(dir.file("good.obj"));
    // Only five vertices exist. The damage is done after loading, because a file with such a
    // number might already be refused by the reader.
    model->triangles[0].vindices[1] = 99;
    EXPECT_EQ("a face names a vertex that does not exist", modelProblem(*model));
    // The valid number goes back first, so that the next check can fail for the group's fault
    // alone.
    model->triangles[0].vindices[1] = 2;
    MDLgroup* g = model->groups;
    // Groups may be empty, so this finds one that has a first entry to overwrite.
    while (g && g->numtriangles == 0)
        g = g->next;
    ASSERT_NE(nullptr, g);
    // Triangle numbers in a group count from 0, unlike the vertex numbers, and this model has one
    // triangle, so 0 is the sole valid entry.
    g->triangles[0] = 5;
    EXPECT_EQ("a group names a triangle that does not exist", modelProblem(*model));
    g->triangles[0] = 0;
}
