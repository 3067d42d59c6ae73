// A camera that looks at its entity from an offset; it carries the GUI layer
// shown while it is the active camera.
#pragma once

#include "Component.h"
#include "MathHelpers.h"

class GuiElement;

class CameraComponent : public Component {
public:
    void onAttach() override;
    void setScene(FScene* scene) override;
    void removeFromScene() override;
    void update(unsigned ms) override;

    Vec3 target() const;
    void computeRight();
    Vec3 viewDirection() const;
    void applyView() const;
    void toggleFixed();

    Vec3 right;
    Vec3 offset;
    Vec3 eye;
    Vec3 up{0, 1, 0};
    bool fixed = false;
    GuiElement* gui = nullptr;
};
