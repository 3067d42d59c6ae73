// The game's TrueType font and lines of text drawn in a 2D overlay.
#pragma once

#include <SDL/SDL.h>
#include <SDL/SDL_ttf.h>

#include "Fuente.h"
#include "Texto.h"

class TextController {
public:
    static TextController* getInstance();

    // Opens "res/cour.ttf" at 24 points; without it, or when it cannot draw
    // the game's texts, the process ends with ERROR_NO_SE_CARGO_LA_FUENTE.
    void init();
    TTF_Font* getFont() const { return fntCourier; }
    // Draws a Latin-1 line with its bottom-left corner at location's
    // position (overlay pixels); location's width and height receive the
    // rendered size.
    void SDL_GL_RenderText(const char* text, TTF_Font* font, SDL_Color color, SDL_Rect* location);
    // The overlay: origin at the window's bottom-left corner, y upwards.
    void glEnable2D();
    void glDisable2D();

private:
    Fuente fuente;
    TTF_Font* fntCourier = nullptr; // fuente's
    Modo2D modo2D;
};
