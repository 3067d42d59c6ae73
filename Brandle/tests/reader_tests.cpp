/*
 * Writes small picture and model files byte by byte, or cuts real ones short, and checks what the
 * readers make of them. The usual path is a table of bytes, written by writeTemp and read by
 * loadTga, loadImage or MeshModel while the printed output is captured, then compared and removed.
 * The allocation test adds a sanitizer hook that watches memory during a read. Other model tests
 * use the real files in Data to check materials, texture slots and bounds. The damaged files at
 * the end must give no picture or a consistent one, and no index out of range.
 */
#include "MeshModel.h"
#include "TgaReader.h"
#include "Texture.h"

#include <assimp/Importer.hpp>
#include <assimp/scene.h>
#include <cstdio>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;

// Builds the 18 byte TGA header with an empty id field: type at byte 2, width at 12, height at 14,
// bits per pixel at 16. Sizes are stored low byte first, so a width of 257 becomes 1, 1.
Bytes header(unsigned char type, int w, int h, int bits) {
    return {0, 0, type, 0, 0, 0, 0, 0, 0, 0, 0, 0,
            static_cast<unsigned char>(w & 255), static_cast<unsigned char>(w >> 8),
            static_cast<unsigned char>(h & 255), static_cast<unsigned char>(h >> 8),
            static_cast<unsigned char>(bits), 0};
}

