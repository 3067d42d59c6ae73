// What the overlay writes and where it puts the minimap's dots.
#pragma once

#include <string>

// "Fuel: " and the fuel with one decimal.
std::string textoCombustible(float combustible);
// "Velocidad nave: X:.. Y:.. Z:.." with two decimals each.
std::string textoVelocidad(float vx, float vy, float vz);

// The minimap is 180 x 180 at the top-right corner of an overlay `ancho`
// wide (y up, 0 at the top edge): world x runs left to right across it,
// world z from its bottom (z = 0) to its top (z = lado).
void puntoMinimapa(float x, float z, float ancho, int lado, float& px, float& py);

extern const char* const kMensajePausa;
extern const char* const kPiePausa;
extern const char* const kMensajeChoque;
extern const char* const kMensajeAterrizaje;
