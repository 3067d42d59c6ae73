// The base of the screen toolkit: a rectangle in window pixels (origin at
// the lower left, y up) with its own glyph font.
#pragma once

#include "GlyphFont.h"

// The window's viewport as the toolkit sees it; the program sets it once
// the window is open.
struct Viewport {
    int x = 0, y = 0, width = 640, height = 480;
};
Viewport& uiViewport();

class UIElement {
public:
    UIElement(int x, int y, int width, int height);
    virtual ~UIElement() = default;
    UIElement(const UIElement&) = delete;
    UIElement& operator=(const UIElement&) = delete;

    virtual void Render() = 0;

    void remakeFont(float size) { font.remake(size); }

    int x, y, width, height;
    GlyphFont font{16.0f};

protected:
    // Orthographic projection of the viewport on a pushed projection matrix;
    // the model-view matrix pushed as well. Lighting, depth test and culling
    // are off until popOverlay().
    static void pushOverlay(bool resetModelView);
    static void popOverlay();
    // A display list holding one quad from (0, 0) to (w, h).
    static unsigned makeQuadList(int w, int h);
    // The element's filled rectangle in the colour (r, g, b), under an
    // overlay pushed with a fresh model-view moved to the element's corner,
    // so what is drawn on it is placed from there; popOverlay() ends it.
    void beginPanel(float r, float g, float b) const;
};
