/*
 * Assembles 3DS files in memory, byte by byte, and checks what LoadObj makes of them. The builders
 * nest: numbers and strings are joined by cat, wrapped by chunk, and finally enclosed by file,
 * whose bytes read hands to LoadObj::readBytes together with an ObjectsArray. The tests then look
 * at the objects, faces and materials that came back, or at a refusal with its problem text and an
 * empty store. The last two tests go through files on disk, because readFile and buildModel take
 * paths.
 */
#include "LoadObj.h"

#include "fixtures.h"

#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>

namespace {

// Builds 3DS bytes: chunk(id, body) with nested bodies.
using Bytes = std::vector<std::uint8_t>;

// Low byte first, the order 3DS files use: 8001 is 0x1F41 and becomes 41 1F. Bits above the
// sixteenth are dropped.
Bytes u16(unsigned v)
{
    return {static_cast<std::uint8_t>(v & 0xFF), static_cast<std::uint8_t>((v >> 8) & 0xFF)};
}

Bytes f32(float f)
{
    std::uint32_t bits;
    // Copies the bit pattern, where a cast would convert the value: 1.0f is 0x3F800000 and is
    // written as 00 00 80 3F.
    std::memcpy(&bits, &f, 4);
    return {static_cast<std::uint8_t>(bits), static_cast<std::uint8_t>(bits >> 8),
            static_cast<std::uint8_t>(bits >> 16), static_cast<std::uint8_t>(bits >> 24)};
}

// The closing zero is the only mark of where a name ends, so "Hull" takes five bytes.
Bytes str(const std::string& s)
{
    Bytes b(s.begin(), s.end());
    b.push_back(0);
    return b;
}

// Returns a new vector and leaves its parts alone, so callers can write body = cat({body, ...}) to
// append.
Bytes cat(std::initializer_list<Bytes> parts)
{
    Bytes out;
    for (const Bytes& p : parts)
        out.insert(out.end(), p.begin(), p.end());
    return out;
}

// The stored length counts the six header bytes as well as the body: a five-byte body gives 11.
// lengthAdjust falsifies that number without touching the body, so an empty chunk with -2 claims a
// length of 4, less than its own header.
Bytes chunk(unsigned id, const Bytes& body, long lengthAdjust = 0)
{
    const std::uint32_t length = static_cast<std::uint32_t>(6 + body.size() + lengthAdjust);
    Bytes out = u16(id);
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<std::uint8_t>(length >> (8 * i)));
    out.insert(out.end(), body.begin(), body.end());
    return out;
}

// countOverride changes the count word but not the data after it: 50 with one vertex promises 600
// bytes where 12 follow. Any negative value means the true count.
Bytes vertices(std::initializer_list<std::array<float, 3>> vs, long countOverride = -1)
{
    Bytes body = u16(countOverride >= 0 ? static_cast<unsigned>(countOverride) : static_cast<unsigned>(vs.size()));
    for (const auto& v : vs)
        body = cat({body, f32(v[0]), f32(v[1]), f32(v[2])});
    return chunk(0x4110, body);
}

// Has a count of its own, so a mesh can carry fewer texture coordinates than vertices.
Bytes uvs(std::initializer_list<std::array<float, 2>> ts)
{
    Bytes body = u16(static_cast<unsigned>(ts.size()));
    for (const auto& t : ts)
        body = cat({body, f32(t[0]), f32(t[1])});
    return chunk(0x4140, body);
}

// Each face is four words, three corners and a flags word. The sub-chunks follow the list inside
// the same chunk, so two faces put them 18 bytes into the body.
Bytes faces(std::initializer_list<std::array<unsigned, 3>> fs, const Bytes& subChunks = {})
{
    Bytes body = u16(static_cast<unsigned>(fs.size()));
    for (const auto& f : fs)
        body = cat({body, u16(f[0]), u16(f[1]), u16(f[2]), u16(0x7)});
    return chunk(0x4120, cat({body, subChunks}));
}