Bytes operator+(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The stream closes when the function returns, so the caller can open the returned path at once.
// An older file of the same name is overwritten.
std::string writeTemp(const std::string& name, const Bytes& bytes) {
    std::ofstream out(name, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return name;
}

struct TgaCase {
    const char* name;
    Bytes file;
    const char* title;   // empty: the file reads
    const char* message;
    // Left empty where the file has to be refused, which is what the test branches on.
    Bytes pixels;        // expected, in R, G, B (A) order
};

TEST(TgaReader, Table) {
    const Bytes red2x2 = {0, 0, 255, 0, 0, 255, 0, 0, 255, 0, 0, 255};
    const Bytes plain = header(2, 2, 2, 24);
    // TGA stores blue first, so 1, 2, 3 has to come out as 3, 2, 1. In the run-length rows a
    // packet byte of 128 or more repeats one pixel, byte - 127 times: 130 gives three. A smaller
    // byte announces byte + 1 literal pixels: 2 gives three. The short info header has 15 bytes,
    // enough for the first 12 but not for the 6 that follow.
    const TgaCase cases[] = {
        {"raw 24-bit red", header(2, 2, 2, 24) + red2x2, "", "",
         {255, 0, 0, 255, 0, 0, 255, 0, 0, 255, 0, 0}},
        {"raw 32-bit", header(2, 1, 1, 32) + Bytes{1, 2, 3, 4}, "", "", {3, 2, 1, 4}},
        {"run of 3 and raw of 1", header(10, 4, 1, 24) + Bytes{130, 1, 2, 3, 0, 9, 8, 7}, "", "",
         {3, 2, 1, 3, 2, 1, 3, 2, 1, 7, 8, 9}},
        {"raw packet of 3", header(10, 3, 1, 24) + Bytes{2, 1, 1, 1, 2, 2, 2, 3, 3, 3}, "", "",
         {1, 1, 1, 2, 2, 2, 3, 3, 3}},
        {"short header", Bytes{0, 0, 2, 0, 0}, "ERROR", "Could not read file header", {}},
        {"grey image type", header(3, 2, 2, 24) + red2x2, "Invalid Image",
         "TGA file be type 2 or type 10 ", {}},
        {"id field", Bytes{5} + Bytes(plain.begin() + 1, plain.end()) + red2x2,
         "Invalid Image", "TGA file be type 2 or type 10 ", {}},
        {"short info header", Bytes(plain.begin(), plain.begin() + 15),
         "ERROR", "Could not read info header", {}},
        {"zero width", header(2, 0, 2, 24), "ERROR", "Invalid texture information", {}},
        {"16 bits", header(2, 2, 2, 16), "ERROR", "Invalid texture information", {}},
        {"huge", header(2, 65535, 65535, 32), "ERROR", "Could not allocate memory for image", {}},
        {"raw data cut short", header(2, 2, 2, 24) + Bytes{0, 0, 255}, "ERROR",
         "Could not read image data", {}},
        {"missing packet header", header(10, 4, 1, 24) + Bytes{130, 1, 2, 3}, "ERROR",
         "Could not read RLE header", {}},
        {"run pixel cut short", header(10, 2, 1, 24) + Bytes{129, 1}, "ERROR",
         "Could not read from file", {}},
        {"raw packet cut short", header(10, 2, 1, 24) + Bytes{1, 1, 1, 1, 2}, "ERROR",
         "Could not read image data", {}},
        {"run past the end", header(10, 2, 1, 24) + Bytes{131, 1, 2, 3}, "ERROR",
         "Too many pixels read", {}},
        {"raw packet past the end", header(10, 2, 1, 24) + Bytes{2, 1, 1, 1, 2, 2, 2, 3, 3, 3},
         "ERROR", "Too many pixels read", {}},
    };
    for (const auto& c : cases) {
        std::string path = writeTemp("case.tga", c.file);
        std::string title, message;
        testing::internal::CaptureStderr();
        // On failure the title and message come back through the pointers and also go to stderr as
        // one line, joined by a colon.
        Image image = loadTga(path, &title, &message);
        std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(title, c.title) << c.name;
        EXPECT_EQ(message, c.message) << c.name;
        if (c.pixels.empty()) {
            EXPECT_FALSE(image.valid()) << c.name;
            EXPECT_NE(err.find(std::string(c.title) + ": " + c.message), std::string::npos)
                << c.name << ": " << err;
        } else {
            ASSERT_TRUE(image.valid()) << c.name;
            EXPECT_EQ(Bytes(image.pixels.begin(), image.pixels.end()), c.pixels) << c.name;
        }
        std::remove(path.c_str());
    }
    std::string title, message;
    testing::internal::CaptureStderr();
    EXPECT_FALSE(loadTga("no_such_file.tga", &title, &message).valid());
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(message, "Could not open texture file");
}

// The largest single allocation made while a recorder lives (the
// sanitizer's allocation hook; without a sanitizer nothing is recorded).
extern "C" __attribute__((weak)) int __sanitizer_install_malloc_and_free_hooks(
    void (*)(const volatile void*, size_t), void (*)(const volatile void*));
// Globals, because the hooks are plain functions with no room for a context of their own.
std::size_t gLargestAllocation = 0;
bool gRecording = false;
// Runs inside the allocator, so it only compares and stores; allocating here would call it again.
void recordAllocation(const volatile void*, size_t size) {
    if (gRecording && size > gLargestAllocation) gLargestAllocation = size;
}
void ignoreFree(const volatile void*) {}

// A header declaring a picture far larger than the file is refused before
// room is made for it: 18 bytes must not cost 256 MB.
TEST(TgaReader, DeclaredSizeIsCheckedAgainstTheFileBeforeAllocating) {
    // The weak symbol is null when no sanitizer is linked in, and the test is skipped.
    if (!__sanitizer_install_malloc_and_free_hooks) GTEST_SKIP() << "needs the sanitizer's allocation hook";
    // Static, so that running the test again in the same process does not install the hooks twice.
    static bool installed = __sanitizer_install_malloc_and_free_hooks(recordAllocation, ignoreFree) != 0;
    ASSERT_TRUE(installed);
    // A declared 8192 × 8192 picture at 4 bytes a pixel would need 268435456 bytes. The raw file
    // one row short needs 3 * 2 * 3 = 18 bytes and has 9. A packet covers at most 128 pixels, so
    // 257 pixels need three packets and two cannot be enough.
    const struct {
        const char* name;
        Bytes file;
        const char* message;
    } cases[] = {
        {"raw, no pixels", header(2, 8192, 8192, 32), "Could not read image data"},
        {"raw, one row short", header(2, 3, 2, 24) + Bytes(9, 7), "Could not read image data"},
        {"run-length, no packets", header(10, 8192, 8192, 32), "Could not read RLE header"},
        {"run-length, two packets for 257 pixels", header(10, 257, 1, 24) + Bytes{255, 1, 2, 3, 255, 1, 2, 3},
         "Could not read RLE header"},
    };
    for (const auto& c : cases) {
        std::string path = writeTemp("declared.tga", c.file);
        std::string title, message;
        testing::internal::CaptureStderr();
        gLargestAllocation = 0;
        // Switched on only around loadTga, so that writing the file and starting the capture do
        // not count.
        gRecording = true;
        Image image = loadTga(path, &title, &message);
        gRecording = false;
        testing::internal::GetCapturedStderr();
        std::remove(path.c_str());
        EXPECT_FALSE(image.valid()) << c.name;
        EXPECT_EQ(message, c.message) << c.name;
        // 1 << 20 is 1048576 bytes: room for stream buffers, but not for a declared picture of 256
        // MB.
        EXPECT_LT(gLargestAllocation, 1u << 20) << c.name;
    }
    // Exactly enough packets still read: 256 pixels from two full runs.
    std::string path = writeTemp("declared.tga", header(10, 256, 1, 24) + Bytes{255, 1, 2, 3, 255, 4, 5, 6});
    testing::internal::CaptureStderr();
    Image image = loadTga(path);
    testing::internal::GetCapturedStderr();
    std::remove(path.c_str());
    ASSERT_TRUE(image.valid());
    // Pixel 255 is the last of the second run, and 6 is its red value, stored third in the file.
    EXPECT_EQ(image.pixels[255 * 3], 6);
}

TEST(TgaReader, ReachedThroughLoadImageWithItsLayout) {
    std::string path = writeTemp("red.tga", header(2, 2, 2, 24) + Bytes{0, 0, 255, 0, 0, 255,
                                                                         0, 0, 255, 0, 0, 255});
    testing::internal::CaptureStdout();
    Image image = loadImage(path, ImageColour32);
    std::string out = testing::internal::GetCapturedStdout();
    std::remove(path.c_str());
    EXPECT_NE(out.find("File type: 17 \n"), std::string::npos) << out;
    ASSERT_TRUE(image.valid());
    // The TGA path keeps red first, unlike the BGRA of the PNG read below, so the layout has to
    // travel with the pixels.
    EXPECT_EQ(image.layout, PixelLayout::RGB);
    EXPECT_EQ(image.pixels[0], 255);
}

TEST(ImageLoading, AMissingFilePrintsItsLinesAndGivesNoImage) {
    testing::internal::CaptureStdout();
    Image image = loadImage("Data\\missing.png", ImageColour32);
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_FALSE(image.valid());
    EXPECT_EQ(out, "File Data\\missing.png\nFile type: -1 \nm_pImage null \n");
}

TEST(ImageLoading, ColourImagesComeAsBgra) {
    testing::internal::CaptureStdout();
    Image image = loadImage("Data\\MisionFallida.png", ImageColour32);
    testing::internal::GetCapturedStdout();
    ASSERT_TRUE(image.valid());
    EXPECT_EQ(image.layout, PixelLayout::BGRA);
    EXPECT_EQ(image.pixels.size(), static_cast<size_t>(image.width) * image.height * 4);
}

TEST(ModelFolder, Table) {
    const std::pair<const char*, const char*> cases[] = {
        {"Data\\sky.obj", "Data"},
        {"sky.obj", "."},
        {"\\sky.obj", "\\"},
        {"a\\b\\c.3ds", "a\\b"},
        {".\\Data\\pondra.3ds", ".\\Data"},
        {"Data/fsaucer01.obj", "Data"},
    };
    // The folder ends before the last slash or backslash. Without one it is the current folder,
    // and a separator in first place is kept, since an empty name would not mean the root.
    for (const auto& c : cases) EXPECT_EQ(MeshModel::modelFolder(c.first), c.second) << c.first;
}

TEST(MeshModel, AFileThatCannotBeReadLeavesNoMeshes) {
    MeshModel model(true, true);
    testing::internal::CaptureStdout();
    EXPECT_FALSE(model.importModel("Data\\nothing.obj"));
    std::string out = testing::internal::GetCapturedStdout();
    // rfind with position 0 tests for a prefix; the reason after the quote is left open.
    EXPECT_EQ(out.rfind("Error parsing 'Data\\nothing.obj': '", 0), 0u) << out;
    EXPECT_TRUE(model.meshes.empty());
    EXPECT_TRUE(model.textures.empty());
    // Texture slots past the end are reported, not written.
    testing::internal::CaptureStdout();
    model.loadTextureSlot(3, ".\\Data\\TEXTURE1.jpg");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Error loading texture '.\\Data\\TEXTURE1.jpg'\n");
    EXPECT_FALSE(model.replaceTextureSlot(1, std::make_unique<Texture>("x")));
}

TEST(MeshModel, TheSkySphereUsesItsFirstMtlMaterialWithTheDefaultTexture) {
    MeshModel sky(false, false);
    testing::internal::CaptureStdout();
    EXPECT_TRUE(sky.importModel("Data\\sky.obj"));
    testing::internal::GetCapturedStdout();
    ASSERT_EQ(sky.meshes.size(), 1u);
    EXPECT_EQ(sky.meshes[0]->materialIndex, 1);
    ASSERT_GE(sky.textures.size(), 2u);
    ASSERT_TRUE(sky.textures[1]);
    EXPECT_EQ(sky.textures[1]->path, ".\\Data\\default.jpg");
    EXPECT_EQ(sky.meshes[0]->indexCount, static_cast<int>(sky.meshes[0]->indices.size()));
}

TEST(MeshModel, TheLanderHasItsHullOnMaterialThreeWithUvs) {
    MeshModel lander(true, true);
    testing::internal::CaptureStdout();
    lander.importModel("Data\\pondra.3ds");
    // Loaded after the import, which is what makes the slots; on an empty model the same call only
    // reports an error.
    lander.loadTextureSlot(3, ".\\Data\\TEXTURE1.jpg");
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("Loaded texture '.\\Data\\TEXTURE1.jpg'"), std::string::npos);
    ASSERT_GE(lander.materials.size(), 4u);
    bool hull = false;
    float lo[3] = {1e9f, 1e9f, 1e9f}, hi[3] = {-1e9f, -1e9f, -1e9f};
    for (const auto& mesh : lander.meshes) {
        for (const auto& v : mesh->vertices)
            for (int k = 0; k < 3; ++k) {
                lo[k] = std::min(lo[k], v.position[k]);
                hi[k] = std::max(hi[k], v.position[k]);
            }
        // Comes after the bounds are updated, so every mesh counts for the box and only those on
        // material 3 are checked for UVs.
        if (mesh->materialIndex != 3) continue;
        hull = true;
        bool anyUv = false;
        for (const auto& v : mesh->vertices) anyUv |= v.uv[0] != 0 || v.uv[1] != 0;
        EXPECT_TRUE(anyUv);
    }
    EXPECT_TRUE(hull);
    // Drawn 2.25 lower, the model fills the collision box (±3.8, ±3.8, ±1.5).
    EXPECT_NEAR(lo[2] - 2.25f, -1.5f, 0.05f);
    EXPECT_NEAR(hi[2] - 2.25f, 1.5f, 0.05f);
    EXPECT_LE(hi[0] - lo[0], 7.6f + 0.01f);
    EXPECT_GE(hi[0] - lo[0], 6.0f);
}

TEST(TextureSlots, AFileThatDoesNotLoadKeepsTheSlot) {
    MeshModel sky(false, false);
    testing::internal::CaptureStdout();
    sky.importModel("Data\\sky.obj");
    Texture* before = sky.textures[1].get();
    sky.loadTextureSlot(1, ".\\Data\\missing.png");
    std::string out = testing::internal::GetCapturedStdout();
    // Comparing the address shows that the same Texture object is still in the slot after the
    // failed load.
    EXPECT_EQ(sky.textures[1].get(), before);
    EXPECT_NE(out.find("Error loading texture '.\\Data\\missing.png'"), std::string::npos);
}

} // namespace

