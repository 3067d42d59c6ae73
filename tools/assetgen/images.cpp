/*
 * Stores pixels, transforms and draws on them, and writes them out as image files. Blits, text and
 * most fills end in Image::set, which clips and blends, so drawing may run off the picture. The
 * BMP, TGA and DDS writers assemble the whole file in memory and hand it to writeFile, which makes
 * missing folders; PNG, JPEG and other formats go through FreeImage, for which the folder must
 * already exist. Each writer checks the image with validImage before reading pixels. FreeType and
 * FreeImage handles live in small owner types that release them on every return path.
 */
#include "assetgen.h"

#include <FreeImage.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace ag {

static std::uint8_t toByte(float v)
{
    // Clamps before rounding, so out-of-range colours saturate instead of wrapping round: 0.5
    // gives 128 and 1.2 gives 255.
    return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

Image::Image(int w_, int h_, int channels_)
    : w(w_), h(h_), channels(channels_), px(static_cast<size_t>(w_) * h_ * channels_, 0)
{
    if (channels == 4)
        for (size_t i = 3; i < px.size(); i += 4)
            px[i] = 255;
}

// Pixels outside the picture are ignored, which the text drawing relies on for clipping. With
// alpha below 1 the colour is mixed with what is stored, so the order of drawing matters.
void Image::set(int x, int y, Rgb c, float alpha)
{
    if (x < 0 || y < 0 || x >= w || y >= h)
        return;
    std::uint8_t* p = at(x, y);
    if (channels == 1) {
        float grey = 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
        p[0] = toByte(p[0] / 255.0f * (1 - alpha) + grey * alpha);
        return;
    }
    float in[3] = {c.r, c.g, c.b};
    if (channels == 4) {
        // "Over" compositing onto what is already there.
        float da = p[3] / 255.0f;
        // Half-opaque red over a fully transparent pixel gives oa = 0.5 and red 0.5 / 0.5 = 1, so
        // the hidden colour does not darken it. Over opaque black, oa is 1 and red becomes 0.5.
        float oa = alpha + da * (1 - alpha);
        for (int k = 0; k < 3; ++k) {
            float dst = p[k] / 255.0f;
            // Colours are stored unmultiplied, hence the division by oa; when both alphas are zero
            // the pixel becomes black.
            p[k] = toByte(oa > 0 ? (in[k] * alpha + dst * da * (1 - alpha)) / oa : 0);
        }
        p[3] = toByte(oa);
        return;
    }
    for (int k = 0; k < 3; ++k)
        p[k] = toByte(p[k] / 255.0f * (1 - alpha) + in[k] * alpha);
}

Rgb Image::get(int x, int y) const
{
    // Unlike set, this does no bounds check, so x and y must lie inside the picture. Alpha is left
    // out, and callers that need it read the fourth byte themselves.
    const std::uint8_t* p = at(x, y);
    if (channels == 1)
        return {p[0] / 255.0f, p[0] / 255.0f, p[0] / 255.0f};
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f};
}

Image flipVertical(const Image& img)
{
    Image out = img;
    size_t row = static_cast<size_t>(img.w) * img.channels;
    for (int y = 0; y < img.h; ++y)
        std::memcpy(&out.px[y * row], &img.px[(img.h - 1 - y) * row], row);
    return out;
}

Image flipHorizontal(const Image& img)
{
    // The copy only supplies the size and format; pixels are read from img, so no source is
    // overwritten before it is used.
    Image out = img;
    for (int y = 0; y < img.h; ++y)
        for (int x = 0; x < img.w; ++x)
            std::memcpy(out.at(x, y), img.at(img.w - 1 - x, y), img.channels);
    return out;
}

