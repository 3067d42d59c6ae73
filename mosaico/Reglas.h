// The game's rules as plain values: the time factor keys, the frame rate,
// the landing verdict, the head-up display's texts and sizes, the help
// lines and the light-0 modes.
#pragma once

#include <cstdint>
#include <string>

#include "Vector.h"

// A: below 1.1 the factor becomes 2, otherwise it grows by 1.
float acelerarTiempo(float factor);
// Z: below 1.1 it becomes 0.5, otherwise it shrinks by 1. So the factor
// takes 0.5, 1, 2, 3, ...
float enlentecerTiempo(float factor);

// A display value truncated to a whole number; a NaN shows as 0 and a
// value past the int range as its nearest end.
int entero(float v);

// Frames counted between two rate measures.
const int kCuadrosPorMedida = 100;
// Frames per second over `ticks` milliseconds, in floating point (integer
// division would give 0). A window shorter than 1 ms counts as 1 ms.
float cuadrosPorSegundo(int cuadros, std::uint32_t ticks);

// Touching the ground: won when the squared speed is below 200 and the
// squared length of the up vector's horizontal part is below 1.
const float kVelocidadCuadradaMaxima = 200.0f;
const float kInclinacionMaxima = 1.0f;
enum class Veredicto { Gane, MuyRapido, MuyInclinado };
Veredicto veredicto(const Vector& velocidad, const Vector& up);
// The console lines of a verdict ("Gane", or "Perdi" and the reason).
std::string textoVeredicto(const Vector& velocidad, const Vector& up);

// Coming within this squared distance of the fighter loses.
const float kDistanciaCuadradaEnemigo = 20.0f;

// The next power of two at or above n (1 for n <= 1): the HUD's text
// textures are w2 x h2 = 2^ceil(log2 w) x 2^ceil(log2 h).
int potenciaDeDos(int n);

const int kLineasAyuda = 17;
// The help lines, bottom line first (the order they are drawn upwards).
extern const char* const kAyuda[kLineasAyuda];

// Light 0 on key I: both parts, then specular only, diffuse only, dark.
struct PasoLuz {
    float difusa[4];
    float especular[4];
    int modoSiguiente;
};
PasoLuz pasoLuz0(int modo);
