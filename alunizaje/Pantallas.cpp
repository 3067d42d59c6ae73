/*
 * Moves the menu from screen to screen one key at a time, flips settings on the way, and gives the
 * place of the highlight frame. leerAjustes must fill op from the settings before keys are
 * handled, because voltear flips the flag and the setting separately without comparing them. The
 * code leans on the order of the Pantallas values.
 */
#include "Pantallas.h"

bool esPantallaAjustes(Pantallas p) { return p >= ajustes1 && p <= ajustes6; }

void EstadoMenu::leerAjustes(const Ajustes& a) {
    op[0] = a.getVelJuego();
    op[1] = a.getWireframe();
    op[2] = a.getFacetado();
    op[3] = a.getTexturas();
    op[4] = a.getPosLuz();
    op[5] = a.getColorLuz();
}

namespace {
void voltear(Pantallas p, Ajustes& a, bool* op) {
    // p must be a settings screen, as op is indexed before the switch: ajustes3 is 7 and ajustes1
    // is 5, so i = 2, the facetado flag.
    const int i = p - ajustes1;
    op[i] = !op[i];
    switch (p) {
    case ajustes1: a.setVelJuego(!a.getVelJuego()); break;
    case ajustes2: a.setWireframe(!a.getWireframe()); break;
    case ajustes3: a.setFacetado(!a.getFacetado()); break;
    case ajustes4: a.setTexturas(!a.getTexturas()); break;
    case ajustes5: a.setPosLuz(!a.getPosLuz()); break;
    case ajustes6: a.setColorLuz(!a.getColorLuz()); break;
    default: break;
    }
}
} // namespace

void EstadoMenu::tecla(Tecla t, Ajustes& a) {
    switch (menu) {
    case menu1:
        if (t == Tecla::Arriba) menu = menu4;
        else if (t == Tecla::Abajo) menu = menu2;
        else if (t == Tecla::Enter) menu = jugar;
        break;
    case menu2:
        if (t == Tecla::Arriba) menu = menu1;
        else if (t == Tecla::Abajo) menu = menu3;
        else if (t == Tecla::Enter) menu = ajustes1;
        break;
    case menu3:
        if (t == Tecla::Arriba) menu = menu2;
        else if (t == Tecla::Abajo) menu = menu4;
        else if (t == Tecla::Enter) menu = creditos;
        break;
    case menu4:
        if (t == Tecla::Arriba) menu = menu3;
        else if (t == Tecla::Abajo) menu = menu1;
        else if (t == Tecla::Enter) quit = true;
        break;
    case creditos:
        if (t == Tecla::Esc) menu = menu3;
        break;
    case ajustes1: case ajustes2: case ajustes3: case ajustes4: case ajustes5: case ajustes6:
        // The ends are handled apart because the neighbouring values are other screens: ajustes1 -
        // 1 is creditos and ajustes6 + 1 is jugar.
        if (t == Tecla::Arriba) menu = menu == ajustes1 ? ajustes6 : static_cast<Pantallas>(menu - 1);
        else if (t == Tecla::Abajo) menu = menu == ajustes6 ? ajustes1 : static_cast<Pantallas>(menu + 1);
        else if (t == Tecla::Esc) menu = menu2;
        else if (t == Tecla::Izquierda || t == Tecla::Derecha) voltear(menu, a, op);
        break;
    // Keys have no effect here, so tecla never leaves this state.
    case jugar:
        break;
    }
}

float recuadroIzq(bool op) {
    const float lugarIzq = -0.11f;
    // -0.11 + 0.3 - 0.045 = 0.145, so the two positions overlap by 0.045.
    const float lugarDer = lugarIzq + kRecuadroAncho - 0.045f;
    return op ? lugarIzq : lugarDer;
}

float recuadroAbajo(Pantallas p) {
    switch (p) {
    case ajustes1: return 0.13f;
    case ajustes2: return 0.02f;
    case ajustes3: return -0.10f;
    case ajustes4: return -0.21f;
    case ajustes5: return -0.32f;
    case ajustes6: return -0.43f;
    default: return 0.0f;
    }
}