Image rotate90(const Image& img)
{
    // Width and height swap. In a 3 by 2 picture the top-left pixel (0, 0) goes to (1, 0), the top
    // right of the 2 by 3 result.
    Image out(img.h, img.w, img.channels);
    for (int y = 0; y < img.h; ++y)
        for (int x = 0; x < img.w; ++x)
            std::memcpy(out.at(img.h - 1 - y, x), img.at(x, y), img.channels);
    return out;
}

Image toGrey(const Image& img)
{
    if (img.channels == 1)
        return img;
    Image out(img.w, img.h, 1);
    for (int y = 0; y < img.h; ++y)
        for (int x = 0; x < img.w; ++x) {
            const std::uint8_t* p = img.at(x, y);
            // Integer weights that add up to 1000, with 500 added to round to nearest, so white
            // stays exactly 255.
            out.at(x, y)[0] = static_cast<std::uint8_t>((299 * p[0] + 587 * p[1] + 114 * p[2] + 500) / 1000);
        }
    return out;
}

Image toRGB(const Image& img)
{
    if (img.channels == 3)
        return img;
    Image out(img.w, img.h, 3);
    for (int y = 0; y < img.h; ++y)
        for (int x = 0; x < img.w; ++x) {
            const std::uint8_t* p = img.at(x, y);
            std::uint8_t* q = out.at(x, y);
            for (int k = 0; k < 3; ++k)
                q[k] = img.channels == 1 ? p[0] : p[k];
        }
    return out;
}

Image withAlpha(const Image& img, const std::function<float(int x, int y)>& alpha)
{
    // Going through toRGB lets grey, RGB and RGBA input share one path. An alpha channel already
    // in img is dropped and replaced by what the callback returns, clamped to 0..1.
    Image rgb = toRGB(img);
    Image out(img.w, img.h, 4);
    for (int y = 0; y < img.h; ++y)
        for (int x = 0; x < img.w; ++x) {
            std::memcpy(out.at(x, y), rgb.at(x, y), 3);
            out.at(x, y)[3] = toByte(alpha(x, y));
        }
    return out;
}

void blit(Image& dst, const Image& src, int x0, int y0)
{
    for (int y = 0; y < src.h; ++y)
        for (int x = 0; x < src.w; ++x) {
            int dx = x0 + x, dy = y0 + y;
            if (dx < 0 || dy < 0 || dx >= dst.w || dy >= dst.h)
                continue;
            // A source without alpha counts as opaque, so on an RGBA target it replaces the colour
            // and sets alpha to 255.
            float a = src.channels == 4 ? src.at(x, y)[3] / 255.0f : 1.0f;
            dst.set(dx, dy, src.get(x, y), a);
        }
}

void fillRect(Image& img, int x, int y, int w, int h, Rgb c, float alpha)
{
    for (int j = std::max(0, y); j < std::min(img.h, y + h); ++j)
        for (int i = std::max(0, x); i < std::min(img.w, x + w); ++i) {
            // On an RGBA image a translucent fill replaces the pixels instead of blending: alpha
            // 0.5 leaves 128 whatever was there. This is how a region can be made transparent,
            // which blending through set could not do.
            if (img.channels == 4 && alpha < 1.0f) {
                std::uint8_t* p = img.at(i, j);
                p[0] = toByte(c.r); p[1] = toByte(c.g); p[2] = toByte(c.b); p[3] = toByte(alpha);
            } else {
                img.set(i, j, c, alpha);
            }
        }
}

void drawFrame(Image& img, int x, int y, int w, int h, int t, Rgb c)
{
    // The four strips lie inside the rectangle and overlap at the corners, which does no harm
    // because they are opaque.
    fillRect(img, x, y, w, t, c);
    fillRect(img, x, y + h - t, w, t, c);
    fillRect(img, x, y, t, h, c);
    fillRect(img, x + w - t, y, t, h, c);
}

