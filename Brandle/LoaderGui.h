// The loading screen: "Loading :" and the text of the step being built.
#pragma once

#include "GuiLabel.h"
#include "GuiLayer.h"

#include <string>

class LoaderGui : public GuiLayer {
public:
    LoaderGui();
    void setProgress(const std::string& text);

    GuiLabel* title;
    GuiLabel* progress;
};
