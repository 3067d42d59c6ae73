// The GUI pass: the active camera's GUI layer over the 3D scene.
#pragma once

#include "EntityManager.h"

class GuiComponent;

class GuiManager : public EntityManager<GuiManager, GuiComponent> {
public:
    void renderGui();
};
