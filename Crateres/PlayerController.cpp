/*
 * Provides the single PlayerController and registers it with EventController when init() is
 * called.
 */
#include "PlayerController.h"

#include "EventController.h"

PlayerController* PlayerController::getInstance()
{
    static PlayerController instancia;
    return &instancia;
}

void PlayerController::init() { EventController::getInstance()->addListener(this); }
