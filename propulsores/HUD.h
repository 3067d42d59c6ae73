// The overlay: panels, the minimap with both craft, and polygon-font texts.
#pragma once

#include <map>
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
    // The polygon font on "treai.ttf" at a face size (72 dpi).
    FTFont& fuente(unsigned tam);
    void escribir(const std::string& texto, unsigned tam);

    float ancho_, alto_;
    // The font is opened once per face size and kept: opening it again for
    // every text of every frame, or changing its size, makes it tessellate
    // its glyphs anew, which costs more than the rest of a frame.
    std::map<unsigned, std::unique_ptr<FTFont>> fuentes_;
};