namespace {
// Owns one FreeType library and one face opened from it. A failure in the constructor leaves face
// null, and users must test that before drawing; the destructor still runs and releases whatever
// was opened.
struct FreeTypeFace {
    FT_Library lib = nullptr;
    FT_Face face = nullptr;
    FreeTypeFace(const std::string& path, int px)
    {
        if (FT_Init_FreeType(&lib) != 0) {
            lib = nullptr;
            return;
        }
        if (FT_New_Face(lib, path.c_str(), 0, &face) != 0) {
            face = nullptr;
            return;
        }
        // A width of 0 tells FreeType to use the same size as the height. Heights below 1 are
        // raised to 1.
        FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(std::max(1, px)));
    }
    ~FreeTypeFace()
    {
        // The face belongs to the library, so it has to go first.
        if (face)
            FT_Done_Face(face);
        if (lib)
            FT_Done_FreeType(lib);
    }
    // A copy would release the same handles twice.
    FreeTypeFace(const FreeTypeFace&) = delete;
    FreeTypeFace& operator=(const FreeTypeFace&) = delete;
};

// Decodes UTF-8 into code points; bad bytes become '?'.
std::vector<unsigned> codePoints(const std::string& s)
{
    std::vector<unsigned> out;
    for (size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        // The leading bits of the first byte give the number of bytes that follow: 110 means one,
        // 1110 two, 11110 three. Anything else above 0x7F, such as a stray continuation byte,
        // gives -1.
        int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
        // A sequence cut off by the end of the string also becomes '?'. Only one byte is skipped,
        // so decoding resumes at the next one.
        if (extra < 0 || i + static_cast<size_t>(extra) >= s.size()) {
            out.push_back('?');
            ++i;
            continue;
        }
        // The mask drops the length bits, keeping 5, 4 or 3 bits for one, two or three extra
        // bytes. For the bytes C3 A9 this gives 3, and the loop makes it 3 * 64 + 0x29 = 0xE9.
        unsigned cp = extra == 0 ? c : (c & (0x3F >> extra));
        for (int k = 1; k <= extra; ++k)
            cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        out.push_back(cp);
        i += extra + 1;
    }
    return out;
}
} // namespace

int drawText(Image& img, const std::string& fontPath, int pixelHeight, int x, int baselineY,
             const std::string& text, Rgb c)
{
    FreeTypeFace ft(fontPath, pixelHeight);
    if (!ft.face) {
        std::fprintf(stderr, "assetgen: cannot open font %s\n", fontPath.c_str());
        return 0;
    }
    int pen = x;
    for (unsigned cp : codePoints(text)) {
        // A character that fails to load leaves no mark and does not move the pen.
        if (FT_Load_Char(ft.face, cp, FT_LOAD_RENDER) != 0)
            continue;
        FT_GlyphSlot g = ft.face->glyph;
        const FT_Bitmap& bm = g->bitmap;
        for (unsigned row = 0; row < bm.rows; ++row)
            for (unsigned col = 0; col < bm.width; ++col) {
                // Rows are pitch bytes apart, which can be more than width. The coverage of 0 to
                // 255 serves as alpha, which gives smooth edges.
                float a = bm.buffer[row * bm.pitch + col] / 255.0f;
                // bitmap_top counts upward from the baseline while picture rows count downward, so
                // it is subtracted.
                if (a > 0)
                    img.set(pen + g->bitmap_left + static_cast<int>(col),
                            baselineY - g->bitmap_top + static_cast<int>(row), c, a);
            }
        // The advance is in 1/64 pixel, so 640 moves the pen by 10; any fraction is dropped.
        pen += static_cast<int>(g->advance.x >> 6);
    }
    return pen - x;
}

int textWidth(const std::string& fontPath, int pixelHeight, const std::string& text)
{
    FreeTypeFace ft(fontPath, pixelHeight);
    if (!ft.face)
        return 0;
    // Adds whole-pixel advances in the same way as drawText but without rendering, so the result
    // can be used to place text before drawing it. A font that cannot be opened gives 0 with no
    // message.
    int pen = 0;
    for (unsigned cp : codePoints(text))
        if (FT_Load_Char(ft.face, cp, FT_LOAD_DEFAULT) == 0)
            pen += static_cast<int>(ft.face->glyph->advance.x >> 6);
    return pen;
}

