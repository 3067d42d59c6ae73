/*
 * Forwards updates and events to the owned action; with a null action those calls do nothing.
 */
#include "InputComponent.h"

#include "InputAction.h"
#include "InputManager.h"
#include "ListedComponent.h"

InputComponent::InputComponent(std::unique_ptr<InputAction> a) : action(std::move(a)) {}
// Defined here, where InputAction is a complete type, because unique_ptr needs that to delete it.
InputComponent::~InputComponent() = default;

void InputComponent::onAttach() {
    if (action) action->entity = entity;
}

void InputComponent::setScene(FScene* s) { listInScene<InputComponent, InputManager>(this, s); }
void InputComponent::removeFromScene() { unlistFromScene<InputComponent, InputManager>(this); }

void InputComponent::update(unsigned ms) {
    if (action) action->update(ms);
}

void InputComponent::onEvent(const SDL_Event& event) {
    if (action) action->onEvent(event);
}
