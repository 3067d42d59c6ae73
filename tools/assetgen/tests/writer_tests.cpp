// Every writer's output is read back with the library a game reads it with.
#include "assetgen.h"

#include <FreeImage.h>
#include <SDL.h>
#include <SDL_image.h>
#include <assimp/Importer.hpp>
#include <assimp/postprocess.h>
#include <assimp/scene.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <unistd.h>

namespace {

std::string tempDir()
{
    // The lambda initialises a static local, so one directory is made per process and later calls
    // return the same string. It ends in a slash, which lets callers append a bare file name.
    static std::string dir = [] {
        char tmpl[] = "/tmp/assetgen-test-XXXXXX";
        // mkdtemp writes the generated name over the six X's, so the template has to be a writable
        // array and not a string literal. It returns null on failure, and the files then go
        // straight into /tmp/.
        const char* d = mkdtemp(tmpl);
        return std::string(d ? d : "/tmp") + "/";
    }();
    return dir;
}

// A small picture with a different colour in every pixel, so flips show.
ag::Image pattern(int w, int h, int channels)
{
    ag::Image img(w, h, channels);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            std::uint8_t* p = img.at(x, y);
            // The sum wraps at 256. Pixel (1, 0) gets 37, 90 and 143 in its first three channels,
            // so swapped channels show as well as flips.
            for (int c = 0; c < channels; ++c)
                p[c] = static_cast<std::uint8_t>((x * 37 + y * 91 + c * 53) & 0xFF);
            // Alpha replaces the value set just above and depends on the row alone: 255 in row 0,
            // 245 in row 1. It would wrap from row 26 on, far beyond the heights used here.
            if (channels == 4)
                p[3] = static_cast<std::uint8_t>(255 - y * 10);
        }
    return img;
}

struct FiDeleter {
    void operator()(FIBITMAP* b) const { FreeImage_Unload(b); }
};
using FiPtr = std::unique_ptr<FIBITMAP, FiDeleter>;

FiPtr fiLoad(const std::string& path)
{
    FREE_IMAGE_FORMAT fif = FreeImage_GetFileType(path.c_str(), 0);
    // When the file's content does not identify a format, the extension decides. If that fails
    // too, the caller gets a null pointer, for which unique_ptr never runs the deleter.
    if (fif == FIF_UNKNOWN)
        fif = FreeImage_GetFIFFromFilename(path.c_str());
    return FiPtr(fif == FIF_UNKNOWN ? nullptr : FreeImage_Load(fif, path.c_str(), 0));
}

// Pixel (x, y) from the top of a FreeImage bitmap as RGB(A) bytes.
std::vector<int> fiPixel(FIBITMAP* b, int x, int y)
{
    int h = static_cast<int>(FreeImage_GetHeight(b));
    unsigned bpp = FreeImage_GetBPP(b);
    // FreeImage keeps scanline 0 at the bottom. In a picture 3 rows high, y = 0 therefore reads
    // scanline 2.
    BYTE* line = FreeImage_GetScanLine(b, h - 1 - y);
    // The raw byte is returned without a palette lookup, to match the single value that expected()
    // gives for grey. The palette's direction is checked separately in expectSameAsFreeImage.
    if (bpp == 8)
        return {line[x]};
    BYTE* p = line + x * (bpp / 8);
    // FreeImage's byte order depends on the platform (blue first on little-endian machines), so
    // the FI_RGBA constants pick the bytes and the result is in red, green, blue order.
    std::vector<int> out = {p[FI_RGBA_RED], p[FI_RGBA_GREEN], p[FI_RGBA_BLUE]};
    if (bpp == 32)
        out.push_back(p[FI_RGBA_ALPHA]);
    return out;
}

struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