// ---------------------------------------------------------------- writers

static void put16(std::vector<std::uint8_t>& b, unsigned v)
{
    // Low byte first, as BMP, TGA and DDS all require, whatever the byte order of the machine.
    b.push_back(static_cast<std::uint8_t>(v & 0xFF));
    b.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
}
static void put32(std::vector<std::uint8_t>& b, std::uint32_t v)
{
    put16(b, v & 0xFFFF);
    put16(b, v >> 16);
}

// The fields of Image are public and can drift apart. Checking that px matches the size and
// channel count lets the writers index pixels without further checks.
static bool validImage(const std::string& path, const Image& img)
{
    if (img.w <= 0 || img.h <= 0 || (img.channels != 1 && img.channels != 3 && img.channels != 4) ||
        img.px.size() != static_cast<size_t>(img.w) * img.h * img.channels) {
        std::fprintf(stderr, "assetgen: bad image for %s\n", path.c_str());
        return false;
    }
    return true;
}

bool writeBMP(const std::string& path, const Image& img)
{
    if (!validImage(path, img))
        return false;
    bool grey = img.channels == 1;
    int bpp = grey ? 8 : 24;
    // BMP rows are padded to a multiple of 4 bytes: 5 pixels of 3 bytes make 15, stored as 16.
    std::uint32_t rowBytes = (static_cast<std::uint32_t>(img.w) * (bpp / 8) + 3u) & ~3u;
    std::uint32_t palette = grey ? 256 * 4 : 0;
    // File header, info header and palette come before the pixels, so they start at byte 54 for
    // colour and 1078 for grey.
    std::uint32_t offset = 14 + 40 + palette;
    std::uint32_t size = offset + rowBytes * static_cast<std::uint32_t>(img.h);
    std::vector<std::uint8_t> b;
    b.reserve(size);
    b.push_back('B');
    b.push_back('M');
    put32(b, size);
    put32(b, 0);
    put32(b, offset);
    put32(b, 40);
    put32(b, static_cast<std::uint32_t>(img.w));
    put32(b, static_cast<std::uint32_t>(img.h)); // positive: bottom-up rows
    put16(b, 1);
    put16(b, static_cast<unsigned>(bpp));
    put32(b, 0); // no compression
    put32(b, rowBytes * static_cast<std::uint32_t>(img.h));
    put32(b, 2835);
    put32(b, 2835);
    put32(b, grey ? 256 : 0);
    put32(b, 0);
    // Entry i is the grey level i, so pixel bytes can be stored unchanged as palette indices.
    if (grey)
        for (int i = 0; i < 256; ++i) {
            b.push_back(static_cast<std::uint8_t>(i));
            b.push_back(static_cast<std::uint8_t>(i));
            b.push_back(static_cast<std::uint8_t>(i));
            b.push_back(0);
        }
    // The last row goes first, to match the positive height in the header.
    for (int y = img.h - 1; y >= 0; --y) {
        size_t start = b.size();
        for (int x = 0; x < img.w; ++x) {
            const std::uint8_t* p = img.at(x, y);
            if (grey) {
                b.push_back(p[0]);
            } else {
                // Colour is stored as blue, green, red, the reverse of the order in memory.
                b.push_back(p[2]);
                b.push_back(p[1]);
                b.push_back(p[0]);
            }
        }
        while (b.size() - start < rowBytes)
            b.push_back(0);
    }
    return writeFile(path, b);
}

