// The fixed 16 ms simulation step with catch-up, the table of held-key
// handlers, and the texts the game shows.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "shipdata.h"

namespace vessel3d {

const std::uint32_t kPasoMs = 16;

// What one frame does: sleep first, then run `steps` steps.
struct PlanPaso {
    std::uint32_t sleepMs = 0;
    int steps = 0;
};

// One frame's plan, the clock read once (now). `timer` is the time the
// steps have reached. Paused: it drops to now rounded down to 16 ms and no
// step runs. Otherwise every whole 16 ms between `timer` and now is one
// step, and what is left over (less than 16 ms) waits for the next frame,
// so the world keeps wall time at any frame rate. A frame with no whole
// step due sleeps until one is, then runs it.
PlanPaso planificarPaso(std::uint32_t& timer, std::uint32_t now, bool paused);

// Key codes of the keys that act on the craft (SDL's codes).
enum Tecla : int { kSpace = 32, kUp = 273, kDown = 274, kRight = 275, kLeft = 276 };

using Handler = void (*)(shipdata&);

// The thrust handler of a key, or null for a key that does not push.
Handler handlerDeTecla(int key);

// The handlers of the keys held now, run once per step in ascending key
// order (Space, Up, Down, Right, Left).
class Handlers {
public:
    void press(int key);   // adds the key's handler (a key without one: nothing)
    void release(int key); // removes only that key's handler
    void clear() { table.clear(); }
    void run(shipdata& s) const;
    bool held(int key) const { return table.count(key) != 0; }

private:
    std::map<int, Handler> table;
};

// The end-screen texts, in Latin-1 (the inverted exclamation mark is 0xA1).
const char* mensajeFinal(int resultado);
extern const char* const kPresioneEnter;

// The overlay's figures: speeds and positions with 2 decimals, fuel with
// none (rounded: 12.7 shows "13").
std::string dosDecimales(float v);
std::string sinDecimales(float v);

} // namespace vessel3d
