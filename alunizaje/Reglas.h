// The round's rules, apart from input and drawing: bounds, ground contact
// and landing verdict, the missile's distance rules, one simulation step,
// frame pacing, and the overlay's texts and minimap placement.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Vector.h"

class Modulo;
class Enemigo;
class Terreno;

// The module leaves the flight area: x > 245, x < -109, z > 245 or z < -109.
bool fueraDeLimites(const Vector& pos);
// True when the module is out of the area and still moving away from it,
// so its horizontal velocity must turn back (once, not every frame).
bool debeRebotar(const Vector& pos, const Vector& vel);

// The landing verdict at touchdown: a flat cell, upright, and slower than
// 0.01 across and 0.02 down (all strict).
bool veredictoAterrizaje(bool plano, bool derecho, const Vector& vel);

// The contact test of one frame (only while the module is neither landed
// nor in contact): four probes around the module, 3.7 up in the terrain's
// frame; on a hit the verdict lands or breaks the module and marks it in
// contact. Returns whether a probe touched.
bool pruebaContacto(Modulo& modulo, Terreno& terreno);

// The held controls of one frame.
struct Controles {
    bool adelante = false, atras = false, derecha = false, izquierda = false, cohete = false;
};

// Distance to the missile, kept between frames.
struct DistanciaEnemigo {
    float distancia = 0.0f;
    float delta = 0.0f;
};

// The missile's rules after both objects moved: below 3 units its rocket
// goes off, falling behind asks for a relocation, 0.3 or closer hits.
void reglasEnemigo(Modulo& modulo, Enemigo& enemigo, DistanciaEnemigo& d);

// One unpaused simulation step: controls, module, missile, missile rules.
void pasoSimulacion(Modulo& modulo, Enemigo& enemigo, DistanciaEnemigo& d, const Controles& c);

// Milliseconds to sleep after a frame that began at `inicioMs` when it is
// now `ahoraMs`. A frame is kept at least kFrameMinMs long (about 60
// frames a second, as the Windows sleep of the original platform gave);
// a frame of 0.666 s or more does not sleep at all.
const unsigned kFrameMinMs = 16;
unsigned esperaMs(std::uint32_t inicioMs, std::uint32_t ahoraMs);

// The five lines of the head-up display.
std::vector<std::string> lineasHUD(int comb, float vx, float vy, float vz, float alt);

// Minimap: a world (x, z) to overlay coordinates.
void mapaPunto(float x, float z, float& px, float& py);

// The end-of-round texts: (text, x, y) lines.
struct LineaTexto {
    std::string texto;
    float x, y;
};
std::vector<LineaTexto> textosFinal(bool victoria);
