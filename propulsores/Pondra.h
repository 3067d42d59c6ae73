// The application: start-up, the loop of events, steps and frames, and the
// one landing attempt it plays.
#pragma once

#include <SDL/SDL.h>

#include <memory>

#include "Modelo.h"

class Skybox;
class Terrain;
class Camera;
class HUD;
class Nave;
class EnemyShip;
class LuzMovil;
class CollisionController;

class Pondra {
public:
    enum Estado { VOLANDO = 0, PAUSA = 1, CHOCADO = 3, ATERRIZADO = 4 };

    Pondra();
    ~Pondra();

    int OnExecute();
    bool OnInit();
    void OnEvent(const SDL_Event* evento);
    void OnLoop(float dt);
    void OnRender();
    void OnCleanup();

private:
    void ajustarVista();
    void cambiarModoVentana();
    // Compiles each craft model into a display list (again after a video
    // mode change: a new context has none of the old lists).
    void compilarModelos();

    SDL_Surface* screen = nullptr;
    int state = VOLANDO;
    bool running = true;
    bool wireframe = false;
    bool flatShading = false;
    bool textured = true;
    bool turnRight = false, turnLeft = false;
    int mouseX = 0, mouseY = 0;
    bool dragging = false;
    int speedFactor = 1;
    Escena playerModel, enemyModel;
    unsigned listaJugador = 0, listaEnemigo = 0; // the models' display lists
    int width = 800, height = 600;
    bool windowed = true;
    std::unique_ptr<Skybox> skybox;
    std::unique_ptr<Terrain> terrain;
    Camera* camera = nullptr;
    std::unique_ptr<HUD> hud;
    std::unique_ptr<Nave> player;
    std::unique_ptr<EnemyShip> enemy;
    std::unique_ptr<LuzMovil> light;
    CollisionController* collisions = nullptr;
};
