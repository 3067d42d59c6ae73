// The OBJ/MTL reader's cases as one table of fixture files with what each
// must read to, or the message and exit code it must end with.
//
// The table takes the reader's dialect (MDLreadOptions), so a program that
// builds the reader with other options runs the same table:
//
//     for (const MdlReaderCase& c : mdlReaderCases(options)) ...
//
// and runs each with mdltest::runReaderCase(c, options) below.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "mdl.h"
#include "mdl_test_support.h"

// Builds a list of small test inputs and runs them one at a time against the model reader. The
// list is filled from the dialect, whose flags decide the shininess values and messages each case
// expects, so the same options must be given when a case is built and when it is run. Running a
// case writes its files to a scratch folder and reads one of them. The model and the captured
// output then go to the case's check. A file to be refused is read twice instead, once in this
// process and once in a child.
struct MdlFile {
    std::string path; // relative to the case's folder
    std::string text;
};

struct MdlReaderCase {
    // Becomes part of the test's name in the parameterised suite, so it must be unique and hold
    // only letters, digits and underscores.
    std::string name;
    std::vector<MdlFile> files;
    // May also name a folder, or a path that is not in `files`, as the refused cases do.
    std::string read = "m.obj"; // the file given to the reader
    // A file that reads: checks the model and what the reader printed on
    // standard output.
    std::function<void(MDLmodel& m, const std::string& out)> check;
    // A file that must be refused: exit code 1 and `message` (a part of the
    // line) on standard output (`onStdout`) or standard error; an empty
    // message means nothing may be printed at all.
    bool fatal = false;
    // Compared with a search, so it can stop before a path that changes from run to run. When it
    // is empty, `onStdout` is not looked at.
    std::string message;
    bool onStdout = false;
};

namespace mdlcases {

// Follows the `next` links from the head, so the names come in list order, which is not the order
// of the g lines.
inline std::vector<std::string> groupNames(const MDLmodel& m) {
    std::vector<std::string> names;
    for (MDLgroup* g = m.groups; g; g = g->next)
        names.push_back(g->name);
    return names;
}

// Gives null for an unknown name. A name from a g line keeps the blank after the g, so "g casco"
// is looked up as " casco".
inline MDLgroup* group(MDLmodel& m, const char* name) { return mdlFindGroup(&m, name); }

// Triangle t's corners as "v/t/n v/t/n v/t/n".
inline std::string corners(const MDLmodel& m, unsigned t) {
    // `t` counts from 0, while the numbers in the result count from 1 as in the file, with 0 for a
    // part the face left out. Nothing checks `t`, so the cases assert the triangle count first.
    const MDLtriangle& tr = m.triangles[t];
    std::string s;
    for (int k = 0; k < 3; ++k) {
        if (k)
            s += ' ';
        s += std::to_string(tr.vindices[k]) + "/" + std::to_string(tr.tindices[k]) + "/" +
             std::to_string(tr.nindices[k]);
    }
    return s;
}

// `k` counts from 1 like the file's own numbers. Slot 0 holds no vertex from the file, so vertex 3
// starts at float 9.
inline const float* vertex(const MDLmodel& m, unsigned k) { return &m.vertices[3 * k]; }

// The shininess a statement "Ns value" gives in this dialect.
inline float shininessOf(float value, const MDLreadOptions& o) {
    // With scaling, 1000 is the top of the file's range and becomes 128. In the raw dialect 1
    // already gives 128.
    float v = value;
    if (!o.rawShininess)
        v /= 1000.0f;
    v *= 128.0f;
    return v;
}

// Gives the complete line with its newline, because the cases compare it with everything that was
// printed.
inline std::string missingMaterial(const char* name, const MDLreadOptions& o) {
    if (o.silentMissingMaterial)
        return "";
    return std::string("mdlFindMaterial():  can't find material \"") + name + "\".\n";
}

// The fifth vertex makes a five-corner face possible and 6 the first number out of range. Each
// line ends in a newline, so a case can append statements directly. It is a plain pointer, hence
// the std::string around it wherever a literal is added.
const char* const kSquare =
    "v 0 0 0\n"
    "v 1 0 0\n"
    "v 1 1 0\n"
    "v 0 1 0\n"
    "v 0.5 2 0\n";

// A file's text that stands for a file larger than any library may be: the
// case runner makes it as a sparse file of 65 MB.
inline const std::string kHugeFile = "\x01(a sparse file of 65 MB)";

} // namespace mdlcases

