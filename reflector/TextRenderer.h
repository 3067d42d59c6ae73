// Extruded 3D text from "Arial.ttf", drawn in the 640x480 overlay.
#pragma once

#include <FTGL/ftgl.h>

#include <memory>
#include <string>

class TextRenderer {
public:
    // The extruded font at a face size, set up for the overlay. When
    // fonts are kept open the same font is handed out every frame; else a
    // new one is opened (and closed when the caller lets it go).
    static std::shared_ptr<FTFont> openFont(unsigned faceSize);
    // Draws text with its origin at (fx x 640, fy x 480).
    static void drawText(FTFont* font, const std::string& text, double fx, double fy);
    // The flat 640x480 overlay the panels draw in: untextured, unlit, filled,
    // white; endOverlay puts back both matrices.
    static void beginOverlay();
    static void endOverlay();

    // Why the font file cannot draw text (it does not open, or its glyphs
    // are empty, as in a file cut short); empty when it can.
    static std::string fontProblem();

    static bool keepFontsOpen;
    static const char* fontPath;
};