// The face numbers count from zero in the face list of the chunk that encloses this group.
Bytes materialGroup(const std::string& name, std::initializer_list<unsigned> faceNumbers)
{
    Bytes body = cat({str(name), u16(static_cast<unsigned>(faceNumbers.size()))});
    for (unsigned f : faceNumbers)
        body = cat({body, u16(f)});
    return chunk(0x4130, body);
}

// Without a map name the 0xA200 chunk is left out altogether, rather than written with an empty
// name.
Bytes material(const std::string& name, const std::string& map = "")
{
    Bytes body = chunk(0xA000, str(name));
    if (!map.empty())
        body = cat({body, chunk(0xA200, chunk(0xA300, str(map)))});
    return chunk(0xAFFF, body);
}

// The mesh chunk starts directly after the name's zero, so it can be found only by reading past
// the whole name.
Bytes object(const std::string& name, const Bytes& mesh)
{
    return chunk(0x4000, cat({str(name), chunk(0x4100, mesh)}));
}

// The offset moves the triangle along x only: 5 gives corners at x = 5, 6 and 5.
Bytes triangle(float offset = 0)
{
    return cat({vertices({{offset, 0, 0}, {offset + 1, 0, 0}, {offset, 1, 0}}), uvs({{0, 0}, {1, 0}, {0, 1}}),
                faces({{0, 1, 2}})});
}

// What is passed as after lands beside the 0x3D3D chunk, still inside the main one.
Bytes file(const Bytes& editorContent, const Bytes& after = {})
{
    return chunk(0x4D4D, cat({chunk(0x0002, cat({u16(3), u16(0)})), chunk(0x3D3D, editorContent), after}));
}

bool read(const Bytes& bytes, ObjectsArray& out, std::string* problem = nullptr)
{
    return LoadObj::readBytes(out, bytes.data(), bytes.size(), problem);
}

} // namespace

TEST(LoadObj, TwoObjectsInFileOrder)
{
    ObjectsArray store;
    ASSERT_TRUE(read(file(cat({object("First", triangle(0)), object("Second", triangle(5))})), store));
    ASSERT_EQ(store.objectCount(), 2);
    EXPECT_EQ(store.objects[0].name, "First");
    EXPECT_EQ(store.objects[1].name, "Second");
    // Corner 1 of the second triangle lies at 5 + 1.
    EXPECT_EQ(store.objects[1].vertices[1][0], 6.0f);
    EXPECT_EQ(store.objects[0].faceCount(), 1);
    EXPECT_EQ(store.objects[0].texCoordOf(2)[1], 1.0f);
}

TEST(LoadObj, SkipsUnknownChunksFlagsAndSmoothingGroups)
{
    // Two 32-bit values, one for each of the two faces, low word first.
    const Bytes smoothing = chunk(0x4150, cat({u16(1), u16(0), u16(0), u16(0)}));
    const Bytes mesh = cat({vertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}}), chunk(0x4160, Bytes(48, 0)),
                            faces({{0, 1, 2}, {1, 3, 2}}, smoothing)});
    const Bytes keyframer = chunk(0xB000, chunk(0xB002, Bytes(40, 0xAB)));
    ObjectsArray store;
    ASSERT_TRUE(read(file(object("Quad", mesh), keyframer), store));
    ASSERT_EQ(store.objectCount(), 1);
    ASSERT_EQ(store.objects[0].faceCount(), 2);
    // The words run 0 1 2 7 1 3 2 7: if the flags were not stepped over, face 1 would start with
    // 7.
    EXPECT_EQ(store.objects[0].faces[1][0], 1);
    EXPECT_EQ(store.objects[0].faces[1][2], 2);
}

