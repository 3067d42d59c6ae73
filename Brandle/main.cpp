/*
 * Runs the game, with stdout flushed at each line even through a pipe.
 */
#include "Game.h"

#include <cstdio>

int main(int, char**) {
    setvbuf(stdout, nullptr, _IOLBF, 0);
    return Game::instance().run();
}