std::vector<int> sdlPixel(SDL_Surface* s, int x, int y)
{
    // The pitch is a row's length in bytes including padding, so it can exceed width times bytes
    // per pixel.
    const Uint8* row = static_cast<const Uint8*>(s->pixels) + y * s->pitch;
    int bpp = s->format->BytesPerPixel;
    Uint32 value = 0;
    // The first byte becomes the lowest: bytes 0x10, 0x20, 0x30 give 0x302010. This is how a
    // little-endian machine sees a packed pixel, which is what SDL_GetRGBA expects.
    for (int i = 0; i < bpp; ++i)
        value |= static_cast<Uint32>(row[x * bpp + i]) << (8 * i);
    if (bpp == 1 && s->format->palette) {
        const SDL_Color& c = s->format->palette->colors[value];
        return {c.r, c.g, c.b};
    }
    Uint8 r, g, b, a;
    SDL_GetRGBA(value, s->format, &r, &g, &b, &a);
    // Without an alpha mask SDL reports 255 for alpha. Dropping it keeps the vector at three
    // values, so it can equal the expected pixel of an RGB image.
    if (s->format->Amask)
        return {r, g, b, a};
    return {r, g, b};
}

std::vector<int> expected(const ag::Image& img, int x, int y)
{
    const std::uint8_t* p = img.at(x, y);
    if (img.channels == 1)
        return {p[0]};
    std::vector<int> v(p, p + img.channels);
    return v;
}

// ASSERT macros need a function returning void and leave only that function, so after a mismatch
// here the calling test goes on with its next statement.
void expectSameAsFreeImage(const ag::Image& img, const std::string& path)
{
    FiPtr b = fiLoad(path);
    ASSERT_TRUE(b) << "FreeImage rejects " << path;
    ASSERT_EQ(static_cast<int>(FreeImage_GetWidth(b.get())), img.w);
    ASSERT_EQ(static_cast<int>(FreeImage_GetHeight(b.get())), img.h);
    // The depth is compared before the pixels because fiPixel chooses its number of values from
    // it.
    ASSERT_EQ(static_cast<int>(FreeImage_GetBPP(b.get())), img.channels * 8) << path;
    // MINISBLACK means the grey ramp rises from black. An inverted palette would pass the pixel
    // loop, which compares raw indices, and is caught only here.
    if (img.channels == 1) {
        EXPECT_EQ(FreeImage_GetColorType(b.get()), FIC_MINISBLACK) << path;
    }
    for (int y = 0; y < img.h; ++y)
        for (int x = 0; x < img.w; ++x)
            ASSERT_EQ(fiPixel(b.get(), x, y), expected(img, x, y)) << path << " at " << x << "," << y;
}

void expectSameAsSdlImage(const ag::Image& img, const std::string& path)
{
    SurfacePtr s(IMG_Load(path.c_str()));
    ASSERT_TRUE(s) << "SDL_image rejects " << path << ": " << IMG_GetError();
    ASSERT_EQ(s->w, img.w);
    ASSERT_EQ(s->h, img.h);
    // SDL requires the lock before pixels are read from surfaces that need locking, such as
    // RLE-encoded ones.
    SDL_LockSurface(s.get());
    for (int y = 0; y < img.h; ++y)
        for (int x = 0; x < img.w; ++x) {
            std::vector<int> want = expected(img, x, y);
            // sdlPixel resolves a grey pixel to a colour of three equal parts, so the single
            // expected value is repeated to match.
            if (img.channels == 1)
                want = {want[0], want[0], want[0]};
            std::vector<int> got = sdlPixel(s.get(), x, y);
            ASSERT_EQ(got, want) << path << " at " << x << "," << y;
        }
    SDL_UnlockSurface(s.get());
}

} // namespace

