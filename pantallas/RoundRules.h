// The rules of a round: contact planes at the terrain vertices around the
// craft, the altitude shown on the HUD, and the score.
#pragma once

#include "Contact.h"
#include "MoonTerrain.h"

constexpr float kTerrainPlaneExtent = 0.6f;

// Grid column of world x 0 and grid row of world z 0.
inline int gridColumnOrigin(const MoonTerrain& t) { return (t.width() - 1) / 2; }
inline int gridRowOrigin(const MoonTerrain& t) { return t.length() - 100; }

// Empties the set and adds one plane per grid vertex within 5 units of the
// craft in x and z (strictly inside the grid).
void fillTerrainContacts(ContactSet& set, const MoonTerrain& terrain, const Vec3& craft);

// Height above the ground vertex under the craft, truncated and times 10;
// 0 outside the grid.
float altitudeAbove(const MoonTerrain& terrain, const Vec3& craft);

// The score after one frame of game time q: q * 500 gained (truncated),
// 10 lost per pellet hit, 1000 won on landing (state 1) or lost on a crash
// (state -1); never below 0.
int nextScore(int score, float q, int hits, int state);