bool writeTGA(const std::string& path, const Image& img, bool topLeftOrigin)
{
    // TGA holds width and height in 16 bits. A larger picture returns false without a message.
    if (!validImage(path, img) || img.w > 0xFFFF || img.h > 0xFFFF)
        return false;
    std::vector<std::uint8_t> b;
    b.push_back(0);                                 // no image id
    b.push_back(0);                                 // no colour map
    b.push_back(img.channels == 1 ? 3 : 2);         // uncompressed grey / true colour
    for (int i = 0; i < 5; ++i)
        b.push_back(0);                             // colour map fields
    put16(b, 0);
    put16(b, 0);                                    // origin
    put16(b, static_cast<unsigned>(img.w));
    put16(b, static_cast<unsigned>(img.h));
    b.push_back(static_cast<std::uint8_t>(img.channels * 8));
    // The low bits give the number of alpha bits, and 0x20 says that the first row is the top one.
    // It must agree with the row order chosen in the loop below.
    b.push_back(static_cast<std::uint8_t>((img.channels == 4 ? 8 : 0) | (topLeftOrigin ? 0x20 : 0)));
    for (int r = 0; r < img.h; ++r) {
        int y = topLeftOrigin ? r : img.h - 1 - r;
        for (int x = 0; x < img.w; ++x) {
            const std::uint8_t* p = img.at(x, y);
            if (img.channels == 1) {
                b.push_back(p[0]);
            } else {
                b.push_back(p[2]);
                b.push_back(p[1]);
                b.push_back(p[0]);
                if (img.channels == 4)
                    b.push_back(p[3]);
            }
        }
    }
    return writeFile(path, b);
}

bool writeDDS(const std::string& path, const Image& img)
{
    if (!validImage(path, img))
        return false;
    // The four magic bytes are not counted in the header size of 124 that follows.
    std::vector<std::uint8_t> b = {'D', 'D', 'S', ' '};
    put32(b, 124);
    put32(b, 0x1 | 0x2 | 0x4 | 0x8 | 0x1000); // caps, height, width, pitch, pixel format
    put32(b, static_cast<std::uint32_t>(img.h));
    put32(b, static_cast<std::uint32_t>(img.w));
    put32(b, static_cast<std::uint32_t>(img.w) * 4);
    put32(b, 0); // depth
    put32(b, 0); // mipmaps
    for (int i = 0; i < 11; ++i)
        put32(b, 0);
    put32(b, 32);         // pixel format size
    put32(b, 0x40 | 0x1); // RGB with alpha
    put32(b, 0);          // no FourCC
    put32(b, 32);
    // Masks for red, green, blue and alpha within a little-endian 32-bit value, which puts blue
    // first in the file. The bytes pushed in the pixel loop must keep this order.
    put32(b, 0x00FF0000);
    put32(b, 0x0000FF00);
    put32(b, 0x000000FF);
    put32(b, 0xFF000000);
    put32(b, 0x1000); // texture
    for (int i = 0; i < 4; ++i)
        put32(b, 0);
    for (int y = 0; y < img.h; ++y)
        for (int x = 0; x < img.w; ++x) {
            // get spreads a grey value over all three channels, and toByte brings each byte back
            // unchanged, so nothing is lost by passing through floats.
            Rgb c = img.get(x, y);
            b.push_back(toByte(c.b));
            b.push_back(toByte(c.g));
            b.push_back(toByte(c.r));
            b.push_back(img.channels == 4 ? img.at(x, y)[3] : 255);
        }
    return writeFile(path, b);
}

