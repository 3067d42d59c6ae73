/*
 * Turns a font file into 128 OpenGL textures and display lists, one per ASCII code, and prints
 * text with them in window coordinates. Nothing is loaded until listBase is first asked for, so a
 * GlyphFont can be constructed before there is an OpenGL context, but printing needs one, and so
 * does releasing a built font. glPrint formats its arguments and passes the result to glPrintText,
 * which splits it into lines, turns each into list numbers and draws it. FreeType is needed just
 * while building.
 */
#include "GlyphFont.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_GLYPH_H
#include <GL/gl.h>

#include <cstdio>
#include <stdexcept>

#include "platform.h"

namespace {

// Gives the smallest power of two not below v: 5 becomes 8, and 0 becomes 1, so a blank glyph such
// as the space still gets a valid texture.
int nextPowerOfTwo(int v)
{
    int p = 1;
    while (p < v)
        p <<= 1;
    return p;
}

// Releases FreeType's library and face however building ends.
struct FreeTypeSession {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    ~FreeTypeSession()
    {
        // The face goes first because closing the library also destroys the faces opened from it.
        if (face)
            FT_Done_Face(face);
        if (library)
            FT_Done_FreeType(library);
    }
};

// FT_Get_Glyph makes a copy that the face does not own. Converting it to a bitmap replaces the
// pointer and frees the old glyph, so this holder releases whichever one is current, also when an
// exception is thrown.
struct GlyphHolder {
    FT_Glyph glyph = nullptr;
    ~GlyphHolder()
    {
        if (glyph)
            FT_Done_Glyph(glyph);
    }
};

} // namespace

GlyphFont::GlyphFont(float height) : height_(height) {}

GlyphFont::~GlyphFont() { release(); }

std::string GlyphFont::fontFile() { return platform::nativePath("fuentes\\OCR-A.TTF"); }

// A new height takes effect lazily: the old lists are freed here and the next listBase call builds
// the new ones.
void GlyphFont::remake(float height)
{
    if (built_ && height == height_)
        return; // the same glyphs again
    release();
    height_ = height;
}

unsigned GlyphFont::listBase()
{
    if (!built_)
        build();
    return listBase_;
}

void GlyphFont::release()
{
    if (!built_)
        return;
    glDeleteLists(listBase_, 128);
    glDeleteTextures(128, textures_.data());
    textures_.fill(0);
    listBase_ = 0;
    built_ = false;
}

void GlyphFont::build()
{
    FreeTypeSession ft;
    if (FT_Init_FreeType(&ft.library))
        throw std::runtime_error("FT_Init_FreeType failed");
    if (FT_New_Face(ft.library, fontFile().c_str(), 0, &ft.face))
        throw std::runtime_error("FT_New_Face failed (there is probably a problem with your font file)");
    // FreeType takes sizes in 64ths of a point, so a height of 10 becomes 640; at 96 dpi that is
    // about 13.3 pixels.
    const FT_F26Dot6 size = static_cast<FT_F26Dot6>(height_ * 64.0f);
    if (FT_Set_Char_Size(ft.face, size, size, 96, 96))
        throw std::runtime_error("FT_Set_Char_Size failed");

    const GLuint base = glGenLists(128);
    std::array<GLuint, 128> names{};
    glGenTextures(128, names.data());
    listBase_ = base;
    textures_ = names;
    built_ = true; // from here on release() frees what was made

    std::vector<unsigned char> pairs;
    bool inked = false; // a damaged font file loads every glyph, but empty
    for (unsigned c = 0; c < 128; ++c) {
        if (FT_Load_Glyph(ft.face, FT_Get_Char_Index(ft.face, c), FT_LOAD_DEFAULT))
            throw std::runtime_error("FT_Load_Glyph failed");
        GlyphHolder holder;
        if (FT_Get_Glyph(ft.face->glyph, &holder.glyph))
            throw std::runtime_error("FT_Get_Glyph failed");
        if (FT_Glyph_To_Bitmap(&holder.glyph, FT_RENDER_MODE_NORMAL, nullptr, 1))
            throw std::runtime_error("FT_Glyph_To_Bitmap failed");
        const FT_BitmapGlyph bitmapGlyph = reinterpret_cast<FT_BitmapGlyph>(holder.glyph);
        const FT_Bitmap& bitmap = bitmapGlyph->bitmap;
        const int bw = static_cast<int>(bitmap.width);
        const int rows = static_cast<int>(bitmap.rows);
        const int W = nextPowerOfTwo(bw);
        const int H = nextPowerOfTwo(rows);
        // The area outside the bitmap stays zero, hence transparent, where the texture was rounded
        // up.
        pairs.assign(static_cast<size_t>(W) * H * 2, 0);
        for (int j = 0; j < rows; ++j) {
            // Rows are pitch bytes apart, which can differ from the bitmap's width.
            const unsigned char* row = bitmap.buffer + static_cast<long>(j) * bitmap.pitch;
            for (int i = 0; i < bw; ++i) {
                const size_t at = (static_cast<size_t>(j) * W + i) * 2;
                // The coverage goes into both luminance and alpha, so the edges fade out under
                // blending and the current colour tints the glyph.
                pairs[at] = pairs[at + 1] = row[i];
                inked = inked || row[i] != 0;
            }
        }
        glBindTexture(GL_TEXTURE_2D, textures_[c]);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1); // rows of one pair are not 4-byte aligned
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, W, H, 0, GL_LUMINANCE_ALPHA, GL_UNSIGNED_BYTE,
                     pairs.data());
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);

        // Limits the quad to the inked part of the texture: a bitmap 5 wide in a texture 8 wide
        // ends at 0.625.
        const float x = static_cast<float>(bw) / W;
        const float y = static_cast<float>(rows) / H;
        glNewList(listBase_ + c, GL_COMPILE);
        glBindTexture(GL_TEXTURE_2D, textures_[c]);
        glPushMatrix();
        glTranslatef(static_cast<float>(bitmapGlyph->left), 0.0f, 0.0f);
        // Drops the quad so that descenders hang below the baseline: with top 8 and 10 rows it
        // moves down by 2.
        glTranslatef(0.0f, static_cast<float>(bitmapGlyph->top - rows), 0.0f);
        glBegin(GL_QUADS);
        // The bitmap's first row is its top one, so texture coordinate 0 belongs to the upper edge
        // of the quad.
        glTexCoord2f(0.0f, 0.0f);
        glVertex2f(0.0f, static_cast<float>(rows));
        glTexCoord2f(0.0f, y);
        glVertex2f(0.0f, 0.0f);
        glTexCoord2f(x, y);
        glVertex2f(static_cast<float>(bw), 0.0f);
        glTexCoord2f(x, 0.0f);
        glVertex2f(static_cast<float>(bw), static_cast<float>(rows));
        glEnd();
        glPopMatrix();
        // The advance is in 64ths of a pixel, so 576 moves the pen by 9. It stands after
        // glPopMatrix so that the shift survives and the next list starts there.
        glTranslatef(static_cast<float>(ft.face->glyph->advance.x >> 6), 0.0f, 0.0f);
        glEndList();
    }
    if (!inked)
        throw std::runtime_error("FT_New_Face failed (there is probably a problem with your font file)");
}

