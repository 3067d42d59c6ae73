/*
 * Builds two labels and keeps pointers to them, so setProgress can rewrite the second.
 */
#include "LoaderGui.h"

LoaderGui::LoaderGui() {
    title = addChild(std::make_unique<GuiLabel>("Loading :", 30, 80));
    progress = addChild(std::make_unique<GuiLabel>("", 30, 50));
}

void LoaderGui::setProgress(const std::string& text) { progress->text = text; }