TEST(LoadObj, MaterialGroupsAndNames)
{
    const Bytes mesh = cat({vertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}),
                            faces({{0, 1, 2}, {2, 1, 0}},
                                  cat({materialGroup("Paint", {1}), materialGroup("Nowhere", {0})}))});
    ObjectsArray store;
    ASSERT_TRUE(read(file(cat({material("Hull", "x.png"), material("Paint"), object("Ship", mesh)})), store));
    ASSERT_EQ(store.materialCount(), 2);
    EXPECT_EQ(store.materials[0].mapName, "x.png");
    // "Paint" is the second material in the file, so its index is 1, and its group names face 1.
    EXPECT_EQ(store.objects[0].faces[1][3], 1);
    // No material is called "Nowhere": the face is marked as such and the file is still accepted.
    EXPECT_EQ(store.objects[0].faces[0][3], LoadObj::missingMaterial);
    EXPECT_EQ(LoadObj::findMaterial("Hull", store), 0);
}

TEST(LoadObj, ChunksBeforeTheirOwnerAreSkipped)
{
    // These lie directly in the editor chunk, ahead of any object or material they could belong
    // to. The 9s would show up in the vertex check below if they were attached to the next object.
    const Bytes stray = cat({vertices({{9, 9, 9}}), faces({{0, 0, 0}}), uvs({{1, 1}}),
                             chunk(0xA300, str("orphan.png"))});
    ObjectsArray store;
    ASSERT_TRUE(read(file(cat({stray, object("Real", triangle())})), store));
    ASSERT_EQ(store.objectCount(), 1);
    EXPECT_EQ(store.objects[0].vertices[0][0], 0.0f);
    EXPECT_EQ(store.materialCount(), 0);
}

TEST(LoadObj, ChunkShorterThanItsHeaderEndsTheWalk)
{
    ObjectsArray store;
    // A complete file, then a chunk claiming 4 bytes, then filler. Advancing by such a length
    // would land inside the header, so reading stops there and keeps what it has, with success.
    const Bytes bytes = cat({file(object("Kept", triangle())), chunk(0x4000, {}, -2), Bytes(30, 0x41)});
    ASSERT_TRUE(read(bytes, store));
    EXPECT_EQ(store.objectCount(), 1);
}

TEST(LoadObj, LongNamesAreCutAndConsumed)
{
    const std::string longName(40, 'N');
    const std::string longMaterial(100, 'M');
    ObjectsArray store;
    ASSERT_TRUE(read(file(cat({material(longMaterial), object(longName, triangle())})), store));
    ASSERT_EQ(store.objectCount(), 1);
    EXPECT_EQ(store.objects[0].name, std::string(LoadObj::maxObjectName, 'N'));
    EXPECT_EQ(store.objects[0].vertexCount(), 3); // the mesh after the name was still found
    EXPECT_EQ(store.materials[0].name.size(), LoadObj::maxMaterialName);
}

TEST(LoadObj, VerticesWithoutMappingGetZeroCoordinates)
{
    // One coordinate pair for three vertices: vertex 0 gets it, the others fall back to zero.
    const Bytes mesh = cat({vertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}), uvs({{0.5f, 0.5f}}), faces({{0, 1, 2}})});
    ObjectsArray store;
    ASSERT_TRUE(read(file(object("Bare", mesh)), store));
    EXPECT_EQ(store.objects[0].texCoordOf(0)[0], 0.5f);
    EXPECT_EQ(store.objects[0].texCoordOf(2)[0], 0.0f);
    EXPECT_EQ(store.objects[0].texCoordOf(2)[1], 0.0f);
}

