// The round: keys, the spawn timers and the fixed step, the contact pass
// with its verdicts and points, explosions, craters and the bodies' lives.
#include <gtest/gtest.h>

#include <SDL/SDL_keysym.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "Constants.h"
#include "GameController.h"
#include "Meteor.h"
#include "ModelController.h"

namespace {

// Ground level of the plateau the ship starts over: index 40 of the
// heightmap, on the base level 20.
constexpr float kAltura = (40 - 128) * 70.0f / 256;
// kAltura is -88 * 70 / 256 = -24.0625, so the ground lies at -4.0625, about 4 units under a ship
// that starts at height 0.
constexpr float kSuelo = 20 + kAltura;

// A game on flat ground without files or a window: the ship's model and the heights are handed to
// the controller directly, and keys go in as an array. The fixture keeps the model itself, and the
// bodies in the game point to it.
class Ronda : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fixed seed makes the random drops and fragments the same from run to run.
        std::srand(1);
        // The old game goes before nave is overwritten, since its bodies point to that model. This
        // matters when a test calls SetUp again by hand.
        gc.reset();
        nave = Model();
        gc = std::make_unique<GameController>();
        // The height comes from a virtual method, which works here because SetUp runs after
        // construction; in a constructor the derived fixture's height would not be used.
        gc->usarModelos(&nave, Alturas(64, std::vector<float>(64, alturaDelSuelo())), 64, 64);
    }
    virtual float alturaDelSuelo() const { return kAltura; }
    // Marks the key as held and runs one input pass. It does not release the key: the one-shot
    // keys are cleared by the controller, while others stay held in the array for later passes.
    void pulsar(SDLKey k)
    {
        keys[k] = 1;
        gc->handle_inputs(keys.data(), quit);
    }
    void empezar() { pulsar(SDLK_s); }
    // Adds a meteor at the end of the bodies' list, at rest unless a velocity is given. A caller
    // that stores the result in a weak_ptr leaves the controller as the sole owner, so expired()
    // then tells that the body was freed.
    std::shared_ptr<Meteor> meteoro(float radio, Point pos, Point v = Point())
    {
        auto m = std::make_shared<Meteor>(radio);
        m->setPosicion(&pos);
        m->setVelocidad(&v);
        gc->addUfo(m);
        return m;
    }

    // Declared before gc so that it is destroyed after it; the game's bodies point to this model.
    Model nave;
    std::unique_ptr<GameController> gc;
    std::vector<Uint8> keys = std::vector<Uint8>(SDLK_LAST, 0);
    bool quit = false;
};

// The ground far below the ship, so that only hits between bodies count.
class RondaEnElAire : public Ronda {
    // Puts the ground at 20 - 35 = -15, well under a ship at height 0.
    float alturaDelSuelo() const override { return -35; }
};

TEST_F(Ronda, LaNaveTieneCincoEsferas)
{
    // usarModelos gave the blank model these spheres. The small ones reach down to -0.015 - 0.05 =
    // -0.065, lower than the large one at 0.2 - 0.25 = -0.05, so they meet flat ground first.
    auto esferas = nave.getCollisionShapes();
    ASSERT_EQ(esferas.size(), 5u);
    EXPECT_FLOAT_EQ(esferas[0]->getRadio(), 0.25f);
    EXPECT_FLOAT_EQ(esferas[0]->getCentro()->getY(), 0.2f);
    for (size_t k = 1; k < 5; ++k) {
        EXPECT_FLOAT_EQ(esferas[k]->getRadio(), 0.05f);
        EXPECT_FLOAT_EQ(esferas[k]->getCentro()->getY(), -0.015f);
    }
}

