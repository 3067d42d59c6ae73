// Text drawn from one texture and one display list per character code,
// rendered from "fuentes\OCR-A.TTF" with FreeType.
#pragma once

#include <array>
#include <cstdarg>
#include <string>
#include <vector>

class GlyphFont {
public:
    // The glyphs are rendered on first use, so a font can be made before
    // there is a GL context (a failing FreeType call throws std::runtime_error).
    explicit GlyphFont(float height);
    ~GlyphFont();
    GlyphFont(const GlyphFont&) = delete;
    GlyphFont& operator=(const GlyphFont&) = delete;

    // Releases the glyphs and makes them again at another size.
    void remake(float height);
    float height() const { return height_; }
    unsigned listBase(); // builds the glyphs when needed

    static std::string fontFile(); // the font file on this machine

private:
    void build();
    void release();
    float height_;
    bool built_ = false;
    unsigned listBase_ = 0;
    std::array<unsigned, 128> textures_{};
};

// Text helpers, free of GL.
std::string formatText(const char* format, va_list args);
std::vector<std::string> splitLines(const std::string& text);
// The display-list offsets for a line: one per byte below 128; other bytes
// have no glyph and are left out.
std::vector<unsigned char> glyphCodes(const std::string& line);

// Draws text at window pixels (x, y), relative to the current model-view
// transform; newlines start new lines one line height (height / 0.63) lower.
void glPrint(GlyphFont& font, float x, float y, const char* format, ...)
    __attribute__((format(printf, 4, 5)));
void glPrintText(GlyphFont& font, float x, float y, const std::string& text);
