// Hands the frame update and the SDL events to its input action while it is
// the input manager's active component.
#pragma once

#include "Component.h"

#include <memory>

class InputAction;

class InputComponent : public Component {
public:
    explicit InputComponent(std::unique_ptr<InputAction> action);
    ~InputComponent() override;
    void onAttach() override;
    void setScene(FScene* scene) override;
    void removeFromScene() override;
    void update(unsigned ms) override;
    void onEvent(const SDL_Event& event) override;

    std::unique_ptr<InputAction> action;
};