TEST_F(Ronda, LaPrimeraRondaConstruyeLaEscena)
{
    EXPECT_EQ(gc->getCamaraActiva(), Constants::CAMARA_LIBRE);
    empezar();
    EXPECT_EQ(gc->getGameState(), GameController::RONDA);
    ASSERT_EQ(gc->getUfos().size(), 1u);
    SpaceShip* s = gc->getJugador();
    EXPECT_TRUE(s->isFromPlayer());
    EXPECT_EQ(s->getCombustible(), 200);
    EXPECT_FLOAT_EQ(s->getPosicion()->getZ(), -3.0f);
    EXPECT_EQ(gc->getCamaraActiva(), Constants::CAMARA_OBJETO);
    EXPECT_EQ(gc->getCamaraObjeto()->getUFO(), s);
    const Land* l = gc->getMoon();
    // The land is centred on the origin in x and z: 64 points of 2 units make 128, and half of
    // that is the offset of its corner.
    EXPECT_FLOAT_EQ(l->getPosition()->getX(), -64.0f);
    EXPECT_FLOAT_EQ(l->getPosition()->getY(), 20.0f);
    EXPECT_FLOAT_EQ(l->getPosition()->getZ(), -64.0f);
    EXPECT_FLOAT_EQ(l->getSquareDistance(), 2.0f);
}

TEST_F(Ronda, SMantenidaEmpiezaUnaSolaRonda)
{
    empezar();
    EXPECT_EQ(keys[SDLK_s], 0); // cleared before the cameras read it
    // S is still held through these two passes, yet no second ship appears.
    pulsar(SDLK_s);
    pulsar(SDLK_s);
    EXPECT_EQ(gc->getUfos().size(), 1u);
    EXPECT_EQ(keys[SDLK_s], 1); // now the free camera's key
    pulsar(SDLK_SPACE);
    EXPECT_EQ(gc->getCamaraActiva(), Constants::CAMARA_LIBRE);
    gc->camarasLeen(keys.data());
    EXPECT_FLOAT_EQ(gc->getCamaraLibre()->getPosition().z, 1.02f);
}

// A pass may sleep until the next event only where nothing on screen moves
// by itself and no camera key, which acts in every pass, is held.
TEST_F(Ronda, EnEsperaSoloSinNadaQueSeMueva)
{
    struct Caso {
        int estado;
        bool pausa, camaraLibre;
        SDLKey tecla; // held; SDLK_UNKNOWN: none
        bool espera;
    } casos[] = {
        {GameController::MENU, false, true, SDLK_UNKNOWN, true},
        {GameController::MENU, false, true, SDLK_s, false}, // S held moves the free camera back
        {GameController::MENU, false, true, SDLK_UP, true},
        {GameController::RONDA, false, false, SDLK_UNKNOWN, false},
        {GameController::RONDA, true, false, SDLK_UNKNOWN, true},
        {GameController::RONDA, true, false, SDLK_d, false},
        {GameController::RONDA, true, false, SDLK_w, true}, // not a key of the chase camera
        {GameController::RONDA, true, true, SDLK_w, false},
        {GameController::RONDA, true, true, SDLK_g, false},
        {GameController::GANADA, false, false, SDLK_UNKNOWN, true},
        {GameController::PERDIDA, false, false, SDLK_a, false},
        {GameController::PERDIDA, false, false, SDLK_RCTRL, true},
    };
    empezar(); // the chase camera
    for (const Caso& c : casos) {
        // The cases share one game. The state is set outright, but pause and camera are toggles,
        // so their keys are pressed only when the current value differs from the wanted one.
        gc->setGameState(c.estado);
        if (gc->isPaused() != c.pausa)
            pulsar(SDLK_p);
        if ((gc->getCamaraActiva() == Constants::CAMARA_LIBRE) != c.camaraLibre)
            pulsar(SDLK_SPACE);
        // A separate array, so that keys still held in the fixture's array do not count as held
        // here.
        std::vector<Uint8> teclas(SDLK_LAST, 0);
        // SDLK_UNKNOWN is index 0 and stands for no key; for it the array stays all zero.
        teclas[c.tecla] = c.tecla != SDLK_UNKNOWN;
        EXPECT_EQ(gc->enEspera(teclas.data()), c.espera)
            << c.estado << (c.pausa ? " paused" : "") << (c.camaraLibre ? " free camera " : " chase camera ") << c.tecla;
    }
}

