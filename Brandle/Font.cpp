/*
 * Renders 128 character codes of a font file into GL textures and display lists, and draws text by
 * calling those lists. create fills a local Font and installs it behind theFont() once the glyphs
 * are done, so instance() is null until a create succeeds and again after destroy(). A list draws
 * its quad and then moves the modelview on by the glyph's advance, which lets print draw a line
 * with a single glCallLists.
 */
#include "Font.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_GLYPH_H

#include <memory>
#include <vector>

namespace {

std::unique_ptr<Font>& theFont() {
    static std::unique_ptr<Font> font;
    return font;
}

// Gives the smallest power of two not below n: 13 becomes 16, 16 stays 16, and the 0 of an empty
// glyph becomes 1, so a texture has at least one texel.
int nextPowerOfTwo(int n) {
    int p = 1;
    while (p < n) p <<= 1;
    return p;
}

// Releases the face before the library that owns it, on every return from create. The null checks
// cover a start-up that failed halfway.
struct FreeTypeLibrary {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    ~FreeTypeLibrary() {
        if (face) FT_Done_Face(face);
        if (library) FT_Done_FreeType(library);
    }
};

} // namespace

// Deletes GL objects, so the context must still exist when the font goes.
Font::~Font() {
    if (listBase_ != 0) {
        glDeleteLists(listBase_, kChars);
        glDeleteTextures(kChars, textures_);
    }
}

Font* Font::instance() { return theFont().get(); }
void Font::destroy() { theFont().reset(); }

bool Font::create(const std::string& path, std::string& error) {
    FreeTypeLibrary ft;
    if (FT_Init_FreeType(&ft.library)) {
        error = "FT_Init_FreeType failed";
        return false;
    }
    if (FT_New_Face(ft.library, path.c_str(), 0, &ft.face)) {
        error = "FT_New_Face failed (there is probably a problem with your font file)";
        return false;
    }
    // FreeType takes sizes in 64ths of a point; 18 points at 96 dpi make 18 * 96 / 72 = 24 pixels.
    FT_Set_Char_Size(ft.face, kSize * 64, kSize * 64, 96, 96);

    std::unique_ptr<Font> font(new Font());
    font->listBase_ = glGenLists(kChars);
    glGenTextures(kChars, font->textures_);
    // Glyph rows are 2 bytes a texel and as narrow as 1 texel: no padding.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    bool inked = false; // a font file cut short loads every glyph, but empty
    for (int ch = 0; ch < kChars; ++ch) {
        if (FT_Load_Glyph(ft.face, FT_Get_Char_Index(ft.face, static_cast<FT_ULong>(ch)),
                          FT_LOAD_DEFAULT)) {
            error = "FT_Load_Glyph failed";
            return false;
        }
        FT_Glyph glyph;
        if (FT_Get_Glyph(ft.face->glyph, &glyph)) {
            error = "FT_Get_Glyph failed";
            return false;
        }
        // The final 1 makes FreeType free the outline glyph and put the bitmap glyph in its place,
        // so a single FT_Done_Glyph is enough later.
        FT_Glyph_To_Bitmap(&glyph, FT_RENDER_MODE_NORMAL, nullptr, 1);
        auto* bitmapGlyph = reinterpret_cast<FT_BitmapGlyph>(glyph);
        const FT_Bitmap& bitmap = bitmapGlyph->bitmap;
        int bw = static_cast<int>(bitmap.width), rows = static_cast<int>(bitmap.rows);
        int tw = nextPowerOfTwo(bw), th = nextPowerOfTwo(rows);
        std::vector<GLubyte> texels(static_cast<size_t>(tw) * th * 2, 0);
        for (int j = 0; j < th; ++j)
            for (int i = 0; i < tw; ++i) {
                size_t k = 2 * (static_cast<size_t>(i) + static_cast<size_t>(j) * tw);
                // Luminance is full everywhere and the glyph's coverage goes into alpha, so
                // blending shapes the letter and the current colour can tint it.
                texels[k] = 255;
                texels[k + 1] = (i < bw && j < rows && bitmap.buffer)
                                    ? bitmap.buffer[i + bitmap.pitch * j]
                                    : 0;
                inked = inked || texels[k + 1] != 0;
            }
        glBindTexture(GL_TEXTURE_2D, font->textures_[ch]);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, tw, th, 0, GL_LUMINANCE_ALPHA, GL_UNSIGNED_BYTE,
                     texels.data());

        // The glyph fills only a corner of its padded texture: 13 pixels in a width of 16 end at x
        // = 13 / 16 = 0.8125.
        float x = static_cast<float>(bw) / tw, y = static_cast<float>(rows) / th;
        glNewList(font->listBase_ + ch, GL_COMPILE);
        glBindTexture(GL_TEXTURE_2D, font->textures_[ch]);
        glPushMatrix();
        glTranslatef(static_cast<float>(bitmapGlyph->left), 0, 0);
        // Puts the quad's lower edge relative to the baseline: a top of 13 with 18 rows gives -5,
        // a descender 5 pixels deep.
        glTranslatef(0, static_cast<float>(bitmapGlyph->top - rows), 0);
        glBegin(GL_QUADS);
        glTexCoord2f(0, 0); glVertex2f(0, static_cast<float>(rows));
        glTexCoord2f(0, y); glVertex2f(0, 0);
        glTexCoord2f(x, y); glVertex2f(static_cast<float>(bw), 0);
        glTexCoord2f(x, 0); glVertex2f(static_cast<float>(bw), static_cast<float>(rows));
        glEnd();
        glPopMatrix();
        // The advance is in 64ths of a pixel, hence the shift. It comes after the pop so that it
        // carries over to the next character's list.
        glTranslatef(static_cast<float>(ft.face->glyph->advance.x >> 6), 0, 0);
        glEndList();
        FT_Done_Glyph(glyph);
    }
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    if (!inked) {
        error = "FT_New_Face failed (there is probably a problem with your font file)";
        return false;
    }
    // Replaces an earlier font only now; a failed create leaves that one in use.
    theFont() = std::move(font);
    return true;
}

void Font::print(float x, float y, const std::string& text) const {
    const float lineHeight = kSize / 0.63f;
    std::vector<std::string> lines(1);
    for (char c : text) {
        if (c == '\n') lines.emplace_back();
        else lines.back() += c;
    }
    glMatrixMode(GL_MODELVIEW);
    glPushAttrib(GL_LIST_BIT);
    glListBase(listBase_);
    float m[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, m);
    for (size_t i = 0; i < lines.size(); ++i) {
        // Codes above 127 have no list: leave them out.
        std::string line;
        for (char c : lines[i])
            if (static_cast<unsigned char>(c) < kChars) line += c;
        glPushMatrix();
        // Placing the translation before the caller's matrix keeps x and y in window pixels, even
        // if that matrix scales or rotates the text. The pop below discards the advances, so the
        // next line starts at x again.
        glLoadIdentity();
        glTranslatef(x, y - lineHeight * static_cast<float>(i), 0);
        glMultMatrixf(m);
        glCallLists(static_cast<GLsizei>(line.size()), GL_UNSIGNED_BYTE, line.data());
        glPopMatrix();
    }
    glPopAttrib();
}