TEST(ImageWriters, LosslessFormatsReadBackExactly)
{
    // Odd widths make the BMP row padding and unaligned rows show.
    struct Case { std::string name; int w, h, channels; bool sdl; };
    // A 7 pixel RGB row takes 21 bytes and is padded to 24 in a BMP. The last field turns the
    // SDL_image comparison on; grey.tga is compared through FreeImage alone.
    const Case cases[] = {
        {"grey8.bmp", 5, 3, 1, true},   {"rgb24.bmp", 7, 4, 3, true},  {"grey.png", 6, 5, 1, true},
        {"rgb.png", 9, 4, 3, true},     {"rgba.png", 3, 7, 4, true},   {"grey.tga", 5, 2, 1, false},
        {"rgb.tga", 5, 3, 3, true},     {"rgba.tga", 4, 4, 4, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ag::Image img = pattern(c.w, c.h, c.channels);
        std::string path = tempDir() + c.name;
        // writeImage receives only the path and the picture, so the extension in the case's name
        // is what selects the format.
        ASSERT_TRUE(ag::writeImage(path, img));
        expectSameAsFreeImage(img, path);
        if (c.sdl)
            expectSameAsSdlImage(img, path);
    }
}

TEST(ImageWriters, TgaWithTopLeftOriginKeepsRowOrder)
{
    ag::Image img = pattern(6, 4, 3);
    std::string path = tempDir() + "topleft.tga";
    // The pattern's rows differ, so if the stored origin and the order of the rows disagreed, both
    // readers would return the picture upside down.
    ASSERT_TRUE(ag::writeTGA(path, img, true));
    expectSameAsFreeImage(img, path);
    expectSameAsSdlImage(img, path);
}

TEST(ImageWriters, EightBitBmpIsPalettisedGreyWithRawIndex)
{
    // A game that reads the raw byte as the height needs index == grey value.
    ag::Image img(3, 1, 1);
    img.at(0, 0)[0] = 0;
    img.at(1, 0)[0] = 128;
    img.at(2, 0)[0] = 255;
    std::string path = tempDir() + "index.bmp";
    ASSERT_TRUE(ag::writeBMP(path, img));
    SurfacePtr s(SDL_LoadBMP(path.c_str()));
    ASSERT_TRUE(s);
    // The depth must be 8 before the bytes are read below: only then is each byte a palette index
    // for one pixel.
    ASSERT_EQ(s->format->BitsPerPixel, 8);
    const Uint8* p = static_cast<const Uint8*>(s->pixels);
    EXPECT_EQ(p[0], 0);
    EXPECT_EQ(p[1], 128);
    EXPECT_EQ(p[2], 255);
    EXPECT_EQ(s->pitch, 4); // rows padded to four bytes
}

TEST(ImageWriters, JpegIsReadByBothLibrariesWithCloseColours)
{
    ag::Image img(32, 16, 3);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 32; ++x)
            img.set(x, y, x < 16 ? ag::Rgb{0.9f, 0.2f, 0.1f} : ag::Rgb{0.1f, 0.3f, 0.9f});
    std::string path = tempDir() + "colour.jpg";
    ASSERT_TRUE(ag::writeJPEG(path, img, 95));
    FiPtr b = fiLoad(path);
    ASSERT_TRUE(b);
    EXPECT_EQ(FreeImage_GetBPP(b.get()), 24u);
    // Both samples lie 12 pixels from the colour edge at x = 16, out of reach of the blur that
    // compression leaves around it.
    std::vector<int> left = fiPixel(b.get(), 4, 8), right = fiPixel(b.get(), 28, 8);
    // 0.9 * 255 is about 230, and 12 levels are allowed for JPEG loss. With red and blue swapped
    // the left sample would be near 26 and fail.
    EXPECT_NEAR(left[0], 230, 12);
    EXPECT_NEAR(right[2], 230, 12);
    SurfacePtr s(IMG_Load(path.c_str()));
    ASSERT_TRUE(s) << IMG_GetError();
    EXPECT_EQ(s->w, 32);
}

TEST(ImageWriters, DdsIsUncompressed32BitThatFreeImageReads)
{
    ag::Image img = pattern(8, 4, 4);
    std::string path = tempDir() + "moon.dds";
    ASSERT_TRUE(ag::writeDDS(path, img));
    FiPtr b = fiLoad(path);
    ASSERT_TRUE(b) << "FreeImage rejects the DDS file";
    ASSERT_EQ(FreeImage_GetWidth(b.get()), 8u);
    ASSERT_EQ(FreeImage_GetHeight(b.get()), 4u);
    ASSERT_EQ(FreeImage_GetBPP(b.get()), 32u);
    // EXPECT lets the loop run on and list each wrong pixel. Alpha is compared too, since both
    // vectors hold four values.
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 8; ++x)
            EXPECT_EQ(fiPixel(b.get(), x, y), expected(img, x, y)) << x << "," << y;
}

