// The drawing entry points that the game's classes name, empty, for the
// programs that run the logic without a window.
#include "ExplosionParticle.h"
#include "GameController.h"
#include "Meteor.h"
#include "SpaceShip.h"

void SpaceShip::show(bool) {}
void Meteor::show(bool) {}
void ExplosionParticle::show(bool) {}
void GameController::notifyMe(GameEvent, bool&) {}
