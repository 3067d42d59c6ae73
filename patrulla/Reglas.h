// The round's rules apart from drawing: the verdict, the score, fuel and
// tilt keys, the view and speed settings, the menu panel's boxes, the
// glyph text layout, the enemy's patrol and the meteor's life.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "Terreno.h"
#include "Tipos.h"

// A random integer source (rand() in the game; a fixed list in the tests).
using Azar = std::function<int()>;

// ---------------------------------------------------------------- the round

// Where the craft starts and restarts.
const posObjeto kInicioNave{22.0f, 25.0f, -20.0f};

// A touchdown wins when both tilts are inside -5..5 degrees and the craft
// is on the pad, 21 < x < 24 and -21.5 < z < -18.5 (all strict); speed is
// not looked at.
bool ganaste(float angleX, float angleZ, const posObjeto& pos);
// "GANASTE" or "PERDISTE".
std::string textoVeredicto(float angleX, float angleZ, const posObjeto& pos);

// The score drops by one every unpaused frame in the air, never below 0.
int pasoPuntos(int pts, bool pausa);
// "PUNTOS " and the score.
std::string textoPuntos(int pts);

// Fuel burns 0.1 a frame while the main engine is held, whatever the
// frame's length, and stops at exactly 0.
float quemarCombustible(float comb);

// Tilt keys held in one frame.
struct TeclasInclinacion {
    bool up = false, down = false, right = false, left = false;
};
// One frame of tilting in the air: each held key turns by dt * 1.5
// degrees; which angle and which way depends on the view heading posH
// (degrees), in quarters centred on 0, 90, 180 and 270.
void inclinar(const TeclasInclinacion& t, float posH, float dt, float& angleX, float& angleZ);
// The heading reduced to 0..359: ((trunc(posH) mod 360) + 360) mod 360.
int anguloVista(float posH);

// The camera distance offset: a left click adds 1 up to 5 (not while the
// menu is shown), a right click takes 1 down to -10.
float clicIzquierdoAc(float ac, bool menu);
float clicDerechoAc(float ac);
// The time scale, 1..6.
float subirDt(float dt);
float bajarDt(float dt);

struct Enemigo;

// The round's clocks and the pause. A frame spans the scaled milliseconds
// (now - start) * dt since the previous frame, 0 while paused. The clocks
// start at the first frame, not when the program did: that frame spans
// nothing and the enemy's first step spans from it, so the loading time
// moves nothing. Leaving a pause starts the enemy's clock again, so its
// next step does not span the pause.
class Relojes {
public:
    float cuadro(std::uint32_t now, float dt, Enemigo& e);
    void alternarPausa(std::uint32_t ahora, Enemigo& e);
    bool pausa() const { return pausa_; }

private:
    bool empezado_ = false;
    bool pausa_ = false;
    std::uint32_t start_ = 0; // ticks of the previous frame
};

// ---------------------------------------------------------------- the menu

// What a left click on the menu panel does. The panel covers window pixels
// (80, 60) to (560, 420); boxes are tested with strict inequalities in
// panel coordinates.
enum class AccionMenu {
    Ninguna,
    MasRapido, MasLento,
    Lineas, Relleno,
    TexturaSi, TexturaNo,
    LuzRoja, LuzVerde, LuzAzul, LuzBlanca,
    Luz7, Luz9, Luz3, Luz1,
};
AccionMenu accionMenu(int x, int y);

// ---------------------------------------------------------------- texts

// Glyph index: '0'..'9' are 0..9, 'A'..'Z' are 10..35, space is 36; any
// other character has no glyph (-1) and is left out.
const int kGlifos = 38;
const int kGlifoPanel = 37;
int indiceGlifo(char c);

struct QuadGlifo {
    int indice;
    float x0, y0, x1, y1; // overlay pixels, origin top left
};
// Large text: 40 pixels high, centred across the 640-pixel window on
// y 220..260. Small text: 20 high from (10, 10). Each glyph is
// sizeT[index] times the height wide, with no gaps.
std::vector<QuadGlifo> disponerTexto(const std::string& texto, const float* sizeT, bool grande);

// ---------------------------------------------------------------- enemy

struct Enemigo {
    posObjeto pos{24.0f, 22.0f, -16.0f};
    float angleZen = -10.0f; // tilt about x
    float angleXen = -10.0f; // tilt about z
    float vel_x = 0.0f, vel_z = 0.0f, vel_up = 0.0f, vel_down = 0.0f;
    bool first = false;
    bool contacto = false;
    bool sube = false;
    float time_ne = 0.0f; // milliseconds of its last step
};

// One patrol frame: at most every 40 ms of real time the enemy turns back
// from the edges of the x 10..30 and z -30..-10 band (with random speeds
// and tilts), climbs below 17 units (harder below 14) and moves. Random
// numbers are drawn x band first, then z band. Returns whether it moved.
bool pasoEnemigo(Enemigo& e, std::uint32_t now, float dt, const Azar& azar, const std::vector<Vertex>& vertices,
                 const Posiciones& posiciones, Vertex& choque);

// ---------------------------------------------------------------- meteor

struct Meteoro {
    posObjeto pos{40.0f, 10.0f, -33.0f};
    float vel_x = 0.0f, vel_up = 0.0f, vel_down = 0.0f, vel_z = 0.0f;
    bool hay = false;
    bool first = true;
    bool choco = false;
    std::uint32_t startMet = 0;    // ticks of the last spawn
    std::uint32_t startMovMet = 0; // ticks of the last step
};

// A meteor appears 30 s after the last (a falling one is replaced) at
// height 60 over x 10..29, z -10..-29, falling at 0.05 units a scaled
// millisecond. Returns whether it appeared.
bool aparecerMeteoro(Meteoro& m, std::uint32_t now, const Azar& azar);

// One frame of a falling meteor, `now` read afresh: a step only when more
// than 29 ms have passed since the last (0 long while paused). The time
// is taken up only when the gate passes, so a run of frames shorter than
// 29 ms still adds up to a step. Returns whether it struck the ground;
// then `choque` holds where, and the meteor is gone.
bool pasoMeteoro(Meteoro& m, std::uint32_t now, bool pausa, float dt, const std::vector<Vertex>& vertices,
                 const Posiciones& posiciones, Vertex& choque);
