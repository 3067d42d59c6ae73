/*
 * Runs the rules of a round: keys, spawns, movement, contacts and explosions, with gameState
 * choosing between menu, play and the end screens. In a live pass handle_inputs comes first,
 * temporizadores then drops and moves the bodies, and controlCollisions judges them where they now
 * stand. These last two share ufos and particles, and walk a copy of ufos because bodies join or
 * leave it on the way. The models must be set through usarModelos before generarEscenario builds
 * the first round.
 */
#include "GameController.h"

#include <SDL/SDL_keysym.h>

#include <algorithm>

#include "CollisionController.h"
#include "Constants.h"
#include "ExplosionParticle.h"
#include "Meteor.h"
#include "ModelController.h"
#include "PasoFijo.h"
#include "Utils.h"

GameController* GameController::getInstance()
{
    static GameController instancia;
    return &instancia;
}

GameController::GameController() : camaraActiva(Constants::CAMARA_LIBRE)
{
    for (Point& e : estrellas) {
        float x = Utils::randomNumber(-10, 10);
        float y = Utils::randomNumber(-10, 10);
        e.set(x, y, 0);
    }
    planetas[0].setX(Utils::randomNumber(-15, 15));
    planetas[0].setY(Utils::randomNumber(15, 50));
    planetas[1].setZ(Utils::randomNumber(-15, 15));
    planetas[1].setY(Utils::randomNumber(15, 50));
    planetas[2].setY(Utils::randomNumber(-15, 15));
    planetas[2].setZ(Utils::randomNumber(15, 50));
    planetas[3].setX(Utils::randomNumber(-15, 15));
    planetas[3].setY(Utils::randomNumber(15, 50));
}

// A null ship still stores the land but gets no spheres. Each call adds five shapes to the model,
// so pass the same model only once. The controller keeps the raw pointer and does not free it; the
// model must outlive the rounds.
void GameController::usarModelos(Model* nave, Alturas alturas, int width, int height)
{
    spaceShip1 = nave;
    moonModel = std::move(alturas);
    widthMoonModel = width;
    heightMoonModel = height;
    if (!spaceShip1)
        return;
    // The hull, then the four feet, in model units.
    const struct {
        Point centro;
        float radio;
    } esferas[] = {{{0.01f, 0.2f, 0}, 0.25f},
                   {{-0.17f, -0.015f, -0.17f}, 0.05f},
                   {{0.17f, -0.015f, -0.17f}, 0.05f},
                   {{-0.17f, -0.015f, 0.17f}, 0.05f},
                   {{0.17f, -0.015f, 0.17f}, 0.05f}};
    for (const auto& e : esferas)
        spaceShip1->addCollisionShape(ModelController::createCollisionSphere(&e.centro, e.radio));
}

int GameController::cargarModelos3D(const std::string& carpeta)
{
    ModelController* mc = ModelController::getInstance();
    Model* nave = mc->loadModel("spaceship_01.obj", "spaceship_01.mtl", carpeta.c_str());
    int w = 0, h = 0;
    // The land is read only after the ship has loaded. On either failure usarModelos is not
    // reached, so the earlier models stay in place.
    std::optional<Alturas> alturas = nave ? mc->loadLandModel("moonImage.bmp", carpeta.c_str(), 70, w, h) : std::nullopt;
    if (!nave || !alturas)
        return Constants::ERROR_NO_SE_CARGARON_MODELOS_3D;
    usarModelos(nave, std::move(*alturas), w, h);
    return 0;
}

void GameController::setTiempos(Uint32 frame, Uint32 meteoros, Uint32 enemigos)
{
    frameTime = frame;
    nextMeteorsCreationTime = meteoros;
    nextEnemyCreationTime = enemigos;
}

void GameController::handle_inputs(Uint8* keys, bool& quit)
{
    if (keys[SDLK_q])
        quit = true;
    // The first start builds everything; later ones reuse the ship and the land. From the keyboard
    // the menu is reached again only through an end state and M, which empties the lists, so
    // regenerateEscenario does not add the ship twice.
    if (gameState == MENU && keys[SDLK_s]) {
        keys[SDLK_s] = 0;
        if (!escenarioCreado)
            generarEscenario();
        else
            regenerateEscenario();
        gameState = RONDA;
    }
    if ((gameState == GANADA || gameState == PERDIDA) && keys[SDLK_m]) {
        keys[SDLK_m] = 0;
        destruirEscenario();
        gameState = MENU;
    }
    // Reads a key and clears its entry, so one press acts once however many passes it is held,
    // until SDL reports the key down again.
    auto unaVez = [keys](SDLKey k) {
        if (!keys[k])
            return false;
        keys[k] = 0;
        return true;
    };
    if (unaVez(SDLK_p))
        game_pause = !game_pause;
    if (unaVez(SDLK_1))
        settings_wireframe = !settings_wireframe;
    if (unaVez(SDLK_2))
        settings_facetado_interpolado = !settings_facetado_interpolado;
    if (unaVez(SDLK_3))
        settings_texturado = !settings_texturado;
    if (unaVez(SDLK_SPACE))
        camaraActiva = camaraActiva == Constants::CAMARA_LIBRE ? Constants::CAMARA_OBJETO : Constants::CAMARA_LIBRE;
    if (unaVez(SDLK_F3))
        siempreGana = !siempreGana;
    // While paused, 8 and 9 are neither read nor cleared. unaVez comes first in the test below, so
    // 9 is used up even at the floor: 50 goes to 40, 30, 20 and stays there.
    if (!game_pause) {
        if (unaVez(SDLK_8))
            DELTA_FRAME_TIME += 10;
        // Never below 20 ms.
        if (unaVez(SDLK_9) && DELTA_FRAME_TIME > 20)
            DELTA_FRAME_TIME -= 10;
    }
}

