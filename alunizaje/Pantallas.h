// The menu, credits and settings screens as one state machine.
#pragma once

#include "Ajustes.h"

enum Pantallas {
    menu1 = 0, // play
    menu2,     // settings
    menu3,     // credits
    menu4,     // exit
    creditos,
    ajustes1, // game speed
    ajustes2, // wireframe
    ajustes3, // flat shading
    ajustes4, // textures
    ajustes5, // light position
    ajustes6, // light colour
    jugar,
};

enum class Tecla { Arriba, Abajo, Enter, Esc, Izquierda, Derecha, Otra };

// The screen state with the six highlight flags of the settings screens
// (op[0] ... op[5] follow velJuego, wireframe, facetado, texturas, posLuz,
// colorLuz).
struct EstadoMenu {
    Pantallas menu = menu1;
    bool quit = false;
    bool op[6] = {};

    void leerAjustes(const Ajustes& a);
    // Handles one key on the current screen (not `jugar`).
    void tecla(Tecla t, Ajustes& a);
};

bool esPantallaAjustes(Pantallas p);

// The highlight frame of a settings screen: its left edge (on: -0.11,
// off: 0.145), bottom edge, width and height in screen-quad units.
float recuadroIzq(bool op);
float recuadroAbajo(Pantallas p);
const float kRecuadroAncho = 0.3f;
const float kRecuadroAlto = 0.12f;
