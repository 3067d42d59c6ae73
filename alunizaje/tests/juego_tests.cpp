// The game's rules without a window: vectors and quaternions, particles,
// module and missile physics, the landing verdict, the missile's rules,
// screens, pacing and the overlay's texts and minimap.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Aleatorio.h"
#include "Carga.h"
#include "Cuaternion.h"
#include "Enemigo.h"
#include "Modulo.h"
#include "Pantallas.h"
#include "Particula.h"
#include "Reglas.h"
#include "Terreno.h"
#include "Vector.h"
#include "mdl_test_support.h"

namespace {

// Drives the game's rules one frame at a time and compares the numbers that come out with values
// worked out by hand. The fixtures build on one another: FuenteFija replaces the random source
// with a list, Objetos adds a module and a missile read from a one-triangle model, and Contacto
// adds a small terrain under them. Most round tests set a position, velocity or flag, call tick or
// a rule function, then read the state back, so the order of calls inside a test is part of what
// it checks. Longer runs alternate the contact test and the simulation step.
const float kPi = 3.14159265358979f;

// Compares component by component, so tol bounds each axis and not the length of the difference. A
// tol of 0 asks for exact equality, and a NaN component fails whatever the tolerance.
void expectVector(const Vector& v, float x, float y, float z, float tol = 1e-6f) {
    EXPECT_NEAR(v.x, x, tol);
    EXPECT_NEAR(v.y, y, tol);
    EXPECT_NEAR(v.z, z, tol);
}

// ---------------------------------------------------------------- vectors

TEST(VectorTest, ArithmeticAndLength) {
    Vector a(1, 2, 2), b(3, 0, -1);
    expectVector(a + b, 4, 2, 1);
    expectVector(a - b, -2, 2, 3);
    expectVector(a * 2.0f, 2, 4, 4);
    // Vector times Vector is the dot product, 1*3 + 2*0 + 2*(-1) = 1, while Vector times float
    // above scales each component.
    EXPECT_FLOAT_EQ(a * b, 1.0f);
    EXPECT_FLOAT_EQ(a.modulo(), 3.0f);
    a += b;
    expectVector(a, 4, 2, 1);
    a *= 0.5f;
    expectVector(a, 2, 1, 0.5f);
}

TEST(VectorTest, NormalisingAZeroVectorKeepsItZero) {
    Vector v(0, 3, 4);
    v.normalizar();
    expectVector(v, 0, 0.6f, 0.8f);
    // A default Vector is zero. Dividing by its length of 0 would give NaN, so normalizar has to
    // leave this case alone.
    Vector cero;
    cero.normalizar();
    expectVector(cero, 0, 0, 0);
}

// ---------------------------------------------------------------- quaternions

TEST(CuaternionTest, AxisIsNormalised) {
    Cuaternion a, b;
    // The axes have lengths 2 and 1 but the same direction, so both quaternions must be equal. A
    // half turn about y has sin(pi/2) = 1 in its y component.
    a.FromAxis(Vector(0, 2, 0), kPi);
    b.FromAxis(Vector(0, 1, 0), kPi);
    EXPECT_FLOAT_EQ(a.x, b.x);
    EXPECT_FLOAT_EQ(a.y, b.y);
    EXPECT_FLOAT_EQ(a.z, b.z);
    EXPECT_FLOAT_EQ(a.w, b.w);
    EXPECT_NEAR(a.y, 1.0f, 1e-6f);
}

TEST(CuaternionTest, RotatingGivesUnitDirections) {
    Cuaternion id;
    // Rotating returns a direction: the input of length 3 comes back with length 1 even from the
    // identity, so a caller that needs the length must keep it.
    expectVector(id * Vector(0, 0, 3), 0, 0, 1);
    Cuaternion q;
    // The sign convention is right-handed: turning +y by -0.1 about x leans it towards -z, and a
    // quarter turn about z takes +x to +y.
    q.FromAxis(Vector(1, 0, 0), -0.1f);
    expectVector(q * Vector(0, 1, 0), 0, std::cos(0.1f), -std::sin(0.1f));
    Cuaternion r;
    r.FromAxis(Vector(0, 0, 1), kPi / 2);
    expectVector(r * Vector(1, 0, 0), 0, 1, 0);
}

TEST(CuaternionTest, HamiltonProductAndConjugate) {
    // The constructor takes x, y, z, w, so these are the units i and j. Their product is +k in
    // this order and would be -k with the operands swapped.
    Cuaternion i(1, 0, 0, 0), j(0, 1, 0, 0);
    Cuaternion k = i * j;
    EXPECT_FLOAT_EQ(k.z, 1.0f);
    EXPECT_FLOAT_EQ(k.w, 0.0f);
    Cuaternion c = Cuaternion(1, 2, 3, 4).conjugado();
    EXPECT_FLOAT_EQ(c.x, -1.0f);
    EXPECT_FLOAT_EQ(c.w, 4.0f);
}

TEST(CuaternionTest, ZeroAxisOrVectorGivesNoNaN) {
    Cuaternion q;
    q.FromAxis(Vector(0, 0, 0), 1.0f);
    // A w of 1 means no rotation. The half-angle formula alone would give cos(0.5), about 0.88,
    // with no axis to go with it.
    EXPECT_FLOAT_EQ(q.w, 1.0f);
    expectVector(q * Vector(0, 0, 0), 0, 0, 0);
}

// ---------------------------------------------------------------- particles

// Random numbers from a list, so the particle formulas are checked exactly.
class FuenteFija : public ::testing::Test {
protected:
    // Installs a source that hands out v in order and starts again at its end. A second call in
    // the same test restarts from the new list's first value. The list must not be empty, as its
    // size is the divisor of the index.
    void usar(std::vector<int> v) {
        valores = std::move(v);
        i = 0;
        fijarFuenteAleatoria([this] { return valores[i++ % valores.size()]; });
    }
    // The installed lambda holds a pointer to this fixture, so it must be removed before the
    // fixture is destroyed, or a later draw would read freed memory.
    void TearDown() override { fijarFuenteAleatoria(nullptr); }
    std::vector<int> valores;
    // Counts the draws since the last usar. It keeps growing, and the modulo in the lambda wraps
    // it onto the list.
    size_t i = 0;
};

using ParticulaTest = FuenteFija;

TEST_F(ParticulaTest, ExhaustFormulas) {
    // The order of the draws is part of the formulas: a restart that drew its numbers in another
    // order would get other values from this list and fail.
    usar({0, 32767, 16384, 32767, 0});
    Particula p;
    p.reiniciar();
    expectVector(p.getPos(), 0, -0.35f, 0);
    // r1 = 0, r2 = 32767, r3 = 16384
    const double k = 0.0000305;
    // Worked out: x = (0.5 - 0.499712) * 0.08, about 0.000023; y = 0.9993935 * 0.1, about 0.09994;
    // z = 0.04 is what the x formula gives for a draw of 0.
    expectVector(p.getVelocidad(), static_cast<float>((0.5 - 16384 * k) * 0.08), static_cast<float>(32767 * k * 0.1),
                 0.04f);
    EXPECT_EQ(p.vida_restante(), 7);
    EXPECT_FLOAT_EQ(p.getAngulo(), 0.0f);
}

TEST_F(ParticulaTest, ExhaustNeverStartsDownwardAndLivesTwoToSeven) {
    // The same number serves every draw of a restart. 0 and 32767 are the ends of the generator's
    // range, where the velocity and life formulas reach their limits.
    for (int r : {0, 1, 12345, 32767}) {
        usar({r, r, r, r, r});
        Particula p;
        p.reiniciar();
        EXPECT_GE(p.getVelocidad().y, 0.0f);
        EXPECT_GE(p.vida_restante(), 2);
        EXPECT_LE(p.vida_restante(), 7);
    }
}

TEST_F(ParticulaTest, ExplosionGoesEveryWayAndLivesSixToEleven) {
    // The fourth draw is set against the other four here and in the second list, so lives of 6 and
    // 11 follow that draw. The largest draws give negative velocities and the smallest positive
    // ones, in y too, unlike the exhaust.
    usar({32767, 32767, 32767, 0, 32767});
    Particula a;
    a.caos();
    EXPECT_LT(a.getVelocidad().x, 0.0f);
    EXPECT_LT(a.getVelocidad().y, 0.0f);
    EXPECT_EQ(a.vida_restante(), 6);
    usar({0, 0, 0, 32767, 0});
    Particula b;
    b.caos();
    EXPECT_GT(b.getVelocidad().y, 0.0f);
    EXPECT_EQ(b.vida_restante(), 11);
}

TEST_F(ParticulaTest, TickAgesAndFalls) {
    Particula p(Vector(0, 0, 0), Vector(0.1f, 0, 0));
    EXPECT_EQ(p.vida_restante(), 5);
    EXPECT_FLOAT_EQ(p.getAngulo(), 0.0f); // defined before the first restart
    // One tick moves the particle by its velocity and lowers it by 0.01, and takes one from its
    // life.
    p.tick();
    expectVector(p.getPos(), 0.1f, -0.01f, 0);
    EXPECT_EQ(p.vida_restante(), 4);
    // Ten ticks are more than the 4 left, so this checks that the life stops at 0 and does not go
    // negative.
    for (int n = 0; n < 10; ++n)
        p.tick();
    EXPECT_EQ(p.vida_restante(), 0);
    // A dead particle must stay where it died until something restarts it.
    Vector quieta = p.getPos();
    p.tick();
    expectVector(p.getPos(), quieta.x, quieta.y, quieta.z);
    EXPECT_EQ(p.vida_restante(), 0);
}

TEST(Aleatorio, FifteenBits) {
    // A sample, not a proof: a value out of range is caught only if it turns up in these 1000
    // draws. The particle formulas scale by 0.0000305, about 1/32767, so a larger number would
    // push them past their limits.
    for (int n = 0; n < 1000; ++n) {
        int r = aleatorio();
        ASSERT_GE(r, 0);
        ASSERT_LE(r, 32767);
    }
}

// ---------------------------------------------------------------- objects

// The objects read a small model; a folder holds it for each test.
class Objetos : public FuenteFija {
protected:
    // Builds the module before the missile and keeps what both constructors print in salida. The
    // capture is closed here because Google Test allows only one capture of stdout at a time, and
    // Contacto opens its own next.
    void SetUp() override {
        // The smallest model with a face: three vertices, one texture coordinate shared by all of
        // them, and one triangle.
        dir.write("m.obj", "v 0 0 0\nv 1 0 0\nv 0 1 0\nvt 0 0\nf 1/1 2/1 3/1\n");
        testing::internal::CaptureStdout();
        modulo = std::make_unique<Modulo>(dir.file("m.obj").c_str(), 10);
        enemigo = std::make_unique<Enemigo>(dir.file("m.obj").c_str(), 5);
        salida = testing::internal::GetCapturedStdout();
    }
    // Declared before the objects, so it is destroyed after them and the model's folder outlives
    // both.
    mdltest::ScratchDir dir;
    std::unique_ptr<Modulo> modulo;
    std::unique_ptr<Enemigo> enemigo;
    std::string salida;
};

TEST_F(Objetos, ConstructionPrintsAndPlaces) {
    const std::string m = dir.file("m.obj");
    // The paths are compared whole and in order, the module's lines first, so swapping the two
    // constructions in a program that expects this output would show.
    EXPECT_EQ(salida, "objeto instanciado: " + m + "\nObjeto() 80\nobjeto instanciado: " + m + "\nObjeto() 80\n");
    expectVector(modulo->getPos(), 0, 10, 0);
    expectVector(enemigo->getPos(), -100, -4, 200);
    EXPECT_TRUE(enemigo->isCohetePrendido());
    EXPECT_FALSE(modulo->isCohetePrendido());
    EXPECT_EQ(modulo->getFuego().size(), 80u);
    EXPECT_FLOAT_EQ(modulo->getCombustible(), 1000.0f);
    // The reset does not go back to the constructor's place: x is now 100 and not -100, with y and
    // z unchanged.
    enemigo->resetearEnemigo(5);
    expectVector(enemigo->getPos(), 100, -4, 200);
}

TEST_F(Objetos, GravityPerFrameAndAtDoubleSpeed) {
    modulo->tick();
    EXPECT_FLOAT_EQ(modulo->getVelocidad().y, -0.0002f);
    // The height has already changed by the new velocity, so a tick updates velocity first and
    // position second.
    EXPECT_FLOAT_EQ(modulo->getPos().y, 10.0f - 0.0002f);
    modulo->setVelocidadSimulacion(2.0f);
    modulo->tick();
    // The simulation speed scales the gravity of that tick: -0.0002 from the first tick and
    // -0.0004 from the second.
    EXPECT_FLOAT_EQ(modulo->getVelocidad().y, -0.0006f);
}

TEST_F(Objetos, InContactTheModuleStaysStill) {
    // Any velocity left over from the approach has to vanish on the first tick in contact, and
    // gravity must not build up while it lasts.
    modulo->setVelocidad(Vector(0.3f, -0.5f, 0.1f));
    modulo->setColision(true);
    for (int n = 0; n < 5; ++n) {
        modulo->tick();
        expectVector(modulo->getVelocidad(), 0, 0, 0, 0);
    }
    expectVector(modulo->getPos(), 0, 10, 0, 0);
    modulo->setColision(false);
    modulo->tick();
    // After contact ends the fall starts from rest: one tick of gravity, with nothing left of the
    // earlier -0.5.
    EXPECT_FLOAT_EQ(modulo->getVelocidad().y, -0.0002f);
}

TEST_F(Objetos, LastFuelStillThrustsThenTheRocketGoesOff) {
    usar({1});
    // Half a unit is less than one tick burns, so the first tick takes the fuel to -0.5 and still
    // gives full thrust.
    modulo->setCombustible(0.5f);
    modulo->activarCohete();
    ASSERT_TRUE(modulo->isCohetePrendido());
    modulo->tick();
    EXPECT_FLOAT_EQ(modulo->getCombustible(), -0.5f);
    // Net gain of a burning tick: 0.001 of thrust less 0.0002 of gravity.
    EXPECT_NEAR(modulo->getVelocidad().y, 0.0008f, 1e-7f);
    modulo->tick();
    EXPECT_FALSE(modulo->isCohetePrendido());
    // The second tick also gained 0.0008, so the rocket is switched off only after that tick's
    // thrust has counted. From then on ignition is refused for lack of fuel.
    EXPECT_NEAR(modulo->getVelocidad().y, 0.0016f, 1e-7f);
    modulo->activarCohete();
    EXPECT_FALSE(modulo->isCohetePrendido());
}

TEST_F(Objetos, TiltingUpThenDownReturns) {
    modulo->adelante();
    // One call leans the module 0.1 radians about the x axis; the opposite call must undo it to
    // within the tolerance.
    expectVector(modulo->getOrientacion(), 0, std::cos(0.1f), -std::sin(0.1f));
    modulo->atras();
    expectVector(modulo->getOrientacion(), 0, 1, 0, 1e-6f);
    modulo->derecha();
    EXPECT_GT(modulo->getOrientacion().x, 0.0f);
    modulo->izquierda();
    expectVector(modulo->getOrientacion(), 0, 1, 0, 1e-6f);
    modulo->setVelocidadSimulacion(2.0f);
    modulo->adelante();
    // The step grows with the simulation speed: at 2 it is 0.2 radians for one call.
    expectVector(modulo->getOrientacion(), 0, std::cos(0.2f), -std::sin(0.2f), 1e-6f);
}

TEST_F(Objetos, UprightWithinPointTwoInclusive) {
    // Upright means that the orientation is no more than 0.2 from (0, 1, 0), taken as a distance
    // between points. This vector has no tilt but is 0.2 too short, which is just on the limit.
    modulo->setOrientacion(Vector(0, 0.8f, 0));
    EXPECT_TRUE(modulo->estaDerecho());
    modulo->setOrientacion(Vector(0.12f, 1.16f, 0)); // 0.2 away: a 3-4-5 triangle
    EXPECT_TRUE(modulo->estaDerecho());
    modulo->setOrientacion(Vector(0.2001f, 1, 0));
    EXPECT_FALSE(modulo->estaDerecho());
}

TEST_F(Objetos, BrokenOrLandedIgnoresTiltAndIgnition) {
    modulo->romper();
    modulo->adelante();
    modulo->activarCohete();
    expectVector(modulo->getOrientacion(), 0, 1, 0);
    EXPECT_FALSE(modulo->isCohetePrendido());
    // The reset clears the broken state, so the same module can then be tried in the landed state.
    modulo->resetearModulo(10);
    EXPECT_FALSE(modulo->isRoto());
    modulo->ALunizar();
    modulo->izquierda();
    expectVector(modulo->getOrientacion(), 0, 1, 0);
}

// A module that lands with its rocket burning must not take off again.
TEST_F(Objetos, LandingSwitchesTheRocketOff) {
    usar({1});
    // The rocket must be burning before ALunizar, or the test would pass without the landing
    // switching anything off.
    modulo->activarCohete();
    modulo->ALunizar();
    modulo->setColision(true);
    EXPECT_FALSE(modulo->isCohetePrendido());
    for (int n = 0; n < 50; ++n)
        modulo->tick();
    expectVector(modulo->getPos(), 0, 10, 0, 0);
}

TEST_F(Objetos, BrokenModuleThrowsDebrisAndBurningRocketExhaust) {
    usar({16384});
    for (int n = 0; n < 6; ++n)
        modulo->tick(); // the first particles die
    int vivas = 0;
    // The callback receives the particles still alive, so with all of them dead and the rocket off
    // it must not be called.
    modulo->renovarLlama([&](const Particula&) { ++vivas; });
    EXPECT_EQ(vivas, 0);
    for (const Particula& p : modulo->getFuego())
        EXPECT_EQ(p.vida_restante(), 0) << "no rocket, no restart";
    modulo->romper();
    // A null callback is allowed: the particles are renewed without being handed to anyone. The
    // dead ones now restart as explosion particles, whose life is at least 6.
    modulo->renovarLlama(nullptr);
    for (const Particula& p : modulo->getFuego())
        EXPECT_GE(p.vida_restante(), 6) << "explosion particles";
}

TEST_F(Objetos, MissileFliesAtItsTarget) {
    // The target is 10 units away along +z alone, so the whole speed of 0.5 a tick shows in one
    // component. No gravity appears in y.
    enemigo->set_objetivo(Vector(-100, -4, 210));
    enemigo->tick();
    expectVector(enemigo->getVelocidad(), 0, 0, 0.5f);
    expectVector(enemigo->getPos(), -100, -4, 200.5f);
    enemigo->setVelocidadSimulacion(2.0f);
    enemigo->tick();
    expectVector(enemigo->getVelocidad(), 0, 0, 1.0f);
    // Coasting keeps its velocity.
    enemigo->apagarCohete();
    // With the rocket off a new target must not steer: the velocity stays along +z although this
    // point lies elsewhere.
    enemigo->set_objetivo(Vector(0, 0, 0));
    enemigo->tick();
    expectVector(enemigo->getVelocidad(), 0, 0, 1.0f);
}

TEST_F(Objetos, MissileOnItsTargetGetsNoNaN) {
    // The direction to the target is then the zero vector, which has no heading to normalise.
    enemigo->set_objetivo(enemigo->getPos());
    enemigo->tick();
    const Vector v = enemigo->getVelocidad(), p = enemigo->getPos();
    EXPECT_FALSE(std::isnan(v.x) || std::isnan(v.y) || std::isnan(v.z));
    EXPECT_FALSE(std::isnan(p.x));
    Vector eje;
    // Starts at 1 so that the 0 expected below must have been written by the call.
    float grados = 1;
    Objeto::giroHacia(Vector(0, 0, 0), eje, grados);
    EXPECT_EQ(grados, 0.0f);
    // Slightly longer than a unit vector, as rounding can leave one. An arccosine of a value above
    // 1 is NaN, so the angle has to be limited first.
    Objeto::giroHacia(Vector(0, 1.0000001f, 0), eje, grados);
    EXPECT_FALSE(std::isnan(grados));
    Objeto::giroHacia(Vector(1, 0, 0), eje, grados);
    EXPECT_NEAR(grados, -90.0f, 1e-4f);
}

TEST_F(Objetos, RelocationOnThe801stRequest) {
    usar({16384, 32767});
    for (int n = 0; n < 800; ++n) {
        enemigo->reubicar();
        ASSERT_NEAR(enemigo->getPos().x, -100.0f, 0) << n;
    }
    // The counter starts at 800 and loses one per request, so it stands at 0 here without the
    // missile having moved.
    EXPECT_EQ(enemigo->getReu(), 0);
    // Switched off first, so that finding it lit afterwards shows that the relocation relights it.
    // The new place is about x = 299.8, z = 149.9.
    enemigo->apagarCohete();
    enemigo->reubicar();
    // r1 = 16384 (z), r2 = 32767 (x)
    expectVector(enemigo->getPos(), static_cast<float>(32767 * 0.0000305 * 300), -4,
                 static_cast<float>(16384 * 0.0000305 * 300), 1e-4f);
    EXPECT_TRUE(enemigo->isCohetePrendido());
    EXPECT_EQ(enemigo->getReu(), 800);
    expectVector(enemigo->getVelocidad(), 0, 0, 0);
}

TEST_F(Objetos, HiddenMissileIsFrozenAndNeverRelocates) {
    // At 0 the next request would move a visible missile.
    enemigo->setReu(0);
    enemigo->noDibujar();
    enemigo->reubicar();
    // The request is still counted, but no relocation follows: that would have put the counter
    // back to 800.
    EXPECT_EQ(enemigo->getReu(), -1);
    const Vector antes = enemigo->getPos();
    enemigo->tick();
    expectVector(enemigo->getPos(), antes.x, antes.y, antes.z, 0);
}

// ---------------------------------------------------------------- round rules

TEST(Veredicto, Table) {
    // Landing needs flat ground, an upright module, a vertical speed under 0.02 and horizontal
    // speeds under 0.01 on each axis. All limits are strict and hold for both signs; the last two
    // rows are at rest, so only the ground or the tilt can fail them.
    struct Case {
        bool plano, derecho;
        Vector v;
        bool aterriza;
    } cases[] = {
        {true, true, {0, -0.019f, 0}, true},
        {true, true, {0, -0.02f, 0}, false}, // exactly 0.02 breaks
        {true, true, {0, 0.02f, 0}, false},
        {true, true, {0.0099f, -0.01f, -0.0099f}, true},
        {true, true, {0.01f, 0, 0}, false},
        {true, true, {0, 0, -0.01f}, false},
        {false, true, {0, 0, 0}, false},
        {true, false, {0, 0, 0}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(veredictoAterrizaje(c.plano, c.derecho, c.v), c.aterriza)
            << c.plano << c.derecho << " " << c.v.x << " " << c.v.y << " " << c.v.z;
}

// The contact test against a small flat map under the module.
class Contacto : public Objetos {
protected:
    // Objetos::SetUp must run first, since it makes the module and the objects these tests move.
    void SetUp() override {
        Objetos::SetUp();
        // 300 x 300 points: flat (byte 64, height 0.5) except a rough strip
        // at grid x >= 150.
        std::string s(100, '\0');
        const int n = 300;
        // The header holds the two sizes with the low byte first, at offsets 0 and 4: 300 is
        // 0x012C, so 0x2C and then 0x01. One height byte per point follows the 100 bytes.
        s[0] = static_cast<char>(n & 0xFF);
        s[1] = static_cast<char>(n >> 8);
        s[4] = s[0];
        s[5] = s[1];
        // x is the outer loop, so the points of one x lie together. In the rough strip the heights
        // alternate like a chessboard: at x = 150, z = 0 has 64 and z = 1 has 120.
        for (int x = 0; x < n; ++x)
            for (int z = 0; z < n; ++z)
                s.push_back(static_cast<char>(x >= 150 && (x + z) % 2 ? 120 : 64));
        dir.write("mapa.hmp", s);
        testing::internal::CaptureStdout();
        terreno = std::make_unique<Terreno>(dir.file("mapa.hmp").c_str());
        testing::internal::GetCapturedStdout();
        // Puts grid point 0 at world -110, so a grid index is the world coordinate plus 110: x = 0
        // falls on 110, well inside the flat part.
        terreno->precalcularPosiciones(-110, 2, -110, n, n);
    }
    // Places the module so its probes (0.3 below it) are `sobre` above the
    // ground of height 0.5 (terrain frame), i.e. world y = 0.5 - 4 + 0.3.
    void colocar(float x, float z, float sobre) { modulo->setPosicion(Vector(x, 0.5f - 3.7f + sobre, z)); }
    std::unique_ptr<Terreno> terreno;
};

TEST_F(Contacto, SlowUprightTouchdownOnFlatGroundLands) {
    // A gap of exactly 0 already counts as contact. The module is at y = -3.2, its probes at -3.5,
    // which is 0.5 in the terrain frame.
    colocar(0, 0, 0);
    modulo->setVelocidad(Vector(0, -0.015f, 0));
    EXPECT_TRUE(pruebaContacto(*modulo, *terreno));
    EXPECT_TRUE(modulo->ALunizo());
    EXPECT_FALSE(modulo->isRoto());
    EXPECT_TRUE(modulo->isColision());
    // The contact test itself stops the module; no tick has run.
    expectVector(modulo->getVelocidad(), 0, 0, 0, 0);
}

TEST_F(Contacto, FastTouchdownBreaks) {
    colocar(0, 0, -0.01f);
    // Exactly the speed that breaks, so the limit is checked through the contact test as well as
    // in the verdict table.
    modulo->setVelocidad(Vector(0, -0.02f, 0));
    EXPECT_TRUE(pruebaContacto(*modulo, *terreno));
    EXPECT_TRUE(modulo->isRoto());
    EXPECT_FALSE(modulo->ALunizo());
}

TEST_F(Contacto, UnevenGroundBreaksHoweverSlow) {
    colocar(45, 0, -0.5f); // grid x 155: rough
    // Far below the speed limit and upright, so only the uneven ground can cause the break.
    modulo->setVelocidad(Vector(0, -0.001f, 0));
    EXPECT_TRUE(pruebaContacto(*modulo, *terreno));
    EXPECT_TRUE(modulo->isRoto());
}

TEST_F(Contacto, AboveTheGroundNothingHappens) {
    colocar(0, 0, 0.01f);
    EXPECT_FALSE(pruebaContacto(*modulo, *terreno));
    EXPECT_FALSE(modulo->isColision());
    // getAltura gives the gap measured by the contact test just before, so it has to be read after
    // that call.
    EXPECT_NEAR(terreno->getAltura(), 0.01f, 1e-5f);
}

TEST_F(Contacto, BeyondTheMapThereIsNoGround) {
    colocar(-110.2f, 0, -10); // probes at grid x -0.6 and 0.2
    EXPECT_TRUE(pruebaContacto(*modulo, *terreno));
    colocar(189.7f, 0, -10); // grid 299.7: past the last cell
    // The second case starts from a reset module, and the position is set again after the reset so
    // that the one tested is surely the one below.
    modulo->resetearModulo(0);
    colocar(189.7f, 0, -10);
    // The probes lie 0.4 to either side, at grid 299.3 and 300.1. Both are past the last point,
    // 299, so even 10 units down there is nothing to touch, while above one probe was still on the
    // map.
    EXPECT_FALSE(pruebaContacto(*modulo, *terreno));
}

TEST_F(Contacto, IdleRoundEndsBroken) {
    // From the start altitude with nobody at the controls the module falls
    // onto the flat ground too fast, or the missile gets it first.
    DistanciaEnemigo d;
    int frames = 0;
    // The cap of 5000 frames ends the loop if neither outcome comes, so a fault shows as a failed
    // check and not as a hang.
    while (!modulo->isRoto() && !modulo->ALunizo() && frames < 5000) {
        if (!modulo->ALunizo() && !modulo->isColision())
            pruebaContacto(*modulo, *terreno);
        pasoSimulacion(*modulo, *enemigo, d, Controles{});
        ++frames;
    }
    EXPECT_TRUE(modulo->isRoto());
    // Falling from y = 10 to -3.2 takes about 363 frames, as n ticks drop 0.0001 * n * (n + 1).
    // The speed is then near 0.073, over three times the breaking speed.
    EXPECT_LT(frames, 1000);
}

TEST_F(Contacto, CarefulDescentLands) {
    // Burn whenever falling faster than 0.01 per frame.
    DistanciaEnemigo d;
    enemigo->noDibujar(); // no missile in this round
    int frames = 0;
    while (!modulo->isColision() && frames < 20000) {
        pruebaContacto(*modulo, *terreno);
        Controles c;
        // A burning frame gains 0.0008 and a coasting one loses 0.0002, so about one frame in five
        // burns. The fall stays near 0.01, half the speed that breaks, and most of the fuel is
        // left.
        c.cohete = modulo->getVelocidad().y < -0.01f;
        pasoSimulacion(*modulo, *enemigo, d, c);
        ++frames;
    }
    EXPECT_TRUE(modulo->ALunizo());
    EXPECT_GT(modulo->getCombustible(), 0.0f);
}

TEST_F(Objetos, MissileRules) {
    DistanciaEnemigo d;
    // The rules compare each frame's distance with the one kept here, so d must go from call to
    // call: 12 and then 10 means that the missile is closing in.
    d.distancia = 12.0f; // as the frame before
    // Closing in from far away: nothing but a new target.
    modulo->setPosicion(Vector(0, 0, 0));
    enemigo->setPosicion(Vector(0, 0, 10));
    reglasEnemigo(*modulo, *enemigo, d);
    EXPECT_FLOAT_EQ(d.distancia, 10.0f);
    EXPECT_TRUE(enemigo->isCohetePrendido());
    // Closer than 3: the rocket goes off.
    enemigo->setPosicion(Vector(0, 0, 2.9f));
    reglasEnemigo(*modulo, *enemigo, d);
    EXPECT_FALSE(enemigo->isCohetePrendido());
    EXPECT_FALSE(modulo->isRoto());
    // Falling behind asks for a relocation (one request).
    enemigo->setPosicion(Vector(0, 0, 20));
    reglasEnemigo(*modulo, *enemigo, d);
    // delta is the old distance less the new one: 2.9 - 20 = -17.1. The counter shows 799, so the
    // two earlier calls made no request.
    EXPECT_LT(d.delta, 0.0f);
    EXPECT_EQ(enemigo->getReu(), 799);
    // Exactly 0.3 hits.
    enemigo->setPosicion(Vector(0, 0.3f, 0));
    reglasEnemigo(*modulo, *enemigo, d);
    // A hit breaks the module and hides the missile in the same call.
    EXPECT_TRUE(modulo->isRoto());
    EXPECT_TRUE(enemigo->isNotDibujar());
}

TEST(Limites, OutsideTheAreaTheModuleTurnsBackOnce) {
    // The limits themselves still belong to the area: 245 and -109 are inside, and a hundredth
    // beyond either is outside.
    EXPECT_FALSE(fueraDeLimites(Vector(245, 0, -109)));
    EXPECT_TRUE(fueraDeLimites(Vector(245.01f, 0, 0)));
    EXPECT_TRUE(fueraDeLimites(Vector(0, 0, -109.01f)));
    EXPECT_TRUE(debeRebotar(Vector(246, 0, 0), Vector(0.1f, 0, 0)));
    // Turning back needs both a place outside and a velocity leading further out. On position
    // alone the velocity would flip again on the next frame, and the module would stay trapped at
    // the edge.
    EXPECT_FALSE(debeRebotar(Vector(246, 0, 0), Vector(-0.1f, 0, 0))) << "already coming back";
    EXPECT_TRUE(debeRebotar(Vector(0, 0, -110), Vector(0, 0, -0.01f)));
    EXPECT_FALSE(debeRebotar(Vector(0, 0, 0), Vector(5, 0, 5)));
}

// ---------------------------------------------------------------- screens

TEST(PantallasTest, MenuTable) {
    // Up and Down wrap round at both ends of the menu and of the settings. Esc returns to the
    // entry that opened a screen, and keys with no meaning on a screen leave it as it is.
    struct Case {
        Pantallas desde;
        Tecla t;
        Pantallas hasta;
    } cases[] = {
        {menu1, Tecla::Arriba, menu4}, {menu1, Tecla::Abajo, menu2},     {menu1, Tecla::Enter, jugar},
        {menu2, Tecla::Arriba, menu1}, {menu2, Tecla::Abajo, menu3},     {menu2, Tecla::Enter, ajustes1},
        {menu3, Tecla::Arriba, menu2}, {menu3, Tecla::Abajo, menu4},     {menu3, Tecla::Enter, creditos},
        {menu4, Tecla::Arriba, menu3}, {menu4, Tecla::Abajo, menu1},     {menu1, Tecla::Esc, menu1},
        {creditos, Tecla::Esc, menu3}, {creditos, Tecla::Enter, creditos}, {ajustes1, Tecla::Arriba, ajustes6},
        {ajustes6, Tecla::Abajo, ajustes1}, {ajustes3, Tecla::Arriba, ajustes2}, {ajustes4, Tecla::Esc, menu2},
    };
    // Each row gets fresh settings and a fresh state, so no key press carries over into the next.
    for (const Case& c : cases) {
        Ajustes a;
        EstadoMenu e;
        e.menu = c.desde;
        e.tecla(c.t, a);
        EXPECT_EQ(e.menu, c.hasta) << c.desde;
        EXPECT_FALSE(e.quit);
    }
    Ajustes a;
    EstadoMenu e;
    // Tried apart from the table because Enter here sets quit, which every row above must leave
    // false.
    e.menu = menu4;
    e.tecla(Tecla::Enter, a);
    EXPECT_TRUE(e.quit);
}

TEST(PantallasTest, LeftAndRightFlipTheScreensSetting) {
    Ajustes a;
    EstadoMenu e;
    // The menu keeps its own copy of the settings in op for drawing. It is filled here, and each
    // flip must then change both the copy and the setting.
    e.leerAjustes(a);
    EXPECT_TRUE(e.op[0]);
    EXPECT_FALSE(e.op[1]);
    e.menu = ajustes1;
    e.tecla(Tecla::Izquierda, a);
    EXPECT_FALSE(a.getVelJuego());
    EXPECT_FALSE(e.op[0]);
    // Left and Right both flip the value; neither stands for on or off. That is why Right turns
    // the speed back on here.
    e.tecla(Tecla::Derecha, a);
    EXPECT_TRUE(a.getVelJuego());
    // Maps a settings screen's place, counted from 0, to its getter. The order must match that of
    // ajustes1 to ajustes6.
    auto ajuste = [&a](int k) {
        switch (k) {
        case 0: return a.getVelJuego();
        case 1: return a.getWireframe();
        case 2: return a.getFacetado();
        case 3: return a.getTexturas();
        case 4: return a.getPosLuz();
        default: return a.getColorLuz();
        }
    };
    for (int k = 0; k < 6; ++k) {
        // Relies on the six settings screens having consecutive values in the enumeration.
        e.menu = static_cast<Pantallas>(ajustes1 + k);
        const bool antes = ajuste(k);
        e.tecla(Tecla::Derecha, a);
        EXPECT_EQ(ajuste(k), !antes) << k;
        EXPECT_EQ(e.op[k], !antes) << k;
    }
}

TEST(PantallasTest, HighlightFramePlaces) {
    EXPECT_FLOAT_EQ(recuadroIzq(true), -0.11f);
    EXPECT_FLOAT_EQ(recuadroIzq(false), 0.145f);
    // The rows are not evenly spaced: the second step is 0.12 and the others 0.11, so the places
    // cannot come from one fixed step.
    const float abajo[] = {0.13f, 0.02f, -0.10f, -0.21f, -0.32f, -0.43f};
    for (int k = 0; k < 6; ++k)
        EXPECT_FLOAT_EQ(recuadroAbajo(static_cast<Pantallas>(ajustes1 + k)), abajo[k]);
}

TEST(AjustesTest, Defaults) {
    Ajustes a;
    EXPECT_TRUE(a.getVelJuego());
    EXPECT_FALSE(a.getWireframe());
    EXPECT_FALSE(a.getFacetado());
    EXPECT_TRUE(a.getTexturas());
    EXPECT_TRUE(a.getPosLuz());
    EXPECT_TRUE(a.getColorLuz());
}

// ---------------------------------------------------------------- pacing

// Frames of a round one after the other: when each began and ended (in
// milliseconds), and how long each then waits (in microseconds).
// ---------------------------------------------------------------- loading after the first screen

TEST(CargaTest, StepsRunInOrderOneAtATimeThenTheRestAtOnce) {
    Carga carga;
    std::string hecho;
    // False means that no step was run, which lets a caller stop asking once the queue is empty.
    EXPECT_FALSE(carga.paso()); // nothing to do
    for (char c : std::string("abcd"))
        carga.agregar([&hecho, c] { hecho += c; });
    EXPECT_EQ(carga.pendientes(), 4u);
    EXPECT_TRUE(carga.paso());
    EXPECT_EQ(hecho, "a");
    EXPECT_EQ(carga.pendientes(), 3u);
    // A step that adds one: it runs after those already waiting.
    carga.agregar([&] {
        // The queue grows while one of its own steps is running, so completar must go on until it
        // is empty and not for the number of steps it began with.
        hecho += 'e';
        carga.agregar([&hecho] { hecho += 'f'; });
    });
    carga.completar();
    EXPECT_EQ(hecho, "abcdef");
    EXPECT_EQ(carga.pendientes(), 0u);
    EXPECT_FALSE(carga.paso());
    EXPECT_EQ(hecho, "abcdef"); // a step runs once
}

TEST(Ritmo, FramesKeepToASixteenMillisecondGrid) {
    // Marks lie 16 ms apart from the start of the grid, and the wait runs to the mark after the
    // frame's own. The frame begun at 33 belongs to mark 32 and ends at 40, so it waits until 48:
    // 8 ms.
    struct Cuadro {
        std::int64_t inicioMs, finMs, esperaUs;
        const char* que;
    } cuadros[] = {
        {0, 5, 11000, "a short frame waits for 16 ms after its start"},
        {16, 16, 16000, "a frame that takes no time waits a whole period"},
        {33, 40, 8000, "a wake-up 1 ms late is taken from this frame's wait"},
        {48, 62, 2000, "on the grid again"},
        {64, 81, 0, "a frame 1 ms too long does not wait"},
        {81, 83, 13000, "and the next one waits only until the mark after"},
        {96, 100, 12000, ""},
        {112, 3112, 0, "a frame of 3 s does not wait, nor wait a negative or endless time"},
        {3112, 3120, 8000, "after a long frame a new grid starts from the next frame"},
        {3150, 3151, 15000, "a frame that starts a period or more after its mark starts a new grid"},
    };
    // One object goes through all the rows and carries the grid along, so the rows depend on their
    // order. The frame at 3150 is 22 ms past its mark of 3128 and starts a new grid: 3166 - 3151 =
    // 15.
    Ritmo ritmo;
    for (const Cuadro& c : cuadros)
        EXPECT_EQ(ritmo.esperaUs(c.inicioMs * 1000, c.finMs * 1000), c.esperaUs) << c.inicioMs << ": " << c.que;

    // After a wait for the player, the next frame starts the grid anew.
    ritmo.reiniciar();
    // 15 ms shows the restart at 3170. On the old grid this frame would have waited only until
    // 3182, which is 11 ms.
    EXPECT_EQ(ritmo.esperaUs(3170000, 3171000), 15000);
}

// ---------------------------------------------------------------- overlay

TEST(Overlay, HudLines) {
    // Speeds are shown times 100 and the height times 10, each with two decimals: 0.001234 becomes
    // 0.12 and 12.345 becomes 123.45. The cast drops the fraction of the fuel, so 999.9 reads 999.
    std::vector<std::string> l = lineasHUD(static_cast<int>(999.9f), 0.001234f, -0.02f, 0.5f, 12.345f);
    ASSERT_EQ(l.size(), 5u);
    EXPECT_EQ(l[0], "Combustible:  999 lts");
    EXPECT_EQ(l[1], "Velocidad x:    0.12 m/s");
    EXPECT_EQ(l[2], "Velocidad y:    -2.00 m/s");
    EXPECT_EQ(l[3], "Velocidad z:    50.00 m/s");
    EXPECT_EQ(l[4], "Altura:            123.45 m");
    l = lineasHUD(-1, 1e30f, 0, 0, -1e30f); // absurd values stay within the line
    EXPECT_EQ(l[0], "Combustible:  -1 lts");
}

TEST(Overlay, MinimapMapping) {
    // The 358 world units from -110 to 248 cover 140 units of the overlay, hence the factor 140 /
    // 358 = 0.391061453. The overlay's y grows more negative as z grows.
    struct Case {
        float x, z, px, py;
    } cases[] = {
        {-110, -110, 630, -10},
        {248, 248, 770, -150},
        {0, 0, 110 * 0.391061453f + 630, -110 * 0.391061453f - 10},
    };
    for (const Case& c : cases) {
        float px, py;
        mapaPunto(c.x, c.z, px, py);
        EXPECT_NEAR(px, c.px, 1e-3f);
        EXPECT_NEAR(py, c.py, 1e-3f);
    }
}

TEST(Overlay, EndTexts) {
    // Winning gives one line and losing two, so the sizes are asserted before the lines are read
    // by index.
    std::vector<LineaTexto> gana = textosFinal(true);
    ASSERT_EQ(gana.size(), 1u);
    EXPECT_EQ(gana[0].texto, "Bien macho, por fin !");
    EXPECT_FLOAT_EQ(gana[0].x, 254);
    std::vector<LineaTexto> pierde = textosFinal(false);
    ASSERT_EQ(pierde.size(), 2u);
    EXPECT_EQ(pierde[0].texto, "Perdiste...  Quorvint");
    EXPECT_EQ(pierde[1].texto, "estaria muy decepcionado de ti...");
    EXPECT_FLOAT_EQ(pierde[1].y, -298);
}

} // namespace