TEST_F(Ronda, TeclaNueveHastaVeinte)
{
    // The step starts at 50 ms and drops by 10 per press, and the fourth press stays at the floor
    // of 20. One call is one press because the controller clears the key.
    const unsigned esperado[] = {40, 30, 20, 20};
    for (unsigned e : esperado) {
        pulsar(SDLK_9);
        EXPECT_EQ(gc->getDeltaFrameTime(), e);
        EXPECT_EQ(keys[SDLK_9], 0);
    }
    pulsar(SDLK_8);
    EXPECT_EQ(gc->getDeltaFrameTime(), 30u);
}

TEST_F(Ronda, OchoYNueveNoHacenNadaEnPausa)
{
    pulsar(SDLK_p);
    ASSERT_TRUE(gc->isPaused());
    pulsar(SDLK_8);
    pulsar(SDLK_9);
    EXPECT_EQ(gc->getDeltaFrameTime(), 50u);
    // A round started now begins paused.
    keys[SDLK_8] = keys[SDLK_9] = 0;
    empezar();
    EXPECT_TRUE(gc->isPaused());
}

TEST_F(Ronda, TeclasDeUnaVezYQ)
{
    // Pairs each key with the getter of the switch it flips, as a pointer to member, and with the
    // value that switch has in a new game.
    struct Caso {
        SDLKey tecla;
        bool (GameController::*valor)() const;
        bool inicial;
    } casos[] = {{SDLK_1, &GameController::getWireframe, false},
                 {SDLK_2, &GameController::getFacetadoInterpolado, true},
                 {SDLK_3, &GameController::getTexturado, true},
                 {SDLK_F3, &GameController::getSiempreGana, false},
                 {SDLK_p, &GameController::isPaused, false}};
    for (const Caso& c : casos) {
        // unique_ptr has no ->* operator, hence the raw pointer for the call through the member
        // pointer.
        EXPECT_EQ((gc.get()->*c.valor)(), c.inicial);
        pulsar(c.tecla);
        EXPECT_EQ((gc.get()->*c.valor)(), !c.inicial);
        // Clearing the key makes a held key flip the switch once instead of on each pass.
        EXPECT_EQ(keys[c.tecla], 0);
        pulsar(c.tecla);
        EXPECT_EQ((gc.get()->*c.valor)(), c.inicial);
    }
    EXPECT_FALSE(quit);
    pulsar(SDLK_q);
    EXPECT_TRUE(quit);
}

TEST_F(Ronda, MSoloTrasElFinDeLaRonda)
{
    empezar();
    pulsar(SDLK_m);
    EXPECT_EQ(gc->getGameState(), GameController::RONDA);
    // Ends the round directly. The same key that did nothing during the round now leads to the
    // menu and takes the bodies out.
    gc->setGameState(GameController::PERDIDA);
    pulsar(SDLK_m);
    EXPECT_EQ(gc->getGameState(), GameController::MENU);
    EXPECT_TRUE(gc->getUfos().empty());
}

TEST_F(Ronda, LaRondaSiguienteSoloReponeCombustiblePuntosYPosicion)
{
    empezar();
    SpaceShip* s = gc->getJugador();
    Point v(0.5f, -2, 0), tilt(0.6f, 0.8f, 0);
    s->setVelocidad(&v);
    s->setVertical(&tilt);
    s->setCombustible(12);
    // Leaves a ground reaction on the ship, an upward normal of 1.7. Together with the velocity
    // and the tilt above, it must survive into the next round, which resets only fuel, points and
    // position.
    s->choqueLuna();
    gc->setGameState(GameController::PERDIDA);
    pulsar(SDLK_m);
    pulsar(SDLK_s);
    // The ship is the same object in both rounds, so the pointer taken before the menu still
    // holds.
    EXPECT_EQ(gc->getJugador(), s);
    EXPECT_EQ(s->getCombustible(), 200);
    EXPECT_EQ(gc->getPuntosJugador(), 100);
    EXPECT_FLOAT_EQ(s->getPosicion()->getY(), 0.0f);
    EXPECT_FLOAT_EQ(s->getPosicion()->getZ(), -3.0f);
    EXPECT_FLOAT_EQ(s->getVelocidad()->getY(), -2.0f);
    EXPECT_FLOAT_EQ(s->getVertical()->getX(), 0.6f);
    EXPECT_FLOAT_EQ(s->getNormal()->getY(), 1.7f);
    EXPECT_EQ(gc->getUfos().size(), 1u);
}

