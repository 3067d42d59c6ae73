// What the overlay writes and where it puts the minimap's dots.
#pragma once

#include <array>
#include <string>

// "Fuel: " and the fuel with one decimal.
std::string textoCombustible(float combustible);
// "Velocidad nave: X:.. Y:.. Z:.." with two decimals each.
std::string textoVelocidad(float vx, float vy, float vz);

// The minimap is 180 x 180 at the top-right corner of an overlay `ancho`
// wide (y up, 0 at the top edge): world x runs left to right across it,
// world z from its bottom (z = 0) to its top (z = lado).
void puntoMinimapa(float x, float z, float ancho, int lado, float& px, float& py);

// A corner of the minimap's quad: overlay position and ground texture
// coordinate.
struct EsquinaMinimapa {
    float x, y, u, v;
};
// The minimap's quad, corners in drawing order (top left, bottom left,
// bottom right, top right). It shows the part of the ground picture the
// terrain spreads over its lado units (0 to 0.8 of it), so that the dots,
// the picture and the pad drawn in it agree with the ground.
std::array<EsquinaMinimapa, 4> esquinasMinimapa(float ancho, int lado);

extern const char* const kMensajePausa;
extern const char* const kPiePausa;
extern const char* const kMensajeChoque;
extern const char* const kMensajeAterrizaje;
