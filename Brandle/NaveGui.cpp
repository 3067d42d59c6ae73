/*
 * Keeps one label and rewrites its text when the altitude is set.
 */
#include "NaveGui.h"

#include <iomanip>
#include <sstream>

NaveGui::NaveGui() { label = addChild(std::make_unique<GuiLabel>("0", 20, 20)); }

std::string NaveGui::altitudeText(float metres) {
    std::ostringstream out;
    // Precision 0 rounds instead of truncating: 12.7 is written as "Altura: 13 m".
    out << "Altura: " << std::fixed << std::setprecision(0) << metres << " m";
    return out.str();
}

void NaveGui::setAltitude(float metres) { label->text = altitudeText(metres); }
