// Texts over the scene: each line rendered with SDL_ttf, copied into a
// power-of-two texture and added to the picture as a quad in window pixels.
#pragma once

#include <SDL/SDL.h>
#include <SDL/SDL_ttf.h>

#include <string>

#include "Pages.h"

// Lower-left corner in window pixels (y up); drawing a text stores its
// rendered width and height.
struct TextBox {
    Sint16 x = 0, y = 0, width = 0, height = 0;
};

void beginOverlay();
void drawText(TextBox& box, const std::string& text, TTF_Font* font, SDL_Color colour);

// Each page opens the font for the frame and closes it when done; a font
// that cannot be opened prints "Error loading font: ..." and draws nothing.
void drawMainMenu(const std::string& fontPath, int selected);
void drawSettings(const std::string& fontPath, int selected, bool wireframe, bool textures, bool smooth,
                  bool lightMoving, int lightColour, double speed);
void drawHud(const std::string& fontPath, int level, int lives, int fuel);
void drawMessage(const std::string& fontPath, const std::string& message);
