// propulsores: one landing attempt of a craft balanced on seven thrusters.
#include "Pondra.h"

int main(int, char**)
{
    Pondra juego;
    return juego.OnExecute();
}
