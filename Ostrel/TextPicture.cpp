/*
 * Turns a line of text into a padded surface for the overlay, and picks the fonts it is drawn
 * with. The OverlayFonts constructor runs each candidate through renderTextPicture and hasInk, the
 * same rendering path as real text, and keeps the first that leaves visible pixels. Failures come
 * back as empty pictures or null fonts, and renderTextPicture accepts a null font, so the two can
 * be chained without a check between them.
 */
#include "TextPicture.h"

#include <cstdio>

#include "Pages.h"

TextPicture renderTextPicture(TTF_Font* font, const std::string& text, SDL_Color colour) {
    TextPicture out;
    if (text.empty() || font == nullptr)
        return out;
    SurfaceHandle rendered(TTF_RenderText_Blended(font, text.c_str(), colour));
    if (!rendered || rendered->w <= 0 || rendered->h <= 0)
        return out;
    SurfaceHandle square(SDL_CreateRGBSurface(SDL_SWSURFACE, textureSide(rendered->w), textureSide(rendered->h), 32,
                                              0x00ff0000, 0x0000ff00, 0x000000ff, 0xff000000));
    if (!square)
        return out;
    // The line is blended onto the clear square by its alpha, so the square
    // holds the colour weighted by the coverage over black (and alpha 0):
    // the overlay adds it to the picture.
    if (SDL_BlitSurface(rendered.get(), nullptr, square.get(), nullptr) != 0)
        return out;
    // The result is filled in only after every step has worked, so a null square goes with a size
    // of 0 x 0. The size is the text's own, without the padding.
    out.square = std::move(square);
    out.textWidth = rendered->w;
    out.textHeight = rendered->h;
    return out;
}

bool hasInk(SDL_Surface& s) {
    if (s.format == nullptr || s.format->BytesPerPixel != 4)
        return false;
    // Alpha is left out of the test, since the blit leaves it at 0 even where there is text.
    const Uint32 colour = s.format->Rmask | s.format->Gmask | s.format->Bmask;
    if (SDL_LockSurface(&s) != 0)
        return false;
    bool ink = false;
    for (int y = 0; y < s.h && !ink; ++y) {
        // The pitch is in bytes, so the row offset is added before the cast to 32-bit pixels.
        const Uint32* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s.pixels) + y * s.pitch);
        for (int x = 0; x < s.w && !ink; ++x)
            ink = (row[x] & colour) != 0;
    }
    SDL_UnlockSurface(&s);
    return ink;
}

namespace {
void complain(const std::string& what) {
    std::printf("Error loading font: %s\n", what.c_str());
    std::fflush(stdout);
}
} // namespace

OverlayFonts::OverlayFonts(const std::vector<std::string>& candidates) {
    for (const std::string& path : candidates) {
        FontHandle small(TTF_OpenFont(path.c_str(), 20));
        FontHandle large(small ? TTF_OpenFont(path.c_str(), 40) : nullptr);
        if (!small || !large) {
            complain(path + ": " + SDL_GetError());
            continue;
        }
        // The first item of the main menu, as a test of the glyphs.
        const SDL_Color white = {255, 255, 255, 0};
        // The trial needs a colour other than black, which hasInk could not tell from the empty
        // square.
        TextPicture probe = renderTextPicture(small.get(), "New Game", white);
        if (!probe.square || !hasInk(*probe.square)) {
            complain(path + ": the font draws no text");
            continue;
        }
        // Both sizes are kept together or not at all; a rejected candidate's handles close its
        // fonts at the end of the loop pass.
        small_ = std::move(small);
        large_ = std::move(large);
        path_ = path;
        return;
    }
    if (candidates.empty())
        complain("no font file");
}

// The pointer stays owned by this object, so callers must not close it or keep it longer.
TTF_Font* OverlayFonts::font(int size) const {
    if (size == 20)
        return small_.get();
    if (size == 40)
        return large_.get();
    return nullptr;
}
