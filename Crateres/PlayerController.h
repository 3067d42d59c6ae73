// A listener kept for the player's record; it does nothing in a pass.
#pragma once

#include "EventListener.h"
#include "Player.h"

class SpaceShip;

class PlayerController : public EventListener {
public:
    static PlayerController* getInstance();
    void init();
    int newPlayer() { return 0; }
    void addScore(int) {}
    void removeScore(int) {}
    void selectShip(const SpaceShip&) {}
    void selectName(char*) {}
    void resetPlayer() {}
    void notifyMe(GameEvent, bool&) override {}

private:
    Player player;
};
