// Glyph textures for the on-screen texts: each character the display needs
// is rendered once through SDL_ttf into a texture of its own.
#pragma once

#include <cstdint>
#include <string>

#include <GL/gl.h>
#include <SDL/SDL.h>

class FonstManager {
public:
    struct GlyphSize {
        std::int16_t x = 0, y = 0;
        std::uint16_t w = 0, h = 0;
    };

    static FonstManager* GetInstance();

    void Init();
    // Renders the one-character text into the slot of `code`; false when
    // the font could not be opened or the glyph not rendered.
    bool RenderGlyph(const std::string& text, unsigned char code);
    // Draws a text with its upper-left corner at (x, y), y counted upwards.
    // Characters without a glyph are skipped.
    // Returns the number of glyphs drawn (characters without one are skipped).
    int DrawText(const std::string& text, float x, float y);

    GLuint GetTexture(unsigned char code) const { return _textures[code]; }
    GlyphSize GetSize(unsigned char code) const { return _sizes[code]; }

    static const char* FontPath() { return "resources\\fonts\\Android Nation Bold.ttf"; }
    // Why a font file cannot be used (it does not open, or it draws no
    // glyph); empty when it can. Needs SDL_ttf started.
    static std::string FontProblem(const std::string& file);
    // A text rendered from the font file at the display's size and colour
    // by SDL_ttf's solid renderer, the font opened for it and closed again;
    // null, with the reason, when the font does not open or the text does
    // not render. The caller frees the surface.
    static SDL_Surface* RenderSolid(const std::string& file, const std::string& text, std::string& why);

private:
    FonstManager() = default;

    GLuint _textures[256] = {};
    GlyphSize _sizes[256] = {};
};
