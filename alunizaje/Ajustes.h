// The six settings of a run, changed on the settings screens.
#pragma once

class Ajustes {
public:
    Ajustes() = default;
    virtual ~Ajustes() = default;

    bool getVelJuego() const { return velJuego; }
    void setVelJuego(bool v) { velJuego = v; }
    bool getWireframe() const { return wireframe; }
    void setWireframe(bool v) { wireframe = v; }
    bool getFacetado() const { return facetado; }
    void setFacetado(bool v) { facetado = v; }
    bool getTexturas() const { return texturas; }
    void setTexturas(bool v) { texturas = v; }
    bool getPosLuz() const { return posLuz; }
    void setPosLuz(bool v) { posLuz = v; }
    bool getColorLuz() const { return colorLuz; }
    void setColorLuz(bool v) { colorLuz = v; }

private:
    bool velJuego = true;   // normal speed (off doubles the step)
    bool wireframe = false; // polygons as lines
    bool facetado = false;  // flat shading
    bool texturas = true;   // texturing on
    bool posLuz = true;     // light from a fixed direction (off: a point)
    bool colorLuz = true;   // grey-white light (off: red)
};