TEST_F(Ronda, UnPasoCuandoHaPasadoElPaso)
{
    empezar();
    // Sets the step clock and the two drop timers to the same moment. The next call at 1049 is 1
    // ms short of a 50 ms step, and 1050 completes it.
    gc->setTiempos(1000, 1000, 1000);
    gc->temporizadores(1049);
    EXPECT_FLOAT_EQ(gc->getJugador()->getPosicion()->getY(), 0.0f);
    gc->temporizadores(1050);
    EXPECT_FLOAT_EQ(gc->getJugador()->getPosicion()->getY(), -0.0085f);
    EXPECT_EQ(gc->getFrameTime(), 1050u);
    EXPECT_EQ(gc->getUfos().size(), 1u); // no drop yet
}

// A slow frame runs every step it covers, each of 50 ms, and carries the
// rest: 120 ms after the last step two steps run and 20 ms wait.
TEST_F(Ronda, UnFotogramaLentoDaTodosSusPasos)
{
    empezar();
    gc->setTiempos(1000, 1000, 1000);
    gc->temporizadores(1120);
    // A fresh body at rest, moved by hand with the same step length, gives the expected height
    // without repeating the physics here.
    UFO referencia;
    referencia.actualizarEstado(50);
    referencia.actualizarEstado(50);
    EXPECT_FLOAT_EQ(gc->getJugador()->getPosicion()->getY(), referencia.getPosicion()->getY());
    // The clock moves to the end of the last step run, 1000 + 2 * 50, not to the current time. The
    // 20 ms left over make the third step due at 1150, and not at 1149.
    EXPECT_EQ(gc->getFrameTime(), 1100u);
    gc->temporizadores(1149);
    EXPECT_FLOAT_EQ(gc->getJugador()->getPosicion()->getY(), referencia.getPosicion()->getY());
    gc->temporizadores(1150);
    referencia.actualizarEstado(50);
    EXPECT_FLOAT_EQ(gc->getJugador()->getPosicion()->getY(), referencia.getPosicion()->getY());
}

// The engine held for 5 s of frames of 10 ms burns one unit per 50 ms step.
TEST_F(Ronda, CincoSegundosDeMotorGastanCienUnidades)
{
    empezar();
    gc->setTiempos(0, 0, 0);
    gc->getJugador()->encenderMotores();
    // 500 calls but 5000 / 50 = 100 steps: fuel goes down with the steps and not with the frames,
    // from 200 to 100.
    for (Uint32 t = 10; t <= 5000; t += 10)
        gc->temporizadores(t);
    EXPECT_EQ(gc->getJugador()->getCombustible(), 100);
}

