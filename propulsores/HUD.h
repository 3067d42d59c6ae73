// The overlay: panels, the minimap with both craft, and polygon-font texts.
#pragma once

#include <memory>
#include <string>

class FTFont;

class HUD {
public:
    HUD(float ancho, float alto);
    virtual ~HUD();

    void inOrtho() const;
    void outOrtho() const;
    void renderMsjCentrado(const std::string& texto);
    void renderMsjAlPie(const std::string& texto);
    // Drops the font's glyphs (they belong to a GL context that a video
    // mode change replaced); the next text opens it again.
    void reloadFont();
    void render(float px, float py, float pz, float ex, float ey, float ez, float combustible, float vx, float vy,
                float vz, int lado);

private:
    FTFont& fuente();

    float ancho_, alto_;
    // The polygon font on "treai.ttf", opened once: opening it again for
    // every text of every frame (and tessellating its glyphs anew) costs
    // more than the rest of a frame.
    std::unique_ptr<FTFont> fuente_;
};
