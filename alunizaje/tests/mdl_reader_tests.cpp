// The reader table run with alunizaje's own dialect (the default options).
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>

#include "mdl.h"
#include "mdl_reader_cases.h"
#include "mdl_test_support.h"

namespace {

class MdlReader : public ::testing::TestWithParam<MdlReaderCase> {};

TEST_P(MdlReader, ReadsOrRefuses) {
    mdltest::runReaderCase(GetParam(), MDLreadOptions{});
}

INSTANTIATE_TEST_SUITE_P(Table, MdlReader, ::testing::ValuesIn(mdlReaderCases(MDLreadOptions{})),
                         [](const ::testing::TestParamInfo<MdlReaderCase>& info) { return info.param.name; });

// A file with no folder in its path finds its library in the working folder.
TEST(MdlReaderPaths, LibraryInTheWorkingFolder) {
    mdltest::ScratchDir dir;
    dir.write("m.obj", "mtllib m.mtl\nv 0 0 0\nusemtl a\n");
    dir.write("m.mtl", "newmtl a\n");
    char old[4096];
    ASSERT_NE(getcwd(old, sizeof old), nullptr);
    ASSERT_EQ(chdir(dir.path().c_str()), 0);
    MDLmodelPtr m(mdlReadOBJ("m.obj"));
    ASSERT_EQ(chdir(old), 0);
    EXPECT_STREQ(m->pathname, "m.obj");
    EXPECT_EQ(m->nummaterials, 2u);
}

// A file naming its library thousands of times reads it once, not once a
// line: 4000 lines on a library of 400 KB would otherwise parse 1.6 GB of
// text. The same file named by another path counts as the same library.
TEST(MdlReaderPaths, ALibraryNamedOnEveryLineIsReadOnce) {
    mdltest::ScratchDir dir;
    std::string library;
    for (int k = 0; k < 20000; ++k)
        library += "Kd 0.1 0.2 0.3\n";
    library += "newmtl a\n";
    dir.write("m.mtl", library);
    std::string model = "v 0 0 0\n";
    for (int k = 0; k < 4000; ++k)
        model += k % 2 ? "mtllib m.mtl\n" : "mtllib ./m.mtl\n";
    model += "usemtl a\n";
    dir.write("m.obj", model);
    const auto start = std::chrono::steady_clock::now();
    MDLmodelPtr m(mdlReadOBJ(dir.file("m.obj").c_str()));
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->nummaterials, 2u);
    EXPECT_LT(seconds, 2.0);
}

TEST(MdlReaderPaths, DirName) {
    EXPECT_EQ(mdlDirName("a/b/c.obj"), "a/b/");
    EXPECT_EQ(mdlDirName("/c.obj"), "/");
    EXPECT_EQ(mdlDirName("c.obj"), "");
    EXPECT_EQ(mdlDirName("a\\b.obj"), "") << "only '/' separates";
}

TEST(MdlReaderLookups, FindMaterialReportsAMissingName) {
    mdltest::ScratchDir dir;
    dir.write("m.obj", "mtllib m.mtl\nv 0 0 0\n");
    dir.write("m.mtl", "newmtl a\nnewmtl b\nnewmtl a\n");
    MDLmodelPtr m(mdlReadOBJ(dir.file("m.obj").c_str()));
    EXPECT_EQ(mdlFindMaterial(m.get(), "a"), 1u);
    EXPECT_EQ(mdlFindMaterial(m.get(), "b"), 2u);
    testing::internal::CaptureStdout();
    EXPECT_EQ(mdlFindMaterial(m.get(), "c"), 0u);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "mdlFindMaterial():  can't find material \"c\".\n");
    MDLreadOptions quiet;
    quiet.silentMissingMaterial = true;
    testing::internal::CaptureStdout();
    EXPECT_EQ(mdlFindMaterial(m.get(), "c", quiet), 0u);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
}

TEST(MdlReaderLookups, AddGroupReturnsTheExistingOne) {
    mdltest::ScratchDir dir;
    dir.write("m.obj", "g a\n");
    MDLmodelPtr m(mdlReadOBJ(dir.file("m.obj").c_str()));
    EXPECT_EQ(m->numgroups, 2u);
    MDLgroup* a = mdlFindGroup(m.get(), " a");
    EXPECT_EQ(mdlAddGroup(m.get(), " a"), a);
    MDLgroup* b = mdlAddGroup(m.get(), "b");
    EXPECT_EQ(m->groups, b);
    EXPECT_EQ(m->numgroups, 3u);
    EXPECT_EQ(mdlFindGroup(m.get(), "B"), nullptr);
}

// Damaged files: cut short anywhere, or filled with bytes that are no text,
// they are read or refused, never overrun (this runs under AddressSanitizer).
TEST(MdlReaderDamage, TruncatedAndGarbledFilesAreSafe) {
    std::string good = "mtllib m.mtl\n# modelo\nv 0 0 0\nv 1 0 0\nv 1 1 0\nv 0 1 0\nvt 0 0\nvt 1 0\nvt 1 1\n"
                       "vn 0 0 1\ng casco\nusemtl a\nf 1/1/1 2/2/1 3/3/1\nf 1/1/1 3/3/1 4/2/1\n";
    mdltest::ScratchDir dir;
    dir.write("m.mtl", "newmtl a\nKd 1 0 0\nNs 100\n");
    MDLreadOptions options;
    options.silentMissingMaterial = true;
    for (size_t cut = 0; cut <= good.size(); cut += 3) {
        dir.write("m.obj", good.substr(0, cut));
        MDLreadError e;
        MDLmodel* m = mdlTryReadOBJ(dir.file("m.obj").c_str(), options, &e);
        if (m) {
            unsigned total = 0;
            for (MDLgroup* g = m->groups; g; g = g->next)
                total += g->numtriangles;
            EXPECT_EQ(total, m->numtriangles);
        }
        mdlDelete(m);
    }
    unsigned seed = 12345;
    for (int round = 0; round < 200; ++round) {
        std::string bad = good;
        for (int k = 0; k < 12; ++k) {
            seed = seed * 1103515245u + 12345u;
            size_t at = (seed >> 8) % bad.size();
            seed = seed * 1103515245u + 12345u;
            bad[at] = static_cast<char>(seed >> 16);
        }
        dir.write("m.obj", bad);
        MDLreadError e;
        mdlDelete(mdlTryReadOBJ(dir.file("m.obj").c_str(), options, &e));
    }
}

} // namespace