void GameController::camarasLeen(const Uint8* keys)
{
    if (camaraActiva == Constants::CAMARA_LIBRE)
        camaraLibre.handle_inputs(keys);
    else
        camaraObjeto.handle_inputs(keys);
}

bool GameController::enEspera(const Uint8* keys) const
{
    const bool camara = camaraActiva == Constants::CAMARA_LIBRE ? CamaraLibre::algunaTecla(keys)
                                                                : CamaraObjeto::algunaTecla(keys);
    return (gameState != RONDA || game_pause) && !camara;
}

void GameController::generarEscenario()
{
    spJugador = std::make_shared<SpaceShip>();
    spJugador->setCombustible(Constants::COMBUSTIBLE);
    Point inicio(0, 0, -3);
    spJugador->setPosicion(&inicio);
    spJugador->setModel(spaceShip1);
    spJugador->setIsFromPlayer();
    ufos.push_back(spJugador);

    float size = 2;
    moon.setAlturas(moonModel);
    moon.setWidth(widthMoonModel);
    moon.setHeight(heightMoonModel);
    moon.setSquareDistance(size);
    // Needs the heights, both sizes and the spacing set above, or it returns an error and builds
    // no normals. The position can follow, since normals depend on height differences alone.
    moon.createNormals();
    // Centres the grid on the origin: with a width of 100 and size 2 the corner is at x = -100.
    moon.setPosition(-widthMoonModel * size / 2, 20, -heightMoonModel * size / 2);

    camaraActiva = Constants::CAMARA_OBJETO;
    // The camera gets a raw pointer, which stays good between rounds because spJugador keeps the
    // same ship.
    camaraObjeto.setUFO(spJugador.get());
    escenarioCreado = true;
}

void GameController::regenerateEscenario()
{
    spJugador->setCombustible(Constants::COMBUSTIBLE);
    puntosJugador = 100;
    Point inicio(0, 0, -3);
    spJugador->setPosicion(&inicio);
    ufos.push_back(spJugador);
}

void GameController::destruirEscenario()
{
    // The player's ship survives this, held by spJugador, and is put back by regenerateEscenario.
    ufos.clear();
    particles.clear();
}

void GameController::temporizadores(Uint32 now)
{
    // The bodies as the pass found them: one dropped now waits for the next
    // step.
    const std::vector<std::shared_ptr<UFO>> copia(ufos.begin(), ufos.end());
    const float n = moon.getSquareDistance() * 15;
    // Tick differences are unsigned, so they survive the counter wrapping.
    if (now - nextMeteorsCreationTime > 3000) {
        // Restarting from now instead of adding 3000 means a long pause brings one meteor, not a
        // burst of overdue ones. As for wrapping, a now of 5 and a stored 0xFFFFFFF0 differ by 21.
        nextMeteorsCreationTime = now;
        auto m = std::make_shared<Meteor>();
        Point p = Utils::getPointOnLandNearPosition(10, n, spJugador->getPosicion());
        m->setPosicion(&p);
        float u1 = Utils::randomNumber(-1, 1);
        float u2 = Utils::randomNumber(-1, 1);
        float s = Utils::randomNumber(20, 50);
        Point v(u1, -1, u2);
        v.normalizar();
        Point::producto(&v, s);
        m->setVelocidad(&v);
        ufos.push_back(std::move(m));
    }
    if (now - nextEnemyCreationTime > 6000) {
        nextEnemyCreationTime = now;
        auto e = std::make_shared<SpaceShip>();
        Point p = Utils::getPointOnLandNearPosition(10, n, spJugador->getPosicion());
        e->setPosicion(&p);
        e->setModel(spaceShip1);
        ufos.push_back(std::move(e));
    }
    // Time passes in whole steps of DELTA_FRAME_TIME, so a slow frame is made up with several
    // steps, not one long one. The bodies of the copy and the fragments all move one step before
    // the next begins.
    const unsigned pasos = pasosDebidos(frameTime, now, DELTA_FRAME_TIME);
    for (unsigned k = 0; k < pasos; ++k) {
        for (const auto& u : copia)
            u->actualizarEstado(static_cast<float>(DELTA_FRAME_TIME));
        for (const auto& f : particles)
            f->actualizarEstado(static_cast<float>(DELTA_FRAME_TIME));
    }
}

