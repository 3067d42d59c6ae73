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
    // The overlays look at the letters straight on, in an orthographic
    // view: the back of an extruded letter faces away (culled) and its
    // sides stand edge-on (no pixel), so only the front is drawn. Off: all
    // three, for the check that the picture is the same.
    static bool frontFacesOnly;
    static const char* fontPath;
};
