// The game's pseudo-random source: the C library's rand() (31 bits here;
// every formula of the game takes a remainder, so the width does not
// matter), replaceable by a scripted sequence for tests.
#pragma once

#include <functional>

// The next value, 0..RAND_MAX (or the script's next value).
int gameRand();
// Seeds the generator (srand); a script ignores seeds.
void gameSrand(unsigned seed);
// Replaces the generator with `script` until cleared with an empty function.
void setRandomScript(std::function<int()> script);
