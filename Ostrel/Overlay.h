// Texts over the scene: each line rendered with SDL_ttf, copied into a
// power-of-two texture and added to the picture as a quad in window pixels.
#pragma once

#include <SDL/SDL.h>
#include <SDL/SDL_ttf.h>

#include <GL/gl.h>

#include <map>
#include <string>
#include <tuple>

#include "Pages.h"
#include "TextPicture.h"

// Lower-left corner in window pixels (y up); drawing a text stores its
// rendered width and height.
struct TextBox {
    Sint16 x = 0, y = 0, width = 0, height = 0;
};

// The texts of the last frames as textures: the pages draw the same lines
// frame after frame, so a line is rendered and uploaded once while it stays
// on screen. A line not drawn in a frame is dropped at the next.
class TextTextures {
public:
    TextTextures() = default;
    ~TextTextures();
    TextTextures(const TextTextures&) = delete;
    TextTextures& operator=(const TextTextures&) = delete;

    struct Entry {
        GLuint texture = 0;        // 0: nothing to draw
        int side[2] = {0, 0};      // texture width and height
        int text[2] = {0, 0};      // the rendered text's width and height
        unsigned frame = 0;
    };
    // The line's texture, rendered on first use.
    const Entry& get(TTF_Font* font, const std::string& text, SDL_Color colour);
    // Starts a frame: drops what the previous frame did not draw.
    void nextFrame();

private:
    using Key = std::tuple<TTF_Font*, std::string, Uint32>;
    std::map<Key, Entry> entries_;
    unsigned frame_ = 0;
};

void beginOverlay();
void drawText(TextBox& box, const std::string& text, TTF_Font* font, SDL_Color colour, TextTextures& cache);

// The four pages; with no font they draw nothing.
void drawMainMenu(const OverlayFonts& fonts, TextTextures& cache, int selected);
void drawSettings(const OverlayFonts& fonts, TextTextures& cache, int selected, bool wireframe, bool textures,
                  bool smooth, bool lightMoving, int lightColour, double speed);
void drawHud(const OverlayFonts& fonts, TextTextures& cache, int level, int lives, int fuel);
void drawMessage(const OverlayFonts& fonts, TextTextures& cache, const std::string& message);