TEST(ImageWriters, UnwritablePathFailsWithoutCrashing)
{
    ag::Image img = pattern(2, 2, 3);
    // Directories cannot be created under /proc, so these paths fail even when the tests run as
    // root.
    EXPECT_FALSE(ag::writeBMP("/proc/no/such/dir/x.bmp", img));
    EXPECT_FALSE(ag::writePNG("/proc/no/such/dir/x.png", img));
    ag::Image bad;
    // Here the directory can be written to, so the refusal has to come from the
    // default-constructed image itself.
    EXPECT_FALSE(ag::writeTGA(tempDir() + "empty.tga", bad));
}

namespace {
// A face's material number is an index into this list: 0 is textured, 1 has a plain colour only.
std::vector<ag::Material> twoMaterials()
{
    ag::Material hull;
    hull.name = "casco";
    hull.diffuse = {0.7f, 0.7f, 0.75f};
    hull.texture = "metal.png";
    ag::Material dark;
    dark.name = "oscuro";
    dark.diffuse = {0.1f, 0.1f, 0.1f};
    return {hull, dark};
}
} // namespace

TEST(ModelWriters, ObjWithMtlImportsInAssimp)
{
    ag::Mesh m = ag::landerMesh();
    // Material 1 is kept and any other number becomes 0, so 2 turns into 0 and no face points past
    // the two materials supplied.
    for (ag::Face& f : m.faces)
        f.material = f.material == 1 ? 1 : 0;
    std::string path = tempDir() + "lander.obj";
    ASSERT_TRUE(ag::writeOBJ(path, m, twoMaterials(), "lander.mtl"));
    Assimp::Importer importer;
    // The importer owns the scene, so it must outlive every use of the pointer. On failure the
    // pointer is null.
    const aiScene* scene = importer.ReadFile(path, aiProcess_Triangulate);
    ASSERT_TRUE(scene) << importer.GetErrorString();
    unsigned faces = 0;
    bool normals = true, uvs = true;
    for (unsigned i = 0; i < scene->mNumMeshes; ++i) {
        // Assimp makes a separate mesh for each material, so only the sum over all meshes can
        // equal the source's face count.
        faces += scene->mMeshes[i]->mNumFaces;
        normals = normals && scene->mMeshes[i]->HasNormals();
        uvs = uvs && scene->mMeshes[i]->HasTextureCoords(0);
    }
    EXPECT_EQ(faces, m.faces.size());
    EXPECT_TRUE(normals);
    EXPECT_TRUE(uvs);
    bool foundTexture = false, foundDark = false;
    // Materials are found by name or texture and not by index, because the importer may add a
    // default one or order them differently.
    for (unsigned i = 0; i < scene->mNumMaterials; ++i) {
        aiString name;
        scene->mMaterials[i]->Get(AI_MATKEY_NAME, name);
        aiString tex;
        if (scene->mMaterials[i]->GetTexture(aiTextureType_DIFFUSE, 0, &tex) == AI_SUCCESS &&
            std::string(tex.C_Str()) == "metal.png")
            foundTexture = true;
        if (std::string(name.C_Str()) == "oscuro") {
            aiColor3D kd;
            scene->mMaterials[i]->Get(AI_MATKEY_COLOR_DIFFUSE, kd);
            // The colour passes through decimal text in the MTL file, hence the tolerance.
            EXPECT_NEAR(kd.r, 0.1f, 1e-3);
            foundDark = true;
        }
    }
    EXPECT_TRUE(foundTexture);
    EXPECT_TRUE(foundDark);
}