// A pass long after the last step (the menu, the pause) runs one step, not
// the whole backlog.
TEST_F(Ronda, TrasUnHuecoUnSoloPasoYLoCaidoEsperaAlSiguiente)
{
    empezar();
    gc->setTiempos(1000, 1000, 1000);
    // 59 s have passed, so both drop timers are due as well. Each gives a single body, which makes
    // three with the ship.
    gc->temporizadores(60000);
    ASSERT_EQ(gc->getUfos().size(), 3u);
    EXPECT_FLOAT_EQ(gc->getJugador()->getPosicion()->getY(), -0.0085f); // one step of 50 ms
    // The ship is first in the list, then the meteor, then the enemy ship.
    auto it = std::next(gc->getUfos().begin());
    UFO* m = it->get();
    UFO* e = std::next(it)->get();
    // Still at the drop height of 10, so the step of this pass ran without the new bodies; they
    // first move at 60051.
    EXPECT_FLOAT_EQ(m->getPosicion()->getY(), 10.0f);
    EXPECT_FLOAT_EQ(e->getPosicion()->getY(), 10.0f);
    EXPECT_FLOAT_EQ(Point::norma(e->getVelocidad()), 0.0f);
    EXPECT_EQ(e->getModel(), &nave);
    EXPECT_FALSE(e->isFromPlayer());
    float rapidez = Point::norma(m->getVelocidad());
    EXPECT_GE(rapidez, 20.0f);
    // The small margin allows for rounding when the speed is worked out from its components.
    EXPECT_LT(rapidez, 50.0f + 1e-3f);
    EXPECT_LT(m->getVelocidad()->getY(), 0.0f);
    for (UFO* u : {m, e}) {
        EXPECT_GE(u->getPosicion()->getX(), -30.0f);
        EXPECT_LT(u->getPosicion()->getX(), 30.0f);
        // The range in z is the one in x shifted by -3, so drops are spread evenly around the
        // ship's starting point at z = -3.
        EXPECT_GE(u->getPosicion()->getZ(), -33.0f);
        EXPECT_LT(u->getPosicion()->getZ(), 27.0f);
    }
    gc->temporizadores(60051);
    EXPECT_LT(m->getPosicion()->getY(), 10.0f);
}

TEST_F(Ronda, MeteorosCadaTresSegundosYEnemigosCadaSeis)
{
    empezar();
    gc->setTiempos(0, 0, 0);
    // A drop needs more than its period since the last one, and its timer restarts at the time of
    // the drop. Meteors therefore come at 3001, 6002 and 9003, and enemies at 6001 and 12002; at
    // 12001 neither is due.
    struct Paso {
        Uint32 ahora;
        size_t cuerpos;
    } pasos[] = {{3000, 1}, {3001, 2}, {6000, 2}, {6001, 3}, {6002, 4},
                   {9002, 4}, {9003, 5}, {12001, 5}, {12002, 6}};
    for (const Paso& p : pasos) {
        gc->temporizadores(p.ahora);
        EXPECT_EQ(gc->getUfos().size(), p.cuerpos) << p.ahora;
    }
}

TEST_F(Ronda, TresVecesNueveDanPasosDeVeinte)
{
    empezar();
    for (int k = 0; k < 3; ++k)
        pulsar(SDLK_9);
    gc->setTiempos(1000, 1000, 1000);
    gc->temporizadores(1019);
    EXPECT_FLOAT_EQ(gc->getJugador()->getPosicion()->getY(), 0.0f);
    gc->temporizadores(1020);
    UFO referencia;
    referencia.actualizarEstado(20);
    EXPECT_FLOAT_EQ(gc->getJugador()->getPosicion()->getY(), referencia.getPosicion()->getY());
}

TEST_F(RondaEnElAire, DiezImpactosTerminanLaRonda)
{
    empezar();
    SpaceShip* s = gc->getJugador();
    for (int k = 1; k <= 10; ++k) {
        // Taken anew for each hit and raised by 0.2, which puts the meteor's centre on the centre
        // of the ship's large sphere.
        Point encima = *s->getPosicion();
        encima.setY(encima.getY() + 0.2f);
        std::weak_ptr<Meteor> m = meteoro(0.5f, encima);
        gc->controlCollisions();
        // Ten points per hit: 100 falls to 0 at the tenth, and that is when the round is lost.
        EXPECT_EQ(gc->getPuntosJugador(), 100 - 10 * k);
        EXPECT_EQ(gc->getUfos().size(), 1u);
        // Taken out and freed once the pass is over.
        EXPECT_TRUE(m.expired());
        EXPECT_EQ(gc->getGameState(), k < 10 ? GameController::RONDA : GameController::PERDIDA);
    }
    EXPECT_EQ(gc->getParticles().size(), 500u); // 50 per explosion of a body at rest
}

