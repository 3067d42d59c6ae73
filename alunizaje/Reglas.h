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

// Frame pacing: the round runs one frame every kPeriodoUs (16 ms, about 60
// frames a second, as the Windows sleep of the original platform gave; the
// simulation moves by one step a frame). The frames keep to a grid of
// marks 16 ms apart: a frame waits for the mark after the previous one, so
// a sleep that wakes late (a busy machine) or a frame a little too long
// takes its time from the next frame's wait, not from the pace. A frame
// that starts a whole period or more after its mark (a long frame, a wait
// for the player) starts a new grid: lost frames are not made up in a
// burst.
class Ritmo {
public:
    static constexpr std::int64_t kPeriodoUs = 16000;

    // After a frame that began at `inicioUs`, at `ahoraUs` (microseconds on
    // any clock that only goes forward): how long to wait, never below 0.
    std::int64_t esperaUs(std::int64_t inicioUs, std::int64_t ahoraUs);
    // Starts a new grid with the next frame.
    void reiniciar() { marca_ = kSinMarca; }

private:
    static constexpr std::int64_t kSinMarca = INT64_MIN;
    std::int64_t marca_ = kSinMarca; // when the previous frame was due to end
};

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
