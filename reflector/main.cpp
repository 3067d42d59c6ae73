// reflector: land the ship gently and level on the moon's ground while
// enemy ships home in on it.
#include "Pondra.h"

#include <SDL/SDL.h>

#include <cstdio>

int main(int, char**)
{
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    Pondra* app = Pondra::getInstance();
    app->init();
    app->mainLoop();
    return 0;
}