namespace {
// Takes ownership of a bitmap and unloads it on destruction. Null is accepted, so the result of
// toFreeImage can be wrapped before it is checked.
struct FiBitmap {
    FIBITMAP* bmp = nullptr;
    explicit FiBitmap(FIBITMAP* b) : bmp(b) {}
    ~FiBitmap()
    {
        if (bmp)
            FreeImage_Unload(bmp);
    }
    FiBitmap(const FiBitmap&) = delete;
    FiBitmap& operator=(const FiBitmap&) = delete;
};

// Copies the picture into a new FreeImage bitmap, or returns null when allocation fails. The
// caller owns the result and must unload it.
FIBITMAP* toFreeImage(const Image& img)
{
    int bpp = img.channels * 8;
    FIBITMAP* bmp = FreeImage_Allocate(img.w, img.h, bpp, FI_RGBA_RED_MASK, FI_RGBA_GREEN_MASK, FI_RGBA_BLUE_MASK);
    if (!bmp)
        return nullptr;
    if (img.channels == 1) {
        // An 8-bit bitmap shows its pixels through a palette, so it is filled with a straight grey
        // ramp.
        RGBQUAD* pal = FreeImage_GetPalette(bmp);
        for (int i = 0; i < 256; ++i) {
            pal[i].rgbRed = pal[i].rgbGreen = pal[i].rgbBlue = static_cast<BYTE>(i);
            pal[i].rgbReserved = 0;
        }
    }
    for (int y = 0; y < img.h; ++y) {
        BYTE* line = FreeImage_GetScanLine(bmp, img.h - 1 - y); // FreeImage rows run bottom-up
        for (int x = 0; x < img.w; ++x) {
            const std::uint8_t* p = img.at(x, y);
            BYTE* q = line + x * img.channels;
            if (img.channels == 1) {
                q[0] = p[0];
            } else {
                // The byte positions of the channels depend on the platform, so FreeImage's index
                // constants are used instead of fixed offsets.
                q[FI_RGBA_RED] = p[0];
                q[FI_RGBA_GREEN] = p[1];
                q[FI_RGBA_BLUE] = p[2];
                if (img.channels == 4)
                    q[FI_RGBA_ALPHA] = p[3];
            }
        }
    }
    return bmp;
}

bool saveFreeImage(const std::string& path, const Image& img, FREE_IMAGE_FORMAT fif, int flags)
{
    if (!validImage(path, img))
        return false;
    FiBitmap bmp(toFreeImage(img));
    if (!bmp.bmp || !FreeImage_Save(fif, bmp.bmp, path.c_str(), flags)) {
        std::fprintf(stderr, "assetgen: cannot write %s\n", path.c_str());
        return false;
    }
    return true;
}
} // namespace

bool writePNG(const std::string& path, const Image& img)
{
    return saveFreeImage(path, img, FIF_PNG, PNG_DEFAULT);
}

bool writeJPEG(const std::string& path, const Image& img, int quality)
{
    // JPEG has no alpha channel, so it is dropped first. The quality is passed in FreeImage's
    // flags argument, where 0 means the default and larger numbers are option bits; clamping to
    // 1..100 avoids both.
    if (img.channels == 4)
        return saveFreeImage(path, toRGB(img), FIF_JPEG, std::clamp(quality, 1, 100));
    return saveFreeImage(path, img, FIF_JPEG, std::clamp(quality, 1, 100));
}

bool writeImage(const std::string& path, const Image& img)
{
    // Without a dot, find_last_of gives npos and adding 1 wraps to 0, so the whole path is taken
    // as the extension.
    std::string ext = path.substr(path.find_last_of('.') + 1);
    for (char& ch : ext)
        ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    if (ext == "bmp")
        return writeBMP(path, img);
    if (ext == "tga")
        return writeTGA(path, img);
    if (ext == "dds")
        return writeDDS(path, img);
    if (ext == "png")
        return writePNG(path, img);
    if (ext == "jpg" || ext == "jpeg")
        return writeJPEG(path, img);
    // Other extensions are left to FreeImage, which picks the format from the file name; flags of
    // 0 select that format's defaults.
    FREE_IMAGE_FORMAT fif = FreeImage_GetFIFFromFilename(path.c_str());
    if (fif == FIF_UNKNOWN) {
        std::fprintf(stderr, "assetgen: no writer for %s\n", path.c_str());
        return false;
    }
    return saveFreeImage(path, img, fif, 0);
}

} // namespace ag
