// Draws the current scene's render components in numbered passes and keeps
// the display switches the mission toggles by key.
#pragma once

#include "EntityManager.h"

class RenderComponent;

class RenderManager : public EntityManager<RenderManager, RenderComponent> {
public:
    void renderPass(int pass);
    void toggleWireframe();
    void toggleTexturing();
    void toggleSmooth();
    void toggleLight();
    // Light 0 with setting A (true) or B.
    static void applyLight(bool settingA);

    bool wireframe = false;
    bool texturing = true;
    bool smooth = true;
    bool lightA = true;
    // Models leave out what cannot show (Model::draw); false draws every
    // triangle, for the check that both give the same picture.
    bool fastDraw = true;
};