// The checks run after this function has returned, so those that need the dialect capture `o` by
// value. A reference would dangle when the caller passed a temporary.
inline std::vector<MdlReaderCase> mdlReaderCases(const MDLreadOptions& o) {
    using namespace mdlcases;
    std::vector<MdlReaderCase> cases;
    auto add = [&](MdlReaderCase c) { cases.push_back(std::move(c)); };

    // ---------------------------------------------------------- files that read
    {
        MdlReaderCase c;
        c.name = "NoMaterialLibrary";
        c.files = {{"m.obj", std::string(kSquare) + "usemtl rojo\nf 1 2 3\n"}};
        c.check = [o](MDLmodel& m, const std::string& out) {
            EXPECT_EQ(m.materials, nullptr);
            EXPECT_EQ(m.nummaterials, 0u);
            EXPECT_EQ(m.mtllibname, nullptr);
            // Equality on the whole output means the warning must appear exactly once.
            EXPECT_EQ(out, missingMaterial("rojo", o));
            EXPECT_EQ(group(m, "default")->material, 0u);
        };
        add(c);
    }
    {
        MdlReaderCase c;
        c.name = "LibraryWithoutNewmtl";
        c.files = {{"m.obj", std::string("mtllib m.mtl\n") + kSquare + "f 1 2 3\n"},
                   {"m.mtl", "# only the default material\nKd 0.1 0.2 0.3\nKa 0.4 0.5 0.6\nKs 0.7 0.8 0.9\nNs 500\n"}};
        c.check = [o](MDLmodel& m, const std::string&) {
            // The default material is number 0 and is counted, so a library with n newmtl lines
            // gives n + 1. The assertion also leaves the check before a missing entry could be
            // indexed.
            ASSERT_EQ(m.nummaterials, 1u);
            ASSERT_NE(m.materials, nullptr);
            const MDLmaterial& d = m.materials[0];
            EXPECT_STREQ(d.name, "default");
            EXPECT_FLOAT_EQ(d.diffuse[0], 0.1f);
            EXPECT_FLOAT_EQ(d.diffuse[2], 0.3f);
            // Kd gives three numbers; the fourth component keeps its default of 1.
            EXPECT_FLOAT_EQ(d.diffuse[3], 1.0f);
            EXPECT_FLOAT_EQ(d.ambient[1], 0.5f);
            EXPECT_FLOAT_EQ(d.specular[2], 0.9f);
            EXPECT_FLOAT_EQ(d.shininess, shininessOf(500, o));
            EXPECT_STREQ(m.mtllibname, "m.mtl");
        };
        add(c);
    }
    {
        // Each mtllib replaces the materials; the last one named holds, even
        // when it was read before.
        MdlReaderCase c;
        c.name = "LibraryNamedAgainAfterAnother";
        c.files = {{"m.obj", std::string("mtllib a.mtl\nmtllib b.mtl\nmtllib a.mtl\n") + kSquare + "f 1 2 3\n"},
                   {"a.mtl", "newmtl uno\nnewmtl dos\n"},
                   {"b.mtl", "newmtl tres\n"}};
        c.check = [](MDLmodel& m, const std::string&) {
            // The default plus the two of a.mtl. Staying with b.mtl would give 2, and collecting
            // all the libraries would give more than 3.
            ASSERT_EQ(m.nummaterials, 3u);
            EXPECT_STREQ(m.materials[1].name, "uno");
            EXPECT_STREQ(m.materials[2].name, "dos");
            EXPECT_STREQ(m.mtllibname, "a.mtl");
        };
        add(c);
    }
    {
        MdlReaderCase c;
        c.name = "ShininessScaling";
        c.files = {{"m.obj", std::string("mtllib m.mtl\n") + kSquare + "f 1 2 3\n"},
                   {"m.mtl", "newmtl medio\nNs 500\nnewmtl lleno\nNs 1000\nnewmtl cero\nNs 0\nnewmtl bajo\nNs 0.5\n"}};
        c.check = [o](MDLmodel& m, const std::string&) {
            ASSERT_EQ(m.nummaterials, 5u);
            EXPECT_FLOAT_EQ(m.materials[1].shininess, shininessOf(500, o));
            EXPECT_FLOAT_EQ(m.materials[2].shininess, shininessOf(1000, o));
            EXPECT_FLOAT_EQ(m.materials[3].shininess, 0.0f);
            EXPECT_FLOAT_EQ(m.materials[4].shininess, shininessOf(0.5f, o));
            // Fixed numbers, so that a mistake in shininessOf cannot hide the same mistake in the
            // reader: 500 / 1000 * 128 = 64 when scaled, and raw 0.5 * 128 = 64 and 500 * 128 =
            // 64000.
            if (!o.rawShininess) {
                EXPECT_FLOAT_EQ(m.materials[1].shininess, 64.0f);
                EXPECT_FLOAT_EQ(m.materials[2].shininess, 128.0f);
            } else {
                EXPECT_FLOAT_EQ(m.materials[4].shininess, 64.0f);
                EXPECT_FLOAT_EQ(m.materials[1].shininess, 64000.0f);
            }
        };
        add(c);
    }
    {
        MdlReaderCase c;
        c.name = "MaterialDefaults";
        c.files = {{"m.obj", std::string("mtllib m.mtl\n") + kSquare + "usemtl vacio\nf 1 2 3\n"},
                   {"m.mtl", "newmtl vacio\nillum 2\nd 1.0\nKe 1 1 1\n"}};
        c.check = [](MDLmodel& m, const std::string& out) {
            ASSERT_EQ(m.nummaterials, 2u);
            // Number 0 is the built-in material and number 1 the one from the library; both must
            // start with the same values.
            for (unsigned i = 0; i < 2; ++i) {
                const MDLmaterial& mt = m.materials[i];
                // Expected in both dialects: the default is not put through the scaling that an Ns
                // value gets.
                EXPECT_FLOAT_EQ(mt.shininess, 65.0f);
                const float d[4] = {0.8f, 0.8f, 0.8f, 1.0f}, a[4] = {0.2f, 0.2f, 0.2f, 1.0f},
                            s[4] = {0.0f, 0.0f, 0.0f, 1.0f};
                for (int k = 0; k < 4; ++k) {
                    EXPECT_FLOAT_EQ(mt.diffuse[k], d[k]);
                    EXPECT_FLOAT_EQ(mt.ambient[k], a[k]);
                    EXPECT_FLOAT_EQ(mt.specular[k], s[k]);
                }
            }
            EXPECT_STREQ(m.materials[1].name, "vacio");
            EXPECT_EQ(group(m, "default")->material, 1u);
            EXPECT_EQ(out, "");
        };
        add(c);
    }
    {
        MdlReaderCase c;
        c.name = "MapStatementsChangeNothing";
        c.files = {{"m.obj", std::string("mtllib m.mtl\n") + kSquare + "usemtl piel\nf 1 2 3\n"},
                   {"m.mtl", "newmtl piel\nmap_Kd textura con espacios.png\nKd 0.5 0.25 0.125\nmap_Bump -bm 1 relieve.png\n"
                             "map_Kd " + std::string(300, 'x') + ".png\nNs 250\n"}};
        c.check = [o](MDLmodel& m, const std::string&) {
            ASSERT_EQ(m.nummaterials, 2u);
            // Kd stands between map lines and Ns follows the one with 300 letters, so both values
            // are right only if each map line is skipped to its end.
            EXPECT_FLOAT_EQ(m.materials[1].diffuse[1], 0.25f);
            EXPECT_FLOAT_EQ(m.materials[1].shininess, shininessOf(250, o));
        };
        add(c);
    }
    {
        MdlReaderCase c;
        c.name = "FaceFan";
        c.files = {{"m.obj", std::string(kSquare) + "f 1 2 3 4 5\n"}};
        c.check = [](MDLmodel& m, const std::string&) {
            // A face with n corners gives n - 2 triangles, here 5 - 2 = 3, all sharing the first
            // corner.
            ASSERT_EQ(m.numtriangles, 3u);
            EXPECT_EQ(corners(m, 0), "1/0/0 2/0/0 3/0/0");
            EXPECT_EQ(corners(m, 1), "1/0/0 3/0/0 4/0/0");
            EXPECT_EQ(corners(m, 2), "1/0/0 4/0/0 5/0/0");
            EXPECT_EQ(group(m, "default")->numtriangles, 3u);
        };
        add(c);
    }
    {
        MdlReaderCase c;
        c.name = "VertexTextureNormal";
        std::string obj = kSquare;
        for (int i = 0; i < 6; ++i)
            obj += "vt 0." + std::to_string(i) + " 0.5\n";
        for (int i = 0; i < 9; ++i)
            obj += "vn 0 0 1\n";
        // The three kinds use separate ranges, 1 to 3, 4 to 6 and 7 to 9, so a mixed-up kind shows
        // in the corners. That is why six vt and nine vn lines are needed.
        obj += "f 1/4/7 2/5/8 3/6/9\n";
        c.files = {{"m.obj", obj}};
        c.check = [](MDLmodel& m, const std::string&) {
            ASSERT_EQ(m.numtriangles, 1u);
            EXPECT_EQ(corners(m, 0), "1/4/7 2/5/8 3/6/9");
            EXPECT_EQ(m.numtexcoords, 6u);
            EXPECT_EQ(m.numnormals, 9u);
            // Two floats per entry and numbering from 1: entry 4 is the line written with i = 3,
            // hence 0.3.
            EXPECT_FLOAT_EQ(m.texcoords[2 * 4], 0.3f);
        };
        add(c);
    }
    {
        MdlReaderCase c;
        c.name = "VertexNormal";
        c.files = {{"m.obj", std::string(kSquare) + "vn 1 0 0\nvn 0 1 0\nvn 0 0 1\nvn 1 1 0\nvn 0 1 1\nvn 1 0 1\n"
                                                    "f 1//4 2//5 3//6\n"}};
        c.check = [](MDLmodel& m, const std::string&) {
            ASSERT_EQ(m.numtriangles, 1u);
            // The empty place between the slashes reads as 0, which here means no texture
            // coordinate and is not an error.
            EXPECT_EQ(corners(m, 0), "1/0/4 2/0/5 3/0/6");
            // With no vt lines there is no array at all, unlike `vertices`, which exists even for
            // an empty file.
            EXPECT_EQ(m.texcoords, nullptr);
        };
        add(c);
    }
    {
        MdlReaderCase c;
        c.name = "VertexTexture";
        c.files = {{"m.obj", std::string(kSquare) + "vt 0 0\nvt 1 0\nvt 1 1\nvt 0 1\nf 1/1 2/2 3/3 4/4\n"}};
        c.check = [](MDLmodel& m, const std::string&) {
            ASSERT_EQ(m.numtriangles, 2u);
            EXPECT_EQ(corners(m, 0), "1/1/0 2/2/0 3/3/0");
            EXPECT_EQ(corners(m, 1), "1/1/0 3/3/0 4/4/0");
            EXPECT_EQ(m.normals, nullptr);
        };
        add(c);
    }
    {
        MdlReaderCase c;
        c.name = "TwoReferencesMakeOneTriangle";
        c.files = {{"m.obj", std::string(kSquare) + "f 1 2\nf 3 4 5 junk 1\n"}};
        c.check = [](MDLmodel& m, const std::string&) {
            ASSERT_EQ(m.numtriangles, 2u);
            // The missing third corner repeats the second, which gives a triangle without area
            // instead of a refusal.
            EXPECT_EQ(corners(m, 0), "1/0/0 2/0/0 2/0/0");
            EXPECT_EQ(corners(m, 1), "3/0/0 4/0/0 5/0/0"); // the fan stops at a word that is no number
        };
        add(c);
    }
    {
        MdlReaderCase c;
        c.name = "GroupsNewestFirst";
        c.files = {{"m.obj", std::string(kSquare) + "g a\nf 1 2 3\ng b\nf 2 3 4\nf 3 4 5\n"}};
        c.check = [](MDLmodel& m, const std::string&) {
            // New groups go to the front and the name keeps its leading blank. "default" exists
            // before any g line, so it comes last and stays in the list even without triangles.
            EXPECT_EQ(groupNames(m), (std::vector<std::string>{" b", " a", "default"}));
            EXPECT_EQ(m.numgroups, 3u);
            EXPECT_EQ(group(m, " a")->numtriangles, 1u);
            EXPECT_EQ(group(m, " b")->numtriangles, 2u);
            EXPECT_EQ(group(m, "default")->numtriangles, 0u);
            // A group stores positions in the model's triangle array, counted from 0. Group a
            // holds triangle 0 and b holds 1 and 2, so b's second entry is 2.
            EXPECT_EQ(group(m, " b")->triangles[1], 2u);
        };
        add(c);
    }
    {
        MdlReaderCase c;
        c.name = "RepeatedGroupCollectsAndTakesLastMaterial";
        c.files = {{"m.obj", std::string("mtllib m.mtl\n") + kSquare +
                                 "g casco\nusemtl rojo\nf 1 2 3\ng patas\nf 2 3 4\ng casco\nusemtl azul\nf 3 4 5\n"},
                   {"m.mtl", "newmtl rojo\nKd 1 0 0\nnewmtl azul\nKd 0 0 1\n"}};
        c.check = [](MDLmodel& m, const std::string&) {
            EXPECT_EQ(m.numgroups, 3u);
            MDLgroup* casco = group(m, " casco");
            ASSERT_NE(casco, nullptr);
            EXPECT_EQ(casco->numtriangles, 2u);
            // The material belongs to the group, not the triangle: the first triangle was read
            // under rojo, yet the whole group ends with azul, number 2.
            EXPECT_EQ(casco->material, 2u);
            EXPECT_EQ(group(m, " patas")->material, 1u); // the material current at its g line
            // Each triangle must be counted in one group only: 2 + 1 + 0 = 3.
            unsigned total = 0;
            for (MDLgroup* g = m.groups; g; g = g->next)
                total += g->numtriangles;
            EXPECT_EQ(total, m.numtriangles);
        };
        add(c);
    }
    {
        MdlReaderCase c;
        c.name = "LibraryBesideTheModel";
        c.files = {{"sub/dir/m.obj", std::string("mtllib m.mtl\n") + kSquare + "usemtl a\nf 1 2 3\n"},
                   {"sub/dir/m.mtl", "newmtl a\nKd 0 1 0\n"}};
        // The library is named without a folder and there is none at the top of the scratch
        // folder, so it is found only by starting from the model's own folder.
        c.read = "sub/dir/m.obj";
        c.check = [](MDLmodel& m, const std::string& out) {
            ASSERT_EQ(m.nummaterials, 2u);
            EXPECT_FLOAT_EQ(m.materials[1].diffuse[1], 1.0f);
            EXPECT_EQ(out, "");
        };
        add(c);
    }
    {
        MdlReaderCase c;
        c.name = "CrlfLines";
        c.files = {{"m.obj", "mtllib m.mtl\r\nv 1 2 3\r\nv 4 5 6\r\nv 7 8 9\r\ng casco\r\nusemtl a\r\nf 1 2 3\r\n"},
                   {"m.mtl", "newmtl a\r\nKd 0.5 0.5 0.5\r\n"}};
        c.check = [](MDLmodel& m, const std::string& out) {
            // A carriage return left on a name would make this lookup fail, and likewise the
            // library's file name and the usemtl match.
            EXPECT_NE(group(m, " casco"), nullptr);
            ASSERT_EQ(m.nummaterials, 2u);
            EXPECT_STREQ(m.materials[1].name, "a");
            EXPECT_EQ(group(m, " casco")->material, 1u);
            EXPECT_FLOAT_EQ(vertex(m, 3)[2], 9.0f);
            EXPECT_EQ(out, "");
        };
        add(c);
    }
    {
        // Lines far longer than any fixed buffer: a comment, a vertex with
        // trailing numbers, a face with many references, a long group name and
        // an MTL line with trailing words. Each line is one statement.
        MdlReaderCase c;
        c.name = "LongLines";
        std::string longName(5000, 'n');
        std::string obj = "# " + std::string(20000, 'c') + "\nmtllib m.mtl\n";
        // Only the first three numbers count, so this line is vertex 1 alone. The 199 lines after
        // it bring the total to 200.
        obj += "v 1 2 3" + std::string(1000, ' ') + "4 5 6 7 8 9 10 11 12\n";
        for (int i = 0; i < 199; ++i)
            obj += "v " + std::to_string(i) + " 0 0\n";
        obj += "f";
        for (int i = 1; i <= 200; ++i)
            obj += " " + std::to_string(i);
        obj += "\ng " + longName + "\nf 1 2 3\n";
        c.files = {{"m.obj", obj}, {"m.mtl", "newmtl a\nKd 0.1 0.2 0.3 y unas palabras de mas " + std::string(500, 'w') + "\n"}};
        // `longName` is local to this block, so the check keeps its own copy.
        c.check = [longName](MDLmodel& m, const std::string&) {
            EXPECT_EQ(m.numvertices, 200u);
            EXPECT_FLOAT_EQ(vertex(m, 1)[2], 3.0f);
            EXPECT_FLOAT_EQ(vertex(m, 2)[0], 0.0f);
            // The face with 200 corners gives 198 triangles and the face after the g line one
            // more.
            EXPECT_EQ(m.numtriangles, 198u + 1u);
            // The last triangle of the fan, at position 197 when counting from 0.
            EXPECT_EQ(corners(m, 197), "1/0/0 199/0/0 200/0/0");
            EXPECT_NE(group(m, (" " + longName).c_str()), nullptr);
            ASSERT_EQ(m.nummaterials, 2u);
            EXPECT_FLOAT_EQ(m.materials[1].diffuse[2], 0.3f);
        };
        add(c);
    }
    {
        MdlReaderCase c;
        c.name = "UnterminatedLastLine";
        c.files = {{"m.obj", std::string(kSquare) + "f 1 2 3\ng ultimo"}};
        c.check = [](MDLmodel& m, const std::string&) {
            EXPECT_NE(group(m, " ultimo"), nullptr) << "the last letter must stay";
        };
        add(c);
    }
    {
        MdlReaderCase c;
        c.name = "EmptyGroupLineAtTheEnd";
        c.files = {{"m.obj", std::string(kSquare) + "f 1 2 3\ng"}};
        c.check = [](MDLmodel& m, const std::string&) {
            // A bare g has no blank after it, so the name is empty and not " ".
            EXPECT_NE(group(m, ""), nullptr);
            EXPECT_EQ(m.numgroups, 2u);
        };
        add(c);
    }
    {
        MdlReaderCase c;
        c.name = "SecondLibraryReplacesTheFirst";
        c.files = {{"m.obj", std::string("mtllib uno.mtl\nmtllib dos.mtl\n") + kSquare + "usemtl b\nf 1 2 3\n"},
                   {"uno.mtl", "newmtl a\nnewmtl a2\nnewmtl a3\n"},
                   {"dos.mtl", "newmtl b\nKd 0 0 1\n"}};
        c.check = [](MDLmodel& m, const std::string& out) {
            EXPECT_STREQ(m.mtllibname, "dos.mtl");
            ASSERT_EQ(m.nummaterials, 2u);
            EXPECT_STREQ(m.materials[1].name, "b");
            EXPECT_EQ(group(m, "default")->material, 1u);
            EXPECT_EQ(out, "");
        };
        add(c);
    }
    {
        MdlReaderCase c;
        c.name = "StatementsWithoutNames";
        c.files = {{"m.obj", std::string("mtllib m.mtl\nmtllib\n") + kSquare + "usemtl\nf 1 2 3\n"},
                   {"m.mtl", "newmtl\nKd 0 1 0\nnewmtl b\n"}};
        c.check = [o](MDLmodel& m, const std::string& out) {
            EXPECT_STREQ(m.mtllibname, "m.mtl") << "a nameless mtllib keeps the library";
            ASSERT_EQ(m.nummaterials, 3u);
            // A newmtl without a name still starts a material, and the Kd line after it belongs to
            // that one.
            EXPECT_STREQ(m.materials[1].name, "");
            EXPECT_STREQ(m.materials[2].name, "b");
            EXPECT_FLOAT_EQ(m.materials[1].diffuse[1], 1.0f);
            // A nameless usemtl names the empty material, which exists here.
            EXPECT_EQ(group(m, "default")->material, 1u);
            EXPECT_EQ(out, "");
        };
        add(c);
    }
    {
        MdlReaderCase c;
        c.name = "EmptyFile";
        c.files = {{"m.obj", ""}};
        c.check = [](MDLmodel& m, const std::string&) {
            EXPECT_EQ(m.numvertices, 0u);
            EXPECT_EQ(m.numtriangles, 0u);
            // The array is there even with no vertices, so the count, not the pointer, tells
            // whether there are any.
            EXPECT_NE(m.vertices, nullptr);
            EXPECT_EQ(m.numgroups, 1u);
            EXPECT_STREQ(m.groups->name, "default");
            // Only the last five characters are compared, because the scratch folder's name
            // differs in each run.
            EXPECT_STREQ(m.pathname + std::strlen(m.pathname) - 5, "m.obj");
        };
        add(c);
    }
    {
        MdlReaderCase c;
        c.name = "ShortVertexLinesKeepZeros";
        c.files = {{"m.obj", "v 1\nv 2 3\nv x y z\nv 1e2 -2.5E-1 .5\n  \t v   7   8   9  \n\n\nf 1 2 3\n"}};
        c.check = [](MDLmodel& m, const std::string&) {
            // Every v line counts, even one without a number, so the numbers of later vertices do
            // not shift. Missing or unreadable coordinates are 0.
            ASSERT_EQ(m.numvertices, 5u);
            EXPECT_FLOAT_EQ(vertex(m, 1)[0], 1.0f);
            EXPECT_FLOAT_EQ(vertex(m, 1)[1], 0.0f);
            EXPECT_FLOAT_EQ(vertex(m, 2)[1], 3.0f);
            EXPECT_FLOAT_EQ(vertex(m, 3)[0], 0.0f);
            EXPECT_FLOAT_EQ(vertex(m, 4)[0], 100.0f);
            EXPECT_FLOAT_EQ(vertex(m, 4)[1], -0.25f);
            EXPECT_FLOAT_EQ(vertex(m, 4)[2], 0.5f);
            EXPECT_FLOAT_EQ(vertex(m, 5)[2], 9.0f);
        };
        add(c);
    }
    {
        MdlReaderCase c;
        c.name = "OtherStatementsAreSkipped";
        // Face 9 9 9 would be refused with only five vertices, so a comment read as a statement
        // would fail the case.
        c.files = {{"m.obj", std::string(kSquare) + "o objeto\ns 1\ns off\nl 1 2\np 3\n# f 9 9 9\nf 1 2 3\n"}};
        c.check = [](MDLmodel& m, const std::string&) { EXPECT_EQ(m.numtriangles, 1u); };
        add(c);
    }

    // ---------------------------------------------------------- refused files
    auto fatal = [&](const char* name, std::vector<MdlFile> files, std::string message, bool onStdout = false,
                     std::string read = "m.obj") {
        MdlReaderCase c;
        c.name = name;
        c.files = std::move(files);
        // `check` stays empty; the runner does not call it for a refused file.
        c.fatal = true;
        c.message = std::move(message);
        c.onStdout = onStdout;
        c.read = std::move(read);
        add(c);
    };
    // The message stops at the opening quote because the path after it changes from run to run.
    fatal("MissingModel", {}, "mdlReadOBJ() failed: can't open data file \"", false, "nada.obj");
    fatal("MissingLibrary", {{"m.obj", "mtllib falta.mtl\nv 0 0 0\n"}},
          "mdlReadMTL() failed: can't open material file \"");
    // The one refusal here that reports on standard output. A dialect that silences it still ends
    // with exit code 1, but prints nothing.
    fatal("UnknownVertexKeyword", {{"m.obj", "v 0 0 0\nvp 0.5\n"}},
          o.silentBadVertexKeyword ? "" : "mdlFirstPass(): Unknown token \"vp\".", true);
    fatal("VertexIndexZero", {{"m.obj", std::string(kSquare) + "f 0 1 2\n"}}, "vertex number 0 out of range");
    // Negative numbers are not counted back from the latest vertex; the first of them is reported
    // as it stands.
    fatal("RelativeIndices", {{"m.obj", std::string(kSquare) + "f -1 -2 -3\n"}}, "vertex number -1 out of range");
    fatal("VertexIndexPastTheEnd", {{"m.obj", std::string(kSquare) + "f 1 2 6\n"}}, "vertex number 6 out of range");
    // The number is too big for 64 bits, so the case asks only for the range message and not for
    // the number printed in it.
    fatal("HugeIndex", {{"m.obj", std::string(kSquare) + "f 1 2 99999999999999999999\n"}}, "out of range");
    fatal("TextureIndexPastTheEnd", {{"m.obj", std::string(kSquare) + "vt 0 0\nf 1/1 2/2 3/1\n"}},
          "texture coordinate number 2 out of range");
    fatal("NormalsThatDoNotExist", {{"m.obj", std::string(kSquare) + "f 1//1 2//1 3//1\n"}},
          "normal number 1 out of range");
    // The file inside is there only so that the folder gets made. The expected message is the one
    // for a failed read, not for a failed open.
    fatal("ModelIsAFolder", {{"carpeta/x.txt", ""}}, "mdlReadOBJ() failed: error while reading \"", false, "carpeta");
    fatal("LibraryIsAFolder", {{"m.obj", "mtllib carpeta\nv 0 0 0\n"}, {"carpeta/x.txt", ""}},
          "mdlReadMTL() failed: error while reading \"");
    // A device is no library: /dev/null reads as empty, /dev/zero would
    // never end.
    fatal("LibraryIsADevice", {{"m.obj", "mtllib ../../../../../../../../../../dev/null\nv 0 0 0\n"}},
          "mdlReadMTL() failed: error while reading \"");
    fatal("LibraryTooLarge", {{"m.obj", "mtllib grande.mtl\nv 0 0 0\n"}, {"grande.mtl", kHugeFile}},
          "mdlReadMTL() failed: \"");
    // A face without references is treated as if its first vertex number were 0, so it is refused
    // and not skipped.
    fatal("FaceWithoutReferences", {{"m.obj", std::string(kSquare) + "f\n"}}, "vertex number 0 out of range");
    return cases;
}

