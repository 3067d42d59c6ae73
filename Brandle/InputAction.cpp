/*
 * Routes an event to this action's virtual handlers through dispatchInputEvent.
 */
#include "InputAction.h"

#include "InputDispatch.h"

void InputAction::onEvent(const SDL_Event& event) {
    dispatchInputEvent(*this, event);
}
