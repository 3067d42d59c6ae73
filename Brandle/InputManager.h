// Knows the one input component that receives the controls.
#pragma once

#include "EntityManager.h"

class InputComponent;

class InputManager : public EntityManager<InputManager, InputComponent> {
public:
    InputComponent* active = nullptr;
};
