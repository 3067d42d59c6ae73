// The physics step, the bodies' reactions and size figures, the flight keys,
// the vector helpers and the random source.
#include <gtest/gtest.h>

#include <SDL/SDL_keysym.h>

#include <cmath>
#include <cstdlib>
#include <vector>

#include "ExplosionParticle.h"
#include "GameController.h"
#include "Meteor.h"
#include "ModelController.h"
#include "SpaceShip.h"
#include "Utils.h"

namespace {

// Exercises the bodies without a window: each test sets a velocity, a vertical or a key array by
// hand, calls the step or reaction, and compares the result with worked figures. Steps take
// milliseconds, while speeds are per second, so a 50 ms step scales accelerations by 0.05. Later
// tests cover the vector helpers, the random source and the placing of explosion fragments. Tests
// that need repeatable random numbers seed rand themselves.
std::vector<Uint8> teclas() { return std::vector<Uint8>(SDLK_LAST, 0); }

TEST(PasoDeFisica, DesdeElReposoCaeConLaGravedadLunar)
{
    UFO cuerpo;
    cuerpo.actualizarEstado(50);
    // Gravity is 1.7 units per second squared, and 1.7 * 0.05 = 0.085. The move checked next is
    // twice 0.085 * 0.05 = 0.00425.
    EXPECT_FLOAT_EQ(cuerpo.getVelocidad()->getY(), -0.085f);
    // Once from the new velocity, once from the acceleration term.
    EXPECT_FLOAT_EQ(cuerpo.getPosicion()->getY(), -0.0085f);
    // The stored acceleration is already scaled by the step's time, so it reads 0.085 and not 1.7.
    EXPECT_FLOAT_EQ(cuerpo.getAceleracion()->getY(), -0.085f);
    EXPECT_FLOAT_EQ(cuerpo.getVelocidad()->getX(), 0.0f);
}

TEST(PasoDeFisica, LaNaveDelJugadorGastaUnaUnidadPorPasoConElMotor)
{
    SpaceShip nave;
    nave.setIsFromPlayer();
    nave.setCombustible(200);
    nave.encenderMotores();
    nave.actualizarEstado(50);
    EXPECT_EQ(nave.getCombustible(), 199);
    // Upright, thrust 4 against gravity 1.7: a net 2.3 upwards.
    EXPECT_FLOAT_EQ(nave.getVelocidad()->getY(), 2.3f * 0.05f);
    // Starts at 1 because one step has already burnt a unit; 199 more empty the tank.
    for (int k = 1; k < 200; ++k)
        nave.actualizarEstado(50);
    EXPECT_EQ(nave.getCombustible(), 0);
    float antes = nave.getVelocidad()->getY();
    // The engine is still switched on here, so only the empty tank can explain the missing thrust.
    nave.actualizarEstado(50);
    EXPECT_EQ(nave.getCombustible(), 0);
    EXPECT_NEAR(nave.getVelocidad()->getY() - antes, -0.085f, 1e-5); // no fuel, no thrust
}

TEST(PasoDeFisica, LaNaveEnemigaEmpujaSinCombustible)
{
    SpaceShip enemiga;
    enemiga.encenderMotores();
    enemiga.actualizarEstado(50);
    // Only the player's ship pays for its thrust: this one has no fuel and still gets the full 2.3
    // net upwards.
    EXPECT_EQ(enemiga.getCombustible(), 0);
    EXPECT_FLOAT_EQ(enemiga.getVelocidad()->getY(), 2.3f * 0.05f);
}

TEST(PasoDeFisica, ElMotorEmpujaALoLargoDeLaVertical)
{
    SpaceShip enemiga;
    // Of length 1 (0.36 + 0.64), so the thrust of 4 splits into 2.4 sideways and 3.2 upwards over
    // the one-second step.
    Point inclinada(0.6f, 0.8f, 0);
    enemiga.setVertical(&inclinada);
    enemiga.encenderMotores();
    enemiga.actualizarEstado(1000);
    EXPECT_FLOAT_EQ(enemiga.getVelocidad()->getX(), 2.4f);
    EXPECT_FLOAT_EQ(enemiga.getVelocidad()->getY(), 3.2f - 1.7f);
}

TEST(Reacciones, ElSueloDevuelveElSetentaPorCiento)
{
    UFO cuerpo;
    Point v(0, -2, 1);
    cuerpo.setVelocidad(&v);
    cuerpo.choqueLuna();
    // The ground's push equals gravity, so a body resting on it gains no speed downwards.
    EXPECT_FLOAT_EQ(cuerpo.getNormal()->getY(), 1.7f);
    cuerpo.actualizarEstado(50); // the ground cancels gravity
    EXPECT_FLOAT_EQ(cuerpo.getVelocidad()->getY(), 1.4f);
    EXPECT_FLOAT_EQ(cuerpo.getVelocidad()->getZ(), -0.7f);
    cuerpo.actualizarEstado(50); // every step on the ground bounces again
    // 1.4 * -0.7 = -0.98. While the normal is set, each step turns the velocity round again, so
    // resetNormal has to be called once the contact is over.
    EXPECT_FLOAT_EQ(cuerpo.getVelocidad()->getY(), -0.98f);
    cuerpo.resetNormal();
    EXPECT_FLOAT_EQ(Point::norma(cuerpo.getNormal()), 0.0f);
}

TEST(Reacciones, UnChoqueDevuelveElSesentaYCincoPorCiento)
{
    UFO cuerpo;
    Point v(1, -2, 4);
    cuerpo.setVelocidad(&v);
    // Unlike the ground contact, this changes the velocity at once, with no step needed, and
    // reverses all three axes.
    cuerpo.choque();
    EXPECT_FLOAT_EQ(cuerpo.getVelocidad()->getX(), -0.65f);
    EXPECT_FLOAT_EQ(cuerpo.getVelocidad()->getY(), 1.3f);
    EXPECT_FLOAT_EQ(cuerpo.getVelocidad()->getZ(), -2.6f);
}

TEST(Proporciones, MeteoroNaveYFragmento)
{
    Meteor meteoro(1.2f);
    Point v(0, -30, 0);
    meteoro.setVelocidad(&v);
    // Radius times speed: 1.2 * 30 = 36. The maximum of 225 is what the fragment count below
    // divides by.
    EXPECT_FLOAT_EQ(meteoro.proporcion(), 36.0f);
    EXPECT_FLOAT_EQ(meteoro.proporcionMaxima(), 225.0f);
    EXPECT_FLOAT_EQ(meteoro.getAceleracionPropulsor(), 8.0f);
    ASSERT_EQ(meteoro.getModel()->collisionShapeCount(), 1u);
    EXPECT_FLOAT_EQ(meteoro.getModel()->getCollisionShapes()[0]->getRadio(), 1.2f);

    Model modelo;
    Point c(0, 0, 0);
    modelo.addCollisionShape(ModelController::createCollisionSphere(&c, 0.25f));
    SpaceShip nave;
    // The ship is given a plain pointer to a model on this stack, declared first so that it
    // outlives the ship.
    nave.setModel(&modelo);
    Point w(3, 4, 0);
    nave.setVelocidad(&w);
    // The speed is the length of (3, 4, 0), which is 5, times the sphere's radius of 0.25.
    EXPECT_FLOAT_EQ(nave.proporcion(), 1.25f);
    EXPECT_FLOAT_EQ(nave.proporcionMaxima(), 3.0f);

    ExplosionParticle f;
    EXPECT_FLOAT_EQ(f.proporcion(), 0.0f);
    EXPECT_FLOAT_EQ(f.getAceleracionPropulsor(), 0.0f);
}

TEST(Explosiones, CincuentaMasLaParteDeLaVelocidad)
{
    struct Caso {
        float radio, velocidad;
        int fragmentos;
    } casos[] = {
        {1.0f, 0.0f, 50},
        {1.0f, 30.0f, 50 + 33},   // 250 * 30 / 225 = 33.3
        {1.5f, 50.0f, 50 + 83},   // 250 * 75 / 225 = 83.3
        {1.5f, 150.0f, 300},      // the share reaches 1
        {1.5f, 5000.0f, 300},     // and stays there: at most 300 fragments
    };
    for (const Caso& c : casos) {
        Meteor m(c.radio);
        Point v(0, -c.velocidad, 0);
        m.setVelocidad(&v);
        // 50 fragments plus 250 times the body's proporcion over its maximum, with that share
        // capped at 1.
        EXPECT_EQ(GameController::fragmentosDe(&m), c.fragmentos) << c.radio << " " << c.velocidad;
    }
}

TEST(TeclasDeVuelo, FlechasInclinanYLaInclinacionSeQueda)
{
    SpaceShip nave;
    nave.setIsFromPlayer();
    auto k = teclas();
    k[SDLK_LEFT] = 1;
    k[SDLK_UP] = 1;
    nave.leerTeclas(k.data());
    const Point* v = nave.getVertical();
    EXPECT_LT(v->getX(), 0.0f);
    EXPECT_LT(v->getZ(), 0.0f);
    EXPECT_NEAR(Point::norma(v), 1.0f, 1e-6);
    float x = v->getX();
    // One pass adds 0.01 on each pressed axis and then normalises: (-0.01, 1, -0.01) has length
    // sqrt(1.0002).
    EXPECT_NEAR(x, -0.01f / std::sqrt(1.0002f), 1e-6);
    k[SDLK_LEFT] = 0;
    k[SDLK_UP] = 0;
    nave.leerTeclas(k.data());
    EXPECT_FLOAT_EQ(nave.getVertical()->getX(), x);
}

TEST(TeclasDeVuelo, ControlDerechoEnciendeYShiftDerechoCambiaLaLuz)
{
    SpaceShip nave;
    nave.setIsFromPlayer();
    EXPECT_FLOAT_EQ(nave.getLuz()->getX(), 1.0f);
    auto k = teclas();
    k[SDLK_RCTRL] = 1;
    // The engine follows the key: it is on after this reading and off again after the next one,
    // where the key is up.
    nave.leerTeclas(k.data());
    EXPECT_EQ(nave.getMotores(), 1);
    k[SDLK_RCTRL] = 0;
    k[SDLK_RSHIFT] = 1;
    std::srand(7);
    nave.leerTeclas(k.data());
    EXPECT_EQ(nave.getMotores(), 0);
    const Point* luz = nave.getLuz();
    for (float c : luz->coords) {
        EXPECT_GE(c, 0.0f);
        EXPECT_LT(c, 1.0f);
    }
    // The light starts out white, so this shows that the key really picked a new colour.
    EXPECT_FALSE(luz->getX() == 1.0f && luz->getY() == 1.0f && luz->getZ() == 1.0f);
}

TEST(Vectores, RotacionZLuegoXLuegoY)
{
    Point p(1, 0, 0);
    Point r(0, 0, 1.5707964f); // a quarter turn about Z
    Point::rotate(&p, &r);
    EXPECT_NEAR(p.getX(), 0.0f, 1e-6);
    EXPECT_NEAR(p.getY(), 1.0f, 1e-6);
    Point q(0, 1, 0);
    Point rx(-1.5707964f, 0, 0);
    Point::rotate(&q, &rx);
    EXPECT_NEAR(q.getY(), 0.0f, 1e-6);
    EXPECT_NEAR(q.getZ(), -1.0f, 1e-6);
    Point s(1, 0, 0);
    Point ry(0, 1.5707964f, 0);
    Point::rotate(&s, &ry);
    EXPECT_NEAR(s.getX(), 0.0f, 1e-6);
    // Here a positive turn about Y takes +X to +Z, the opposite sense to the fragments' turn
    // below, which takes +X to -Z.
    EXPECT_NEAR(s.getZ(), 1.0f, 1e-6);
}

TEST(Vectores, AyudantesEnSuSitio)
{
    Point a(1, 2, 3), b(4, 5, 6);
    EXPECT_FLOAT_EQ(Point::multiplicar(&a, &b), 32.0f);
    Point c = a;
    // The result overwrites the first argument, which is why a copy of a is passed.
    Point::resta(&c, &b); // b - a
    EXPECT_FLOAT_EQ(c.getX(), 3.0f);
    Point x;
    Point::producto(&x, &a, &b);
    EXPECT_FLOAT_EQ(x.getX(), -3.0f);
    EXPECT_FLOAT_EQ(x.getY(), 6.0f);
    EXPECT_FLOAT_EQ(x.getZ(), -3.0f);
    Point cero;
    // Normalising a zero vector leaves it at zero instead of dividing by its length.
    cero.normalizar();
    EXPECT_FLOAT_EQ(Point::norma(&cero), 0.0f);
}

TEST(Vectores, ParalelosDeUnaNaveDerechaSobreSueloLlano)
{
    Point n(0, -4, 0), v(0, 1, 0);
    // The second argument is written to as well as read, so a caller passing a body's own vertical
    // gets it changed. The result is positive although the normal points down.
    EXPECT_FLOAT_EQ(Point::paralelos(&n, &v), 4.0f);
    // Zero components became 0.1 in the vertical itself.
    EXPECT_FLOAT_EQ(v.getX(), 0.1f);
    EXPECT_FLOAT_EQ(v.getZ(), 0.1f);
}

TEST(Aleatorio, SiempreDentroDelIntervaloConElRandDeEstaBiblioteca)
{
    std::srand(12345);
    float menor = 1, mayor = 0;
    for (int k = 0; k < 20000; ++k) {
        float u = Utils::randomNumber(0, 1);
        ASSERT_GE(u, 0.0f);
        ASSERT_LT(u, 1.0f);
        menor = std::min(menor, u);
        mayor = std::max(mayor, u);
    }
    // The whole range is used, not a sliver of it.
    EXPECT_LT(menor, 0.01f);
    // With 20000 draws, an even spread lands about 200 times in each outer hundredth, so both ends
    // must be reached.
    EXPECT_GT(mayor, 0.99f);
    Point p(10, 0, -3);
    for (int k = 0; k < 1000; ++k) {
        // The first argument is the height of the point and the second the reach on either side: x
        // lies within 10 ± 30 and z within -3 ± 30.
        Point s = Utils::getPointOnLandNearPosition(10, 30, &p);
        ASSERT_GE(s.getX(), -20.0f);
        ASSERT_LT(s.getX(), 40.0f);
        ASSERT_FLOAT_EQ(s.getY(), 10.0f);
        ASSERT_GE(s.getZ(), -33.0f);
        ASSERT_LT(s.getZ(), 27.0f);
    }
}

// Where a fragment's corners go: turned about Z by vertical.x, then about Y
// by vertical.y, then about X by vertical.z (degrees), then moved.
TEST(Fragmentos, EsquinasGiradasYMovidas)
{
    // The unturned triangle has corners (0, 0, 0), (0.2, 0, 0) and (0.1, 0.14, 0); each case lists
    // where the three end up, as x, y, z in turn.
    struct Caso {
        const char* nombre;
        Point giro, sitio;
        float esquinas[9];
    } casos[] = {
        {"quieto", {0, 0, 0}, {1, 2, 3}, {1, 2, 3, 1.2f, 2, 3, 1.1f, 2.14f, 3}},
        {"90 sobre Z", {90, 0, 0}, {0, 0, 0}, {0, 0, 0, 0, 0.2f, 0, -0.14f, 0.1f, 0}},
        {"90 sobre Y", {0, 90, 0}, {0, 0, 0}, {0, 0, 0, 0, 0, -0.2f, 0, 0.14f, -0.1f}},
        {"90 sobre X", {0, 0, 90}, {0, 0, 0}, {0, 0, 0, 0.2f, 0, 0, 0.1f, 0, 0.14f}},
        // Z first, then X: (0.2, 0, 0) goes to (0, 0.2, 0), then to (0, 0, 0.2).
        {"Z y luego X", {90, 0, 90}, {0, 0, 0}, {0, 0, 0, 0, 0, 0.2f, -0.14f, 0, 0.1f}},
    };
    for (const Caso& c : casos) {
        ExplosionParticle f;
        f.setVertical(&c.giro);
        f.setPosicion(&c.sitio);
        float esquinas[9], normal[3] = {0, 0, 1}, girada[3];
        f.colocar(esquinas, normal, girada);
        for (int k = 0; k < 9; ++k)
            EXPECT_NEAR(esquinas[k], c.esquinas[k], 1e-6f) << c.nombre << " " << k;
        // The normal turns as the triangle's (0, 0, 1) would: the cross
        // product of its edges, over its length.
        const float* e = esquinas;
        float a[3] = {e[3] - e[0], e[4] - e[1], e[5] - e[2]}, b[3] = {e[6] - e[0], e[7] - e[1], e[8] - e[2]};
        // For the unturned triangle the edges are (0.2, 0, 0) and (0.1, 0.14, 0); their cross
        // product is (0, 0, 0.028), which divided by its length gives (0, 0, 1).
        float n[3] = {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
        const float l = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
        for (int k = 0; k < 3; ++k)
            EXPECT_NEAR(girada[k], n[k] / l, 1e-5f) << c.nombre;
    }
}

TEST(Fragmentos, CadaDibujoLosHaceGirar)
{
    ExplosionParticle f;
    Point giro(1, 2, -3);
    f.setRotationWay(&giro);
    f.girar();
    f.girar();
    // For a fragment, vertical holds angles in degrees, so each call simply adds the rotation way
    // and nothing is normalised.
    EXPECT_FLOAT_EQ(f.getVertical()->getX(), 2.0f);
    EXPECT_FLOAT_EQ(f.getVertical()->getY(), 5.0f); // from the start (0, 1, 0)
    EXPECT_FLOAT_EQ(f.getVertical()->getZ(), -6.0f);
}

} // namespace