TEST_F(RondaEnElAire, SiempreGanaConvierteElFinEnVictoria)
{
    empezar();
    pulsar(SDLK_F3);
    for (int k = 1; k <= 10; ++k) {
        Point encima = *gc->getJugador()->getPosicion();
        // The same ten hits as in the test above; with the F3 switch on, running out of points
        // counts as a win.
        meteoro(0.5f, encima);
        gc->controlCollisions();
    }
    EXPECT_EQ(gc->getGameState(), GameController::GANADA);
}

TEST_F(RondaEnElAire, UnImpactoHaceRebotarALosDos)
{
    empezar();
    SpaceShip* s = gc->getJugador();
    Point v(0, -2, 0);
    s->setVelocidad(&v);
    // Kept as a shared_ptr because the pass takes the meteor out of the game, and its velocity is
    // read afterwards.
    auto m = meteoro(0.5f, *s->getPosicion(), Point(0, -10, 0));
    gc->controlCollisions();
    // Each body's own velocity is turned round and scaled by 0.65: -2 becomes 1.3 and -10 becomes
    // 6.5. The two do not exchange speeds.
    EXPECT_FLOAT_EQ(s->getVelocidad()->getY(), 1.3f);
    EXPECT_FLOAT_EQ(m->getVelocidad()->getY(), 6.5f);
}

TEST_F(RondaEnElAire, SoloSeTocanLosVecinosDeLaLista)
{
    empezar();
    Point lejos(20, 0, 20);
    // The list is now ship, far meteor, near meteor. Contacts are tried between neighbours in the
    // list, so the ship meets the far one and the overlap with the near one goes unnoticed: no
    // points are lost and no body leaves.
    meteoro(0.5f, lejos);
    meteoro(0.5f, *gc->getJugador()->getPosicion()); // meets only the older meteor
    gc->controlCollisions();
    EXPECT_EQ(gc->getPuntosJugador(), 100);
    EXPECT_EQ(gc->getUfos().size(), 3u);
}

TEST_F(RondaEnElAire, FueraDeLaRejillaSaleDeLaRonda)
{
    empezar();
    // The land spans about -64 to 64 in x, so the meteor and the ship are both far outside it. The
    // meteor goes without an explosion, hence no particles.
    std::weak_ptr<Meteor> fuera = meteoro(0.5f, Point(1000, 5, 0));
    Point lejos(-500, 0, 0);
    gc->getJugador()->setPosicion(&lejos);
    gc->controlCollisions();
    EXPECT_TRUE(fuera.expired());
    ASSERT_EQ(gc->getUfos().size(), 1u); // never the player's ship
    EXPECT_EQ(gc->getUfos().front().get(), gc->getJugador());
    EXPECT_TRUE(gc->getParticles().empty());
}

TEST_F(Ronda, AterrizajeLentoGanaYRapidoPierde)
{
    struct Caso {
        float velocidad;
        bool siempreGana;
        int estado;
    } casos[] = {{-1.0f, false, GameController::GANADA},
                 {-1.5f, false, GameController::GANADA},
                 {-2.0f, false, GameController::PERDIDA},
                 {-2.0f, true, GameController::GANADA}};
    for (const Caso& c : casos) {
        // A new game for each case, since the one before has ended its round and may have the F3
        // switch on.
        SetUp();
        empezar();
        if (c.siempreGana)
            pulsar(SDLK_F3);
        SpaceShip* s = gc->getJugador();
        // At 0.04 above the ground the small spheres, which reach 0.065 below the ship's position,
        // are already in contact. A fall of 1.5 still counts as a landing, and one of 2 does not.
        Point sobre(0, kSuelo + 0.04f, -3), v(0, c.velocidad, 0);
        s->setPosicion(&sobre);
        s->setVelocidad(&v);
        gc->controlCollisions();
        EXPECT_EQ(gc->getGameState(), c.estado) << c.velocidad;
        // The ground pushes back with 1.7 whether the round was won or lost.
        EXPECT_FLOAT_EQ(s->getNormal()->getY(), 1.7f);
        EXPECT_EQ(gc->getUfos().size(), 1u);
    }
}

