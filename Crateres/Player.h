// The player's record: score and ship; the game keeps neither here.
#pragma once

class SpaceShip;

class Player {
public:
    virtual ~Player() = default;
    int getScore() const { return _score; }
    void setScore(int s) { _score = s; }
    SpaceShip* getSpaceship() const { return spaceship; }
    void setSpaceship(SpaceShip* s) { spaceship = s; }

private:
    int _score = 0;
    SpaceShip* spaceship = nullptr;
};