TEST(ModelWriters, ObjVariantsWithoutNormalsOrTexcoords)
{
    ag::Mesh m = ag::boxMesh({1, 2, 3});
    struct Case { bool normals, texcoords, crlf; };
    // The cases cover faces with positions only, with normals, and with texture coordinates plus
    // CRLF line ends. Each round overwrites the same box.obj.
    for (Case c : {Case{false, false, false}, Case{true, false, false}, Case{false, true, true}}) {
        ag::ObjOptions o;
        o.normals = c.normals;
        o.texcoords = c.texcoords;
        o.crlf = c.crlf;
        std::string path = tempDir() + "box.obj";
        ASSERT_TRUE(ag::writeOBJ(path, m, {}, "", o));
        Assimp::Importer importer;
        // Flags of 0 switch off post-processing, so the 12 faces below are the file's own: two
        // triangles for each of the box's six sides.
        const aiScene* scene = importer.ReadFile(path, 0);
        ASSERT_TRUE(scene) << importer.GetErrorString();
        ASSERT_EQ(scene->mNumMeshes, 1u);
        EXPECT_EQ(scene->mMeshes[0]->mNumFaces, 12u);
        EXPECT_EQ(scene->mMeshes[0]->HasTextureCoords(0), c.texcoords);
    }
}

TEST(ModelWriters, ThreeDsImportsInAssimpWithMaterialsAndUVs)
{
    ag::Mesh lander = ag::landerMesh();
    for (ag::Face& f : lander.faces)
        f.material = f.material == 1 ? 1 : 0;
    ag::Mesh rock = ag::asteroidMesh(5);
    std::vector<ag::Object3ds> objects = {{"lander", lander}, {"rock", rock}};
    std::string path = tempDir() + "scene.3ds";
    ASSERT_TRUE(ag::write3DS(path, objects, twoMaterials()));
    Assimp::Importer importer;
    const aiScene* scene = importer.ReadFile(path, aiProcess_Triangulate);
    ASSERT_TRUE(scene) << importer.GetErrorString();
    unsigned faces = 0;
    for (unsigned i = 0; i < scene->mNumMeshes; ++i) {
        faces += scene->mMeshes[i]->mNumFaces;
        EXPECT_TRUE(scene->mMeshes[i]->HasTextureCoords(0));
    }
    // The sum spans both objects, so losing one of them or a material's share of its faces would
    // show.
    EXPECT_EQ(faces, lander.faces.size() + rock.faces.size());
    bool texture = false;
    for (unsigned i = 0; i < scene->mNumMaterials; ++i) {
        aiString tex;
        if (scene->mMaterials[i]->GetTexture(aiTextureType_DIFFUSE, 0, &tex) == AI_SUCCESS)
            texture = texture || std::string(tex.C_Str()) == "metal.png";
    }
    EXPECT_TRUE(texture);
}

TEST(ModelWriters, ThreeDsRefusesObjectsOverTheFormatsLimit)
{
    ag::Mesh big;
    // 3DS stores vertex counts and indices in 16 bits. 70000 would wrap to 4464, so the writer has
    // to refuse it.
    for (int i = 0; i < 70000; ++i)
        big.addVertex({static_cast<float>(i), 0, 0});
    EXPECT_FALSE(ag::write3DS(tempDir() + "big.3ds", {{"big", big}}, {}));
}

TEST(Fonts, CopiedFontIsAFontFreeTypeRenders)
{
    std::string path = tempDir() + "Arial.ttf";
    ASSERT_TRUE(ag::copyFont(ag::FontFace::Sans, path));
    ag::Image img(64, 24, 3);
    int width = ag::drawText(img, path, 16, 2, 18, "Luna", {1, 1, 1});
    EXPECT_GT(width, 20);
    int lit = 0;
    // This counts bytes, not pixels: a white pixel adds three.
    for (std::uint8_t v : img.px)
        lit += v > 0;
    EXPECT_GT(lit, 30);
    // A font that cannot be opened must give a width of 0, not a crash.
    EXPECT_EQ(ag::drawText(img, tempDir() + "missing.ttf", 16, 0, 10, "x", {1, 1, 1}), 0);
}
