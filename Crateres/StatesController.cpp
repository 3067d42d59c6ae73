/*
 * Provides the single StatesController and registers it with EventController when init() is
 * called.
 */
#include "StatesController.h"

#include "EventController.h"

StatesController* StatesController::getInstance()
{
    static StatesController instancia;
    return &instancia;
}

void StatesController::init() { EventController::getInstance()->addListener(this); }