bool GameController::estaEnLaLista(const UFO* body) const
{
    return std::any_of(ufos.begin(), ufos.end(), [body](const std::shared_ptr<UFO>& u) { return u.get() == body; });
}

void GameController::sacarDeLaLista(const UFO* body)
{
    // Never the player's ship; a body already taken out is left alone.
    if (body == spJugador.get())
        return;
    auto it = std::find_if(ufos.begin(), ufos.end(), [body](const std::shared_ptr<UFO>& u) { return u.get() == body; });
    if (it != ufos.end())
        ufos.erase(it);
}

// With siempreGana on, a loss is recorded as a win. Only gameState changes, so the caller's walk
// goes on and a later verdict in the same pass replaces this one.
void GameController::terminarRonda(bool ganada) { gameState = ganada || siempreGana ? GANADA : PERDIDA; }

void GameController::controlCollisions()
{
    CollisionController* cc = CollisionController::getInstance();
    // The walk holds its own references: a body taken out stays valid as the
    // previous one of the next, and is freed when the walk is over.
    const std::vector<std::shared_ptr<UFO>> copia(ufos.begin(), ufos.end());
    UFO* previo = nullptr;
    for (const auto& b : copia) {
        UFO* B = b.get();
        bool esJugador = B == spJugador.get();
        // Each body is tested only against the one before it in the list: for P, A, B the pairs
        // are A with P and B with A, not B with P. Bodies without a model take no part.
        if (previo && B->getModel() && previo->getModel() &&
            cc->collide(B->getModel(), previo->getModel(), B->getPosicion(), previo->getPosicion()) == 1) {
            B->choque();
            previo->choque();
            if (!esJugador) {
                createExplosions(B);
                sacarDeLaLista(B);
            }
            if (esJugador || previo == spJugador.get()) {
                // From 100, the tenth contact brings the points to 0 and ends the round.
                puntosJugador -= 10;
                if (puntosJugador <= 0)
                    terminarRonda(false);
            }
        }
        // For the player's ship -1 loses the round and 1 wins it; for the other bodies any nonzero
        // value is an impact. A body without a model counts as clear of the ground.
        int suelo = B->getModel() ? cc->collide(B->getModel(), B->getVelocidad(), B->getVertical(), B->getPosicion(), &moon)
                                  : 0;
        if (esJugador) {
            if (suelo == -1)
                terminarRonda(false);
            else if (suelo == 1)
                terminarRonda(true);
        }
        if (suelo != 0) {
            B->choqueLuna();
            if (!esJugador) {
                createExplosions(B);
                moon.transformByCollision(B);
                sacarDeLaLista(B);
            }
        } else {
            B->resetNormal();
            // A body beyond the grid can never land: it leaves the round.
            if (!esJugador && !moon.sobreLaRejilla(B->getPosicion()))
                sacarDeLaLista(B);
        }
        previo = B;
    }
    // Fragments born in the walk above are tested in this same pass. erase frees the fragment and
    // returns the next position, so the iterator advances by itself only when nothing was removed.
    for (auto it = particles.begin(); it != particles.end();) {
        UFO* f = it->get();
        int suelo = cc->collide(f->getModel(), f->getVelocidad(), f->getVertical(), f->getPosicion(), &moon);
        if (suelo != 0 || !moon.sobreLaRejilla(f->getPosicion()))
            it = particles.erase(it);
        else
            ++it;
    }
}

int GameController::fragmentosDe(UFO* body)
{
    float q = body->proporcionMaxima();
    if (q <= 0)
        return 50;
    // 50 to 300 fragments: the share is held to 1, as a body can go faster
    // than the speed its size was scaled for.
    float parte = std::clamp(body->proporcion() / q, 0.0f, 1.0f);
    // Half the full share gives 50 + 125 = 175. The cast drops the fraction, so a quarter gives
    // 112.
    return static_cast<int>(50 + 250 * parte);
}

void GameController::createExplosions(UFO* body)
{
    int n = fragmentosDe(body);
    for (int k = 0; k < n; ++k) {
        auto f = std::make_unique<ExplosionParticle>();
        f->setPosicion(body->getPosicion());
        float u1 = Utils::randomNumber(-5, 5);
        float u2 = Utils::randomNumber(-5, 5);
        // The fixed 1 sends every fragment towards positive y, against a meteor's fall; the spread
        // in x and z is random and the speed is 0.8 for all.
        Point dir(u1, 1, u2);
        dir.normalizar();
        Point::producto(&dir, 0.8f);
        f->setVelocidad(&dir);
        float u3 = Utils::randomNumber(-5, 5);
        float u4 = Utils::randomNumber(-5, 5);
        Point giro(u3, 1, u4);
        f->setRotationWay(&giro);
        // Each fragment owns a model with one sphere of radius 1, because controlCollisions hands
        // getModel() to the ground test.
        auto m = std::make_unique<Model>();
        Point centro(0, 0, 0);
        m->addCollisionShape(ModelController::createCollisionSphere(&centro, 1));
        f->setOwnModel(std::move(m));
        particles.push_back(std::move(f));
    }
}