namespace {

// A file that cannot be opened gives an empty result, which is why the callers check the size
// before they slice it.
Bytes readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::uint32_t crc32(const unsigned char* p, size_t n) {
    std::uint32_t c = 0xFFFFFFFFu;
    for (size_t i = 0; i < n; ++i) {
        c ^= p[i];
        // 0u - (c & 1u) is all ones when the low bit is set and 0 otherwise, so the polynomial is
        // applied without a branch.
        for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1u)));
    }
    return ~c;
}

// A PNG signature and header chunk claiming 60000 × 60000 pixels, no data.
Bytes hugePng() {
    Bytes png = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    Bytes chunk = {'I', 'H', 'D', 'R', 0, 0, 0xEA, 0x60, 0, 0, 0xEA, 0x60, 8, 6, 0, 0, 0};
    // The length 13 counts the data alone, leaving out the four letters of the type that chunk
    // starts with; the checksum covers both.
    png = png + Bytes{0, 0, 0, 13} + chunk;
    std::uint32_t c = crc32(chunk.data(), chunk.size());
    // A correct checksum, high byte first, lets the header pass as intact, so that the claimed
    // size is what has to be refused.
    return png + Bytes{static_cast<unsigned char>(c >> 24), static_cast<unsigned char>(c >> 16),
                       static_cast<unsigned char>(c >> 8), static_cast<unsigned char>(c)};
}

