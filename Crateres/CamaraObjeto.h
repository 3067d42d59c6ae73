// The chase camera: looks at a body from a point on a circle of radius 4
// around it, moved round the circle with A and D.
#pragma once

#include <SDL/SDL_keyboard.h>
#include <SDL/SDL_keysym.h>

#include "Point.h"

class UFO;

// amplitud × cos(valor × frecuencia + inicial)
float armonico(float amplitud, float valor, float frecuencia, float inicial);

class CamaraObjeto {
public:
    virtual ~CamaraObjeto() = default;

    void setUFO(UFO* ufo);
    void posicionInicial();
    // Places the camera on its circle around the body.
    void actualizarEstado();
    // A and D held move the camera round the circle, each pass.
    void handle_inputs(const Uint8* keys);
    // A or D is held.
    static bool algunaTecla(const Uint8* keys) { return keys[SDLK_a] || keys[SDLK_d]; }
    // Updates and sets the view with gluLookAt (the program's drawing code);
    // nothing without a body.
    void render();

    UFO* getUFO() const { return ufo; }
    const Point* getPosition() const { return &position; }
    const Point* getViewDir() const { return &viewDir; }
    const Point* getRotation() const { return &rotation; }
    int getFlagZ() const { return flagZ; }

private:
    UFO* ufo = nullptr;
    Point viewDir;
    Point rightVector{1, 0, 0};
    Point upVector{0, 1, 0};
    Point position;
    Point rotation;
    int flagZ = 1;
    float ratio = 4;
};
