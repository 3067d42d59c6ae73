// A line of overlay text as a picture: SDL_ttf's rendering copied onto a
// surface of power-of-two sides (32 bits, blue-green-red-alpha bytes), as
// the overlay uploads it; and the fonts the overlay draws with.
#pragma once

#include <SDL/SDL.h>
#include <SDL/SDL_ttf.h>

#include <memory>
#include <string>
#include <vector>

struct SurfaceFree {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfaceHandle = std::unique_ptr<SDL_Surface, SurfaceFree>;

struct TextPicture {
    SurfaceHandle square;      // null: nothing to draw
    int textWidth = 0, textHeight = 0; // the rendered text's own size, 0 when nothing is drawn
};

// The text in `font` and `colour` on a square of power-of-two sides. An
// empty text, a missing font, a font that cannot render the text or a
// surface that cannot be made give no picture and a size of 0 x 0.
TextPicture renderTextPicture(TTF_Font* font, const std::string& text, SDL_Color colour);

// True when some pixel of a 32-bit surface is not black.
bool hasInk(SDL_Surface& s);

struct FontClose {
    void operator()(TTF_Font* f) const { TTF_CloseFont(f); }
};
using FontHandle = std::unique_ptr<TTF_Font, FontClose>;

// The overlay's two fonts (20 points for the menus and the display, 40 for
// the message), opened once from the first candidate file that opens and
// draws a line with ink: a damaged copy of the font that opens but draws
// nothing gives way to the next. Each candidate that fails is reported once
// on standard output ("Error loading font: ..."); with none, the pages draw
// no text.
class OverlayFonts {
public:
    explicit OverlayFonts(const std::vector<std::string>& candidates);
    // The font of that size (20 or 40), or null.
    TTF_Font* font(int size) const;
    // The file the fonts came from, "" when none.
    const std::string& path() const { return path_; }

private:
    FontHandle small_, large_;
    std::string path_;
};
