// The head-up display: a panel with speed, altitude and fuel, the outcome,
// the frame rate and the help list, written with SDL_ttf into textures.
#pragma once

#include <SDL/SDL.h>
#include <SDL/SDL_ttf.h>

#include <string>
#include <vector>

#include "FuenteTablero.h"

class Tablero {
public:
    Tablero(int ancho, int alto, std::string rutaFuente);
    ~Tablero();
    Tablero(const Tablero&) = delete;
    Tablero& operator=(const Tablero&) = delete;

    // Draws the display over the scene; returns 1 (and draws nothing) while
    // the font cannot be opened, 0 otherwise.
    int dibujar(int velocidad, int altitud, int combustible, bool perdi, bool gane, int fps, bool ayuda);

private:
    // Draws text with its top-left corner at (r.x, r.y) and writes its
    // width and height into r. With `guardar` the texture is kept (for the
    // help list) instead of being deleted after the quad.
    void texto(const std::string& t, SDL_Rect& r, bool guardar = false);

    int ancho, alto;
    bool reconstruir = true;
    FuenteTablero abierta;
    TTF_Font* fuente = nullptr; // the open font, while drawing
    SDL_Color color{100, 100, 100, 0};
    unsigned listaAyuda = 0;
    std::vector<unsigned> texturasAyuda;
};
