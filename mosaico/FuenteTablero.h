// The display's TrueType font: opened once it can be and kept open. A font
// that cannot be opened is told once on the console; each frame tries it
// again, quietly.
#pragma once

#include <SDL/SDL_ttf.h>

#include <string>

class FuenteTablero {
public:
    FuenteTablero(std::string ruta, int puntos);
    ~FuenteTablero();
    FuenteTablero(const FuenteTablero&) = delete;
    FuenteTablero& operator=(const FuenteTablero&) = delete;

    // The open font, or null. The first failure prints "Error cargando
    // fuente: " with SDL's error text and a line end; later ones print
    // nothing.
    TTF_Font* abrir();

private:
    std::string ruta;
    int puntos;
    TTF_Font* fuente = nullptr;
    bool avisado = false;
};
