/*
 * Builds the rows of each page from plain game values and does the small sums behind their layout,
 * without touching GL or SDL. The row builders hold no state, so each call reflects just its
 * arguments.
 */
#include "Pages.h"

#include <cstdio>

namespace {
const char* yesNo(bool v) { return v ? "SI" : "NO"; }
} // namespace

std::vector<TextRow> mainMenuRows(int selected) {
    return {{"New Game", "", selected == 0}, {"Settings", "", selected == 1}, {"Exit", "", selected == 2}};
}

std::vector<TextRow> settingsRows(int selected, bool wireframe, bool textures, bool smooth, bool lightMoving,
                                  int lightColour, double speed) {
    static const char* const colours[] = {"ROJA", "AZUL", "VERDE", "COMUN"};
    // An index outside 0..3 gives an empty value, and the row then shows its label alone.
    const char* colour = lightColour >= 0 && lightColour < 4 ? colours[lightColour] : "";
    std::vector<TextRow> rows = {
        {"WireFrame: ", yesNo(wireframe)},
        {"Textura:", yesNo(textures)},
        {smooth ? "INTERPOLADO" : "FACETADO", ""},
        {"Movimiento Luz: ", yesNo(lightMoving)},
        {"Color Luz: ", colour},
        {"Velocidad: ", formatSpeed(speed)},
        {"Volver", ""},
    };
    // The row's position is its menu index, so reordering the list changes what `selected` marks;
    // an index past the end leaves all rows white.
    for (size_t i = 0; i < rows.size(); ++i)
        rows[i].red = static_cast<int>(i) == selected;
    return rows;
}

std::vector<TextRow> hudRows(int level, int lives, int fuel) {
    return {{"Nivel: ", std::to_string(level), true},
            {"Vidas: ", std::to_string(lives), true},
            {"Combustible: ", std::to_string(fuel), true}};
}

std::vector<TextRow> messageRows(const std::string& message) { return {{message, "", true}}; }

std::string formatSpeed(double speed) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%2.2f", speed);
    return buf;
}

// Doubles from 1 until the size fits: 100 gives 128, 64 stays 64, and 0 or less gives 1. The cap
// at 2^30 stops the doubling before it overflows an int.
int textureSide(int pixels) {
    int side = 1;
    while (side < pixels && side < (1 << 30))
        side *= 2;
    return side;
}

// Window y grows upwards, so going down subtracts: from 500 with height 24 the next row is at 452.
int nextRowY(int y, int height) { return y - 2 * height; }