TEST_F(Ronda, SinContactoSeBorraLaReaccion)
{
    empezar();
    SpaceShip* s = gc->getJugador();
    // Gives the ship a reaction left from an earlier contact. It hangs about 4 units above the
    // ground, so this pass finds none and must set the reaction back to zero.
    s->choqueLuna();
    gc->controlCollisions();
    EXPECT_FLOAT_EQ(Point::norma(s->getNormal()), 0.0f);
    EXPECT_EQ(gc->getGameState(), GameController::RONDA);
}

TEST_F(Ronda, UnMeteoroQueCaeExplotaYCava)
{
    empezar();
    // Over grid point (37, 37): x = -64 + 37 × 2.
    std::weak_ptr<Meteor> m = meteoro(1.0f, Point(10, kSuelo + 0.1f, 10), Point(0, -30, 0));
    gc->controlCollisions();
    EXPECT_TRUE(m.expired());
    EXPECT_EQ(gc->getUfos().size(), 1u);
    const float D = 16.0f / 15.0f;
    // The middle sinks by D / 2 = 0.533 while the point two cells away rises by the same amount,
    // as the crater's rim.
    EXPECT_FLOAT_EQ(gc->getMoon()->h(37, 37), kAltura - D / 2);
    EXPECT_FLOAT_EQ(gc->getMoon()->h(35, 37), kAltura + D / 2);
    // Its fragments start in the ground and go with the same pass.
    EXPECT_TRUE(gc->getParticles().empty());
    EXPECT_EQ(gc->getGameState(), GameController::RONDA);
}

TEST_F(Ronda, UnaNaveEnemigaQueCaeCavaConSuTamano)
{
    empezar();
    auto e = std::make_shared<SpaceShip>();
    // The enemy shares the ship's model, which supplies the collision spheres and the 0.25 radius
    // used in the crater sums below.
    e->setModel(&nave);
    Point pos(10, kSuelo + 0.04f, 10), v(0, -12, 0);
    e->setPosicion(&pos);
    e->setVelocidad(&v);
    gc->addUfo(e);
    std::weak_ptr<SpaceShip> w = e;
    // Drops the test's own reference, so that only the game keeps the enemy alive and w shows
    // whether it was freed.
    e.reset();
    gc->controlCollisions();
    EXPECT_TRUE(w.expired());
    // r × v × 20 / q = 0.25 × 12 × 20 / 3 = 20 cells; D = 0.25 × 12 × 8 / 3 = 8.
    // Box 17..56, middle 37: it sinks by 8 × 19 / 20.
    EXPECT_FLOAT_EQ(gc->getMoon()->h(37, 37), kAltura - 8.0f * 19 / 20);
}

TEST_F(Ronda, DestruirVaciaLasListas)
{
    empezar();
    meteoro(0.5f, Point(0, 5, 0));
    // The explosion adds fragments but leaves the body in its list, so both lists hold something
    // when the scene is destroyed.
    gc->createExplosions(gc->getUfos().back().get());
    EXPECT_EQ(gc->getParticles().size(), 50u);
    gc->destruirEscenario();
    EXPECT_TRUE(gc->getUfos().empty());
    EXPECT_TRUE(gc->getParticles().empty());
    EXPECT_NE(gc->getJugador(), nullptr); // the ship waits for the next round
}

TEST_F(Ronda, FragmentosSubenYGiran)
{
    empezar();
    auto m = meteoro(0.5f, Point(1, 2, 3));
    gc->createExplosions(m.get());
    // A fragment starts at the body's position with a speed of 0.8 in a varying direction that has
    // some upward part, and carries a model with one collision sphere of radius 1.
    for (const auto& f : gc->getParticles()) {
        EXPECT_FLOAT_EQ(f->getPosicion()->getX(), 1.0f);
        EXPECT_NEAR(Point::norma(f->getVelocidad()), 0.8f, 1e-6);
        EXPECT_GT(f->getVelocidad()->getY(), 0.0f);
        ASSERT_EQ(f->getModel()->collisionShapeCount(), 1u);
        EXPECT_FLOAT_EQ(f->getModel()->radioPrimeraEsfera(), 1.0f);
    }
}

} // namespace
