/*
 * Opens a font on first request, returns the same pointer afterwards and closes it on destruction.
 */
#include "FuenteTablero.h"

#include <cstdio>
#include <utility>

FuenteTablero::FuenteTablero(std::string r, int p) : ruta(std::move(r)), puntos(p) {}

// Must run before TTF_Quit, as closing needs the library running.
FuenteTablero::~FuenteTablero()
{
    if (fuente)
        TTF_CloseFont(fuente);
}

TTF_Font* FuenteTablero::abrir()
{
    if (fuente)
        return fuente;
    fuente = TTF_OpenFont(ruta.c_str(), puntos);
    if (!fuente && !avisado) {
        std::printf("Error cargando fuente: %s\n", SDL_GetError());
        std::fflush(stdout);
        avisado = true;
    }
    return fuente;
}