TEST(LoadObj, CorruptAndOversizedFilesAreRefused)
{
    Bytes manyObjects;
    // The <= makes one object more than the capacity, the smallest number that must be refused.
    for (int i = 0; i <= LoadObj::maxObjects; ++i)
        manyObjects = cat({manyObjects, chunk(0x4000, str("o"))});
    Bytes manyMaterials;
    for (int i = 0; i <= LoadObj::maxMaterials; ++i)
        manyMaterials = cat({manyMaterials, material("m" + std::to_string(i))});
    const Bytes good = file(object("Ok", triangle()));

    struct Case {
        const char* what;
        Bytes bytes;
    };
    // Most cases break one rule by a small step: corner 7 with three vertices, group face 3 where
    // only face 0 exists, three bytes where a header needs six, one byte where a count needs two.
    const Case cases[] = {
        {"vertex count over the capacity", file(object("Big", vertices({{0, 0, 0}}, 8001)))},
        {"vertex count past the chunk", file(object("Lie", vertices({{0, 0, 0}}, 50)))},
        {"face corner beyond the vertices",
         file(object("Bad", cat({vertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}), faces({{0, 1, 7}})})))},
        {"face without vertices", file(object("Empty", faces({{0, 1, 2}})))},
        {"material group face out of range",
         file(cat({material("Paint"),
                   object("Bad", cat({vertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}),
                                      faces({{0, 1, 2}}, materialGroup("Paint", {3}))}))}))},
        {"more objects than the capacity", file(manyObjects)},
        {"more materials than the capacity", file(manyMaterials)},
        {"truncated in the middle of the vertices", Bytes(good.begin(), good.begin() + 40)},
        {"truncated chunk header", cat({good, Bytes{0x10, 0x40, 0x20}})},
        {"object name without an end", file(chunk(0x4000, Bytes(12, 'a')))},
        {"count word cut off", file(object("Cut", chunk(0x4110, Bytes{0x01})))},
    };
    for (const Case& c : cases) {
        // A fresh store and text for each case, so nothing left by the previous one can satisfy
        // the checks.
        ObjectsArray store;
        std::string problem;
        EXPECT_FALSE(read(c.bytes, store, &problem)) << c.what;
        EXPECT_FALSE(problem.empty()) << c.what;
        // This also covers objects read before the fault: in the truncated header case a complete
        // "Ok" object comes first and must not remain.
        EXPECT_EQ(store.objectCount(), 0) << c.what << ": a refused file leaves nothing to draw";
    }
}

TEST(LoadObj, RefusesFilesBeyondTheSizeLimitWithoutReadingThem)
{
    ObjectsArray store;
    std::string problem;
    const std::uint8_t byte = 0;
    // Only one byte stands behind the pointer, so the size has to be judged before the data is
    // touched.
    EXPECT_FALSE(LoadObj::readBytes(store, &byte, LoadObj::maxFileSize + 1, &problem));
    EXPECT_NE(problem.find("larger"), std::string::npos);
}

TEST(LoadObj, ReadsFilesAndReportsMissingOnes)
{
    fixtures::writeFile("reader_fixture.3ds", file(object("Disk", triangle())));
    ObjectsArray store;
    EXPECT_TRUE(LoadObj::readFile(store, "reader_fixture.3ds"));
    EXPECT_EQ(store.objectCount(), 1);
    std::string problem;
    EXPECT_FALSE(LoadObj::readFile(store, "no_such_model.3ds", &problem));
    EXPECT_EQ(problem, "cannot be opened");
}

TEST(LoadObj, BuildModelSaysErrorForABadFile)
{
    // A count of 9000 makes the content unreadable, while the other path in the loop has no file
    // at all: both must print the same single line.
    fixtures::writeFile("corrupt_fixture.3ds", file(object("Bad", vertices({{0, 0, 0}}, 9000))));
    fixtures::writeFile("good_fixture.3ds", file(object("Good", triangle())));
    for (const char* path : {"corrupt_fixture.3ds", "no_such_model.3ds"}) {
        // Fetching the captured text ends the capture, so each path starts its own.
        testing::internal::CaptureStdout();
        LoadObj::buildModel(path);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "error!\n") << path;
    }
    testing::internal::CaptureStdout();
    LoadObj::buildModel("good_fixture.3ds");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
}
