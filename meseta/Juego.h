// The game's state and the rules of one play frame, apart from drawing:
// engine and fuel, tilts, sinking, the landing test, the chasing saucer,
// the keys and mouse, the settings menu and the texts of the screens.
#pragma once

#include <SDL/SDL.h>

#include <cstdio>
#include <string>
#include <vector>

#include "Mapa.h"
#include "Vector3D.h"

// The map's side in cells and the cell size in world units.
constexpr int largoMapa = 200;
constexpr float separacionPixels = 2.0f;
// The terrain mesh stands this far below the map heights.
constexpr float kHundimientoTerreno = 25.0f;
constexpr float gradsToRads = 0.017453292f;
// The craft's radius for the landing test (model units times 0.3 apart).
constexpr float radioNave = 2.4f;

struct Juego {
    // Screens and settings (reset by every new round).
    bool salir = false;
    bool pausa = false;
    bool menu = false;
    bool clickMenu = false;
    bool gameOver = false;
    bool gane = false;
    bool dibujarMensajePrimeraVez = true;
    bool camaraFija = false;
    bool fullscreen = false;
    bool wireframe = false;
    bool shadel = false;
    bool textures = true;
    bool mouseRight = false;
    float mouseXPos = 0.0f, mouseYPos = 0.0f; // camera yaw and pitch, degrees
    int velocidadJuego = 2;                   // 1, 2, 4, 8 or 16
    int punteroX = 0, punteroY = 0;           // pointer at the last button press

    // The round.
    float combustible = 100.0f;
    bool impulso = false;
    bool girarIzq = false, girarDer = false, girarFondo = false, girarAdelante = false;
    float anguloGiroIzqDer = 0.0f; // about z, degrees in 0..360
    float anguloGiroFonAde = 0.0f; // about x, degrees in 0..360
    float velocidadImp = 0.0f;     // engine displacement per frame
    float aceleracionNave = 0.0005f;
    float gravedad = 0.0f;         // the accumulated drop
    float aceleracionG = -0.003f;  // sink rate, falling towards -1
    int largoFuego = 1;
    Vector3D centro{0.0f, -11.0f, 0.0f};
    Vector3D vectorY{0.0f, 1.0f, 0.0f};
    Vector3D movimiento;
    Vector3D posicionEnemigo{0.0f, -11.0f, 0.0f};
    Vector3D velocidadNaveEnemiga, aceleracionNaveEnemiga;
    Vector3D velocidadInstantaneaNave, aceleracionInstantaneaNave;
    int tiempoMovNave = 0;
    Vector3D distEnemigo;

    // Kept from round to round.
    int puntos = 500;
    int puntosAcumulados = 0;
    int colorLuz = 0;     // 0 white, 1 red, 2 green, 3 blue, 4 yellow
    int ubicacionLuz = 0; // 0 north, 1 west, 2 south, 3 east
};

// Sets every screen and round field back to its start value (the score,
// the carried points and the light stay), places the saucer at random and
// piles a new set of bumps and plateaus onto the map.
void iniciarJuego(Juego& j, Mapa& mapa);

// The saucer's start: x and z each (rand * 30) / 32767 - 15 from the
// 15-bit source, drawn again while it would stand within 3 units of the
// craft's start, where it would end the round on the first frame.
Vector3D posicionInicialEnemigo();

// Rotates v about x by the angle (cosenoFA, senoFA), then about z by
// (cosenoID, senoID).
void rotarZX(Vector3D& v, float cosenoID, float senoID, float cosenoFA, float senoFA);

// One craft step of dt scaled milliseconds: engine or sink rate, score,
// tilts, drop, up axis and the engine's displacement (per frame).
void pasoNave(Juego& j, float dt);

// Where the landing test reads the map for a world point: the column and
// row whose mesh vertex stands nearest (column c is drawn at x = 2c - 198,
// row r at z = 200 - 2r).
int columnaMapa(int i);
int filaMapa(int j);

// The landing test of one frame: up to nine ground samples around the
// point 0.72 above the craft's base. Sets gane for a level landing on a
// plateau (logging the tilts to `debug` when it is open), gameOver for a
// sample off the map or ground cutting into the craft.
void pruebaAterrizaje(Juego& j, const Mapa& mapa, std::FILE* debug);

// The saucer's motion for dt scaled milliseconds: re-aims at random
// intervals, accelerates towards where the craft was.
void moverEnemigo(Juego& j, float dt);
// The hit rule: within 3 units, a distance under 1.5 or a height
// difference under 1.15 between the craft's middle and the saucer.
bool choqueEnemigo(const Vector3D& distancia);
// The hit test of a frame; a round already won in this frame stays won.
void pruebaEnemigo(Juego& j);

// Whether the frame loop sleeps until the next event before its next pass:
// on an end screen already shown, in the settings menu and while paused.
// Nothing moves there, so a picture changes only when an event changes it.
bool esperando(const Juego& j);
// Whether an event can change what a waiting screen shows: anything but a
// mouse motion (which neither the menu nor a paused round follows).
bool cambiaLaPantalla(const SDL_Event& e);

// What the frame loop must do after an event besides the state change.
enum class Accion { Ninguna, CambiarVideo };
// One SDL event; `botones`, `x`, `y` are the mouse state read with it.
Accion manejarEvento(Juego& j, Mapa& mapa, const SDL_Event& e, Uint8 botones, int x, int y);

// The settings menu.
struct LineaMenu {
    std::string texto;
    float y;
    bool titulo; // Times Roman 24 in red; otherwise Helvetica 18 in white
};
std::vector<LineaMenu> lineasMenu(const Juego& j);
// Applies a pending click at the recorded pointer position to the first
// box it falls in; the click is cleared in any case. Returns the box's
// line (0 = wireframe .. 5 = light place) or -1.
int aplicarClickMenu(Juego& j);

// Overlay and end-screen texts.
std::string textoPuntos(int puntos);
struct LineaTexto {
    std::string texto;
    float x, y;
    float r, g, b;
};
std::vector<LineaTexto> textosGameOver();
// The win screen for a score.
std::vector<LineaTexto> textosGane(int puntos);
// The win screen as it is first shown: the score rises by 200.
std::vector<LineaTexto> entrarPantallaGane(Juego& j);

// The sun light for the settings: diffuse colour and position.
void colorSol(int colorLuz, float out[4]);
void posicionSol(int ubicacionLuz, float out[4]);
