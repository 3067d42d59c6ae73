// A ship: the player's (keyboard, fuel, spot light) or an enemy's.
#pragma once

#include <SDL/SDL_keyboard.h>

#include "UFO.h"

class SpaceShip : public UFO {
public:
    void show(bool textured) override;
    // Reads the flight keys from SDL's key-state array.
    void handle_inputs() override;
    float getAceleracionPropulsor() override { return 4; }
    float proporcionMaxima() override { return 3; }
    // Speed times the radius of the model's first collision sphere.
    float proporcion() override;
    bool isFromPlayer() override { return fromPlayer; }

    // Marks the player's ship; it gets a white spot light.
    void setIsFromPlayer();
    // The flight keys of one pass: arrows tilt, Right Ctrl fires the engine,
    // Right Shift picks a new light colour.
    void leerTeclas(const Uint8* keys);
    // Sets GL light 1 under the player's ship (nothing for other ships).
    void cargarLuzNave();

    const Point* getLuz() const { return &luz; }

private:
    Point luz;
};
