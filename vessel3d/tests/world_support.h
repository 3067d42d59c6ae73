// Test worlds: settings for a small grid and a flat terrain.
#pragma once

#include "Config.h"
#include "State.h"

namespace vessel3d {

inline Settings smallSettings(int X = 16, int Y = 16)
{
    Settings s;
    s.width = 800;
    s.height = 600;
    s.sizex = X;
    s.sizey = Y;
    s.visibility = 100;
    s.defaultdistcam = 25;
    s.shipheight = 1;
    s.shipradius = 1;
    s.defaultfuel = 100;
    return s;
}

inline BlueChannel flatBlue(int rows, int columns)
{
    BlueChannel b;
    b.rows = rows;
    b.columns = columns;
    b.blue.assign(static_cast<size_t>(rows) * columns, 0.0f);
    return b;
}

// A round without bombs on flat ground at height 0.
inline State flatWorld(const Settings& s)
{
    BlueChannel b = flatBlue(s.sizex, s.sizey);
    return State(s, &b);
}

} // namespace vessel3d
