// The craft: position, speed, camera round it, size and fuel, one step of
// its motion and the five thrust handlers.
#pragma once

#include "Config.h"

namespace vessel3d {

struct Vec3f {
    float x = 0, y = 0, z = 0;
};

class shipdata {
public:
    shipdata() = default;
    explicit shipdata(const Settings& s);

    // One step on a terrain of X x Y cells: move (x and y wrap), slow the
    // horizontal speed by 1 %, a rising one by 2.5 %, then gravity.
    void nextframe(int X, int Y);
    // Slow enough to land: horizontal speed squared below 1 and vertical
    // speed squared below 1.
    bool speedbelowthreshold() const;

    Vec3f position;
    Vec3f speed;
    struct {
        float at = 0, az = 0, dist = 0, preat = 0, preaz = 0;
    } camera;
    struct {
        float radius = 0, height = 0;
    } size;
    struct {
        float fuel = 0, height = 0;
    } game;
};

// Thrust, once per step while the key is held. Space spends 2 and lifts
// only when fuel is left after it; an arrow pushes when there is fuel and
// spends 1 even with an empty tank. Pushes are relative to the camera's
// heading: Up away from the camera, Down toward it, Right and Left across.
void moverup(shipdata& s);
void moverade(shipdata& s);
void moveratr(shipdata& s);
void moverder(shipdata& s);
void moverizq(shipdata& s);

} // namespace vessel3d