TEST(DamagedFiles, ImagesGiveNoImageAndAMessage) {
    Bytes real = readAll("Data/MisionFallida.png");
    ASSERT_GT(real.size(), 100u);
    const std::pair<const char*, Bytes> cases[] = {
        {"garbage", Bytes(200, 0x5A)},
        {"header only", Bytes(real.begin(), real.begin() + 40)},
        {"huge", hugePng()},
        {"empty", Bytes()},
    };
    for (const auto& c : cases) {
        std::string path = writeTemp("damaged.png", c.second);
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        Image image = loadImage(path, ImageColour32);
        std::string out = testing::internal::GetCapturedStdout();
        testing::internal::GetCapturedStderr();
        EXPECT_FALSE(image.valid()) << c.first;
        EXPECT_NE(out.find("m_pImage null"), std::string::npos) << c.first << ": " << out;
        std::remove(path.c_str());
    }
    // A picture cut in the middle either reads partly or not at all.
    std::string path = writeTemp("half.png", Bytes(real.begin(), real.begin() + real.size() / 2));
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    Image half = loadImage(path, ImageColour32);
    testing::internal::GetCapturedStdout();
    testing::internal::GetCapturedStderr();
    // A picture is allowed but not demanded; if there is one, its buffer has to match its size.
    if (half.valid()) {
        EXPECT_EQ(half.pixels.size(), static_cast<size_t>(half.width) * half.height * 4);
    }
    std::remove(path.c_str());
}

