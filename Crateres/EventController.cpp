/*
 * Runs the game loop on one shared controller: each pass empties SDL's queue first, then hands
 * every listener a copy of the current game event.
 */
#include "EventController.h"

#include <SDL/SDL.h>

EventController* EventController::getInstance()
{
    static EventController instancia;
    return &instancia;
}

bool EventController::pasada(bool& quit)
{
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_QUIT)
            quit = true;
        else if (event.type == SDL_KEYUP)
            gameEvent.setEvent(0);
    }
    // Listeners are still told when quit is already set, so the last pass is a full one.
    for (EventListener* l : listeners)
        l->notifyMe(gameEvent, quit);
    return !quit;
}

void EventController::esperarEvento(Uint32 maxMs)
{
    // The unsigned difference stays right even when the tick counter wraps round to 0.
    const Uint32 desde = SDL_GetTicks();
    // SDL_PollEvent with no record only looks.
    while (!SDL_PollEvent(nullptr) && SDL_GetTicks() - desde < maxMs)
        SDL_Delay(10);
}

int EventController::beginEventControl()
{
    gameEvent.setEvent(0);
    bool quit = false;
    while (pasada(quit)) {
    }
    return 0;
}
