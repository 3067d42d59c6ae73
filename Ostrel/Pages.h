// The texts of the four overlay pages and their layout, without drawing:
// each page is rows of a label and an optional value; a row's value stands
// right of its label, the next row starts twice the last text's height lower.
#pragma once

#include <string>
#include <vector>

struct TextRow {
    std::string label;
    std::string value; // drawn right after the label when not empty
    bool red = false;  // selected item, HUD and message: red; others white
};

struct PageLayout {
    int x, y;      // lower-left corner of the first row, window pixels, y up
    int fontSize;
};

constexpr PageLayout kMenuLayout{50, 500, 20};
constexpr PageLayout kHudLayout{50, 750, 20};
constexpr PageLayout kMessageLayout{50, 500, 40};

std::vector<TextRow> mainMenuRows(int selected);
std::vector<TextRow> settingsRows(int selected, bool wireframe, bool textures, bool smooth, bool lightMoving,
                                  int lightColour, double speed);
std::vector<TextRow> hudRows(int level, int lives, int fuel);
std::vector<TextRow> messageRows(const std::string& message);

// The speed as the settings page shows it ("%2.2f").
std::string formatSpeed(double speed);

// The power of two a text's texture takes for `pixels` (at least 1).
int textureSide(int pixels);

// Where the next row starts after one whose last text was `height` high.
int nextRowY(int y, int height);