namespace mdltest {

// Runs one case of the reader table with a dialect: a file that reads is
// checked, a file that is refused must be refused both in this process
// (mdlTryReadOBJ) and the program's way (message and exit code 1).
inline void runReaderCase(const MdlReaderCase& c, const MDLreadOptions& options) {
    // The folder goes away when this function returns, also through a failed assertion, so it
    // outlives both reads of a refused file.
    mdltest::ScratchDir dir;
    for (const MdlFile& f : c.files) {
        if (f.text == mdlcases::kHugeFile) {
            // truncate() needs an existing file, so an empty one is made first and then stretched
            // to 65 * 1048576 = 68157440 bytes without writing them.
            dir.write(f.path, "");
            ASSERT_EQ(truncate(dir.file(f.path).c_str(), 65L << 20), 0);
        } else {
            dir.write(f.path, f.text);
        }
    }
    const std::string path = dir.file(c.read);

    if (!c.fatal) {
        // Only the read is captured. mdlReadOBJ ends the process on a refusal, so a file wrongly
        // refused here stops the whole test program and not just this case.
        testing::internal::CaptureStdout();
        MDLmodelPtr m(mdlReadOBJ(path.c_str(), options));
        // Capturing ends before the assertion, so a failure cannot leave standard output
        // redirected for later tests.
        const std::string out = testing::internal::GetCapturedStdout();
        ASSERT_NE(m, nullptr);
        c.check(*m, out);
        return;
    }

    // In this process: refused with the message, nothing leaked or overrun.
    MDLreadError error;
    // Keeps anything printed out of the test's own output. The text is dropped, since the message
    // is checked through `error`.
    testing::internal::CaptureStdout();
    MDLmodel* m = mdlTryReadOBJ(path.c_str(), options, &error);
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(m, nullptr);
    // Normally called with null; if the file was read after all, this frees the model.
    mdlDelete(m);
    // For a silent refusal nothing is asked of `error`; that nothing gets printed is checked in
    // the child below.
    if (!c.message.empty()) {
        EXPECT_NE(error.message.find(c.message), std::string::npos) << error.message;
        EXPECT_EQ(error.toStdout, c.onStdout);
    }

    // The program's way: the message on its stream and exit code 1.
    mdltest::ChildResult r = mdltest::runInChild([&] { mdlReadOBJ(path.c_str(), options); });
    // The child exits 0 when the read returns and gives -1 when a signal ended it, so 1 shows that
    // the reader itself ended the process.
    EXPECT_EQ(r.exitCode, 1);
    if (c.message.empty()) {
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err, "");
    } else {
        // Only the expected stream is searched, but a failure shows both, so a message sent to the
        // wrong one is easy to spot.
        const std::string& stream = c.onStdout ? r.out : r.err;
        EXPECT_NE(stream.find(c.message), std::string::npos) << "stdout: " << r.out << "\nstderr: " << r.err;
        EXPECT_EQ(stream.back(), '\n');
    }
}

} // namespace mdltest