std::string formatText(const char* format, va_list args)
{
    if (!format)
        return std::string();
    va_list copy;
    // Measuring uses up an argument list, so it works on a copy and leaves args for the real
    // formatting.
    va_copy(copy, args);
    const int n = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    // Covers both a formatting error, which is negative, and an empty result.
    if (n <= 0)
        return std::string();
    // The extra byte is for the terminator vsnprintf writes; the resize below removes it.
    std::string text(static_cast<size_t>(n) + 1, '\0');
    std::vsnprintf(&text[0], text.size(), format, args);
    text.resize(static_cast<size_t>(n));
    return text;
}

// Always gives at least one line: empty text yields one empty line, and "a\n" yields "a" and an
// empty one.
std::vector<std::string> splitLines(const std::string& text)
{
    std::vector<std::string> lines;
    size_t start = 0;
    for (;;) {
        const size_t nl = text.find('\n', start);
        if (nl == std::string::npos) {
            lines.push_back(text.substr(start));
            return lines;
        }
        lines.push_back(text.substr(start, nl - start));
        start = nl + 1;
    }
}

std::vector<unsigned char> glyphCodes(const std::string& line)
{
    std::vector<unsigned char> codes;
    codes.reserve(line.size());
    for (char ch : line) {
        // Where char is signed, bytes from 128 up would be negative and pass the test below. They
        // are dropped because there are just 128 lists.
        const unsigned char c = static_cast<unsigned char>(ch);
        if (c < 128)
            codes.push_back(c);
    }
    return codes;
}

void glPrint(GlyphFont& font, float x, float y, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    const std::string text = formatText(format, args);
    va_end(args);
    glPrintText(font, x, y, text);
}

void glPrintText(GlyphFont& font, float x, float y, const std::string& text)
{
    // Building may throw, so it happens before any matrix or attribute is pushed.
    const GLuint base = font.listBase();

    glPushAttrib(GL_TRANSFORM_BIT);
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glOrtho(viewport[0], viewport[2], viewport[1], viewport[3], -1.0, 1.0);
    // Restores the caller's matrix mode; the projection matrix itself stays pushed until the end
    // of the function.
    glPopAttrib();

    // For a font height of 10 the lines are about 15.9 units apart.
    const float lineHeight = font.height() / 0.63f;
    const std::vector<std::string> lines = splitLines(text);

    glPushAttrib(GL_LIST_BIT | GL_CURRENT_BIT | GL_ENABLE_BIT | GL_TRANSFORM_BIT);
    glMatrixMode(GL_MODELVIEW);
    glDisable(GL_LIGHTING);
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_TEXTURE_2D);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glListBase(base);
    GLfloat modelview[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, modelview);
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::vector<unsigned char> codes = glyphCodes(lines[i]);
        glPushMatrix();
        glLoadIdentity();
        glTranslatef(x, y - lineHeight * static_cast<float>(i), 0.0f);
        // The offset is applied outside the caller's matrix, so x and y stay in window units while
        // the caller's scaling or rotation still acts on the glyphs.
        glMultMatrixf(modelview);
        // An empty line draws nothing but still takes up its height, since the offset uses the
        // line's index.
        if (!codes.empty())
            glCallLists(static_cast<GLsizei>(codes.size()), GL_UNSIGNED_BYTE, codes.data());
        glPopMatrix();
    }
    glPopAttrib();

    glPushAttrib(GL_TRANSFORM_BIT);
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glPopAttrib();
}