TEST(DamagedFiles, ModelsNeverIndexPastTheirVertices) {
    const std::pair<const char*, const char*> sources[] = {{"Data/pondra.3ds", "damaged.3ds"},
                                                          {"Data/sky.obj", "damaged.obj"}};
    for (const auto& s : sources) {
        Bytes real = readAll(s.first);
        ASSERT_GT(real.size(), 100u);
        const Bytes variants[] = {Bytes(real.begin(), real.begin() + real.size() / 3),
                                  Bytes(real.begin(), real.begin() + 20), Bytes(300, 0x4D)};
        for (const auto& bytes : variants) {
            std::string path = writeTemp(s.second, bytes);
            MeshModel model(true, true);
            testing::internal::CaptureStdout();
            testing::internal::CaptureStderr();
            // The result is ignored, as a damaged model may still load in part; whatever meshes
            // came out are held to whole triangles and valid indices.
            model.importModel(path);
            testing::internal::GetCapturedStdout();
            testing::internal::GetCapturedStderr();
            for (const auto& mesh : model.meshes) {
                EXPECT_EQ(mesh->indices.size() % 3, 0u);
                for (auto i : mesh->indices) EXPECT_LT(i, mesh->vertices.size());
                EXPECT_LT(mesh->materialIndex, static_cast<int>(model.materials.size()));
            }
            std::remove(path.c_str());
        }
    }
}

} // namespace
