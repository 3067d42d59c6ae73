/*
 * Checks the flight model of Nave and the pursuit logic EnemyShip adds to it, using numbers worked
 * out by hand. A test builds a craft, switches thrusters on or gives the enemy a target, and in
 * most cases advances it with process(), which charges fuel and integrates speed, position and
 * yaw. The results are then read back through the getters and propulsor(). Craft are local to
 * their test, so no state passes from one test to another.
 */
#include "EnemyShip.h"
#include "Nave.h"

#include <gtest/gtest.h>

namespace {

// A craft at rest without gravity, the start values of the game otherwise.
Nave naveQuieta(float combustible = 500.0f)
{
    return Nave(100, combustible, 1000.0f, vec(0, 0, 0), vec(0, 0, -1), vec(0, 0, 0), vec(0, 0, 0), 0, 0);
}

// Sets main force 5000, side force 1250 and turning force 10000, with 10 particles per emitter.
// Tests that look at a thruster's emisor call this first.
void ponerEmisores(Nave& n)
{
    const CVector z = vec(0, 0, 0), y = vec(0, 1, 0);
    n.initThrusts(z, z, z, z, z, z, z, y, y, y, y, y, y, y, 123, 10, 5000, 1250, 10000);
}

// Seconds until the thruster goes off, stepping dt at a time.
float duracion(Nave& n, Nave::Indice i, float dt)
{
    float t = 0;
    // The limit ends the loop if a thruster never runs dry.
    while (n.propulsor(i).on && t < 10000) {
        n.process(dt);
        // Only steps after which the thruster is still on are counted, so the step it cannot pay
        // for adds nothing. At 4 units a second and dt 0.5, 500 units pay for 250 steps, giving
        // 125 s; step 251 switches it off.
        if (n.propulsor(i).on)
            t += dt;
    }
    return t;
}

TEST(NaveThrust, MainThrusterAloneLasts125Seconds)
{
    Nave n = naveQuieta();
    n.setMainThrust(true);
    EXPECT_FLOAT_EQ(duracion(n, Nave::PRINCIPAL, 0.5f), 125.0f);
    EXPECT_FLOAT_EQ(n.getFuel(), 0.0f);
}

TEST(NaveThrust, LateralThrusterAloneLasts500Seconds)
{
    // The side rate is 1 a second, a quarter of the main one, so the same 500 units last four
    // times as long.
    Nave n = naveQuieta();
    n.setLeftThrust(true);
    EXPECT_FLOAT_EQ(duracion(n, Nave::IZQUIERDO, 0.5f), 500.0f);
}

TEST(NaveThrust, UnpaidThrusterSwitchesOffAndLeavesTheFuelToTheNext)
{
    Nave n = naveQuieta(3.0f);
    ponerEmisores(n);
    n.setMainThrust(true);
    n.setLeftThrust(true);
    n.process(1.0f); // main costs 4, left 1
    EXPECT_FALSE(n.propulsor(Nave::PRINCIPAL).on);
    EXPECT_FALSE(n.propulsor(Nave::PRINCIPAL).emisor->pedido());
    EXPECT_TRUE(n.propulsor(Nave::IZQUIERDO).on);
    // Nothing is taken for the refused main thruster: 3 - 1 = 2.
    EXPECT_FLOAT_EQ(n.getFuel(), 2.0f);
    // Only the left thruster pushed: 1250 / 1000 along +x, nothing up.
    EXPECT_FLOAT_EQ(n.getSpeed().x, 1.25f);
    EXPECT_FLOAT_EQ(n.getSpeed().y, 0.0f);
}

TEST(NaveThrust, GravityAndThrustIntegrateOverTheStep)
{
    Nave n(100, 500, 1000, vec(50, 20, 100), vec(0, 0, -1), vec(0, -1.63f, 0), vec(0, 0, 0), 0, 0);
    n.setMainThrust(true);
    n.process(0.5f);
    // a = 5 - 1.63 = 3.37 up; v = 1.685; y = 20 + 3.37 * 0.125
    EXPECT_FLOAT_EQ(n.getSpeed().y, 1.685f);
    // The step adds half of a t squared, 0.42125. Moving at the final speed for the whole step
    // would give 20.8425.
    EXPECT_FLOAT_EQ(n.getPosition().y, 20.42125f);
    EXPECT_FLOAT_EQ(n.getFuel(), 498.0f);
}

TEST(NaveYaw, ClockwiseAndAnticlockwiseTogetherGiveNoTurn)
{
    Nave n = naveQuieta();
    n.setClockwiseThrust(true);
    n.setAClockwiseThrust(true);
    n.process(1.0f);
    EXPECT_FLOAT_EQ(n.getYawRate(), 0.0f);
    EXPECT_FLOAT_EQ(n.getAngleY(), 0.0f);
    // The turns cancel but the fuel does not: each thruster still burns 1.
    EXPECT_FLOAT_EQ(n.getFuel(), 498.0f);
}

TEST(NaveYaw, ClockwiseTurnsNegativeAtTenDegreesPerSecondSquared)
{
    Nave n = naveQuieta();
    n.setClockwiseThrust(true);
    n.process(1.0f);
    EXPECT_FLOAT_EQ(n.getYawRate(), -10.0f);
    EXPECT_FLOAT_EQ(n.getAngleY(), -5.0f); // trapezoid of the rates 0 and -10
}

TEST(NaveYaw, AngleWrapsInsideAFullTurn)
{
    struct Caso {
        // No thruster is on, so the rate holds and one second adds velocidad to the angle.
        // Wrapping keeps the sign: 361 becomes 1, -361 becomes -1, and -12 stays as it is instead
        // of becoming 348.
        float angulo, velocidad, esperado;
    } casos[] = {{359, 2, 1}, {-359, -2, -1}, {358, 1, 359}, {-10, -2, -12}};
    for (const Caso& c : casos) {
        Nave n(100, 500, 1000, vec(0, 0, 0), vec(0, 0, -1), vec(0, 0, 0), vec(0, 0, 0), c.angulo, c.velocidad);
        n.process(1.0f);
        EXPECT_NEAR(n.getAngleY(), c.esperado, 1e-4f) << c.angulo << " + " << c.velocidad;
    }
}

TEST(NaveThrust, ThrustActsInTheTurnedFrame)
{
    // At 90 degrees about +y, the left thruster's push along the craft's +x points along the
    // world's -z. The tolerance absorbs the rounding of the sine and cosine.
    Nave n(100, 500, 1000, vec(0, 0, 0), vec(0, 0, -1), vec(0, 0, 0), vec(0, 0, 0), 90, 0);
    n.setLeftThrust(true);
    n.process(1.0f);
    EXPECT_NEAR(n.getSpeed().x, 0.0f, 1e-5f);
    EXPECT_NEAR(n.getSpeed().z, -1.25f, 1e-5f);
    EXPECT_NEAR(n.getPosition().z, -0.625f, 1e-5f);
}

TEST(NaveThrust, ModifyThrustsSetsForcesAndTheMainRate)
{
    Nave n = naveQuieta();
    n.modifyThrusts(2000, 500, 500);
    EXPECT_FLOAT_EQ(n.propulsor(Nave::PRINCIPAL).fuerza, 2000.0f);
    // The main rate is main force over side force, 2000 / 500 = 4, while side and turning
    // thrusters stay at 1.
    EXPECT_FLOAT_EQ(n.propulsor(Nave::PRINCIPAL).consumo, 4.0f);
    EXPECT_FLOAT_EQ(n.propulsor(Nave::FRONTAL).fuerza, 500.0f);
    EXPECT_FLOAT_EQ(n.propulsor(Nave::HORARIO).fuerza, 500.0f);
    EXPECT_FLOAT_EQ(n.propulsor(Nave::HORARIO).consumo, 1.0f);
}

// Without a side force the main rate (main / side) has no measure: the
// main thruster keeps its rate instead of burning an infinite amount.
TEST(NaveThrust, NoSideForceKeepsTheMainRate)
{
    Nave n = naveQuieta();
    n.modifyThrusts(2000, 0, 500);
    // This is the rate the craft was built with.
    EXPECT_FLOAT_EQ(n.propulsor(Nave::PRINCIPAL).consumo, 4.0f);
    n.setMainThrust(true);
    n.process(1.0f);
    EXPECT_TRUE(n.propulsor(Nave::PRINCIPAL).on);
    EXPECT_FLOAT_EQ(n.getFuel(), 496.0f);
}

TEST(NaveThrust, InitThrustsGivesRatesForcesAndEmitters)
{
    Nave n = naveQuieta();
    ponerEmisores(n);
    EXPECT_FLOAT_EQ(n.propulsor(Nave::PRINCIPAL).consumo, 4.0f);
    EXPECT_FLOAT_EQ(n.propulsor(Nave::PRINCIPAL).fuerza, 5000.0f);
    EXPECT_FLOAT_EQ(n.propulsor(Nave::TRASERO).fuerza, 1250.0f);
    EXPECT_FLOAT_EQ(n.propulsor(Nave::ANTIHORARIO).fuerza, 10000.0f);
    for (int i = 0; i < Nave::NUM_PROPULSORES; ++i) {
        // Stops the test before the next line dereferences a null emitter.
        ASSERT_TRUE(n.propulsor(static_cast<Nave::Indice>(i)).emisor);
        EXPECT_EQ(n.propulsor(static_cast<Nave::Indice>(i)).emisor->particulas().size(), 10u);
    }
}

TEST(EnemyShip, MainThrusterLiftsAtOneUnitPerSecondSquared)
{
    // Declared before the enemy, which is given its address, so that it outlives it.
    Nave objetivo(100, 500, 1000, vec(0, 20, 0), vec(0, 0, -1), vec(0, 0, 0), vec(0, 0, 0), 0, 0);
    EnemyShip e(1000, 50000, 1000, vec(0, 0, 0), vec(0, 0, -1), vec(0, -1, 0), vec(0, 0, 0), 0, 0);
    e.setTarget(&objetivo);
    e.setAttack(true);
    e.setMinDistance(0.2f);
    e.setMaxSpeed(3);
    e.modifyThrusts(2000, 500, 500);
    // No thruster is set by hand: process() has to run the chase itself. The lift is 2000 / 1000 =
    // 2, less gravity 1.
    e.process(1.0f);
    EXPECT_TRUE(e.propulsor(Nave::PRINCIPAL).on);
    EXPECT_FLOAT_EQ(e.getSpeed().y, 1.0f);
}

// The chase table: which thrusters the enemy holds on for a target on each
// side, below and above its top speed of 3.
TEST(EnemyShip, ChaseTable)
{
    // A speed of exactly 3 already counts as fast. Sideways the enemy then brakes with the
    // opposite thruster; upwards it can only cut the main one and let gravity slow it. A target
    // below never lights the main thruster, even when falling at 9. The diagonal row shows that
    // each axis is decided separately.
    struct Caso {
        const char* nombre;
        CVector objetivo, velocidad;
        bool izq, der, frente, atras, principal;
    } casos[] = {
        {"+x slow", vec(5, 0, 0), vec(0, 0, 0), true, false, false, false, false},
        {"+x fast", vec(5, 0, 0), vec(3, 0, 0), false, true, false, false, false},
        {"-x slow", vec(-5, 0, 0), vec(0, 0, 0), false, true, false, false, false},
        {"-x fast", vec(-5, 0, 0), vec(-3, 0, 0), true, false, false, false, false},
        {"+z slow", vec(0, 0, 5), vec(0, 0, 0), false, false, false, true, false},
        {"+z fast", vec(0, 0, 5), vec(0, 0, 3), false, false, true, false, false},
        {"-z slow", vec(0, 0, -5), vec(0, 0, 0), false, false, true, false, false},
        {"-z fast", vec(0, 0, -5), vec(0, 0, -3), false, false, false, true, false},
        {"up slow", vec(0, 5, 0), vec(0, 2.9f, 0), false, false, false, false, true},
        {"up fast", vec(0, 5, 0), vec(0, 3, 0), false, false, false, false, false},
        {"below", vec(0, -5, 0), vec(0, -9, 0), false, false, false, false, false},
        {"diagonal", vec(5, 5, -5), vec(0, 0, 0), true, false, true, false, true},
    };
    for (const Caso& c : casos) {
        Nave objetivo(100, 500, 1000, c.objetivo, vec(0, 0, -1), vec(0, 0, 0), vec(0, 0, 0), 0, 0);
        EnemyShip e(1000, 50000, 1000, vec(0, 0, 0), vec(0, 0, -1), vec(0, -1, 0), c.velocidad, 0, 0);
        e.setTarget(&objetivo);
        e.setAttack(true);
        e.setMinDistance(0.2f);
        e.setMaxSpeed(3);
        // Called directly, without process(), so the flags are read before any fuel or motion can
        // change them.
        e.perseguir();
        EXPECT_EQ(e.propulsor(Nave::IZQUIERDO).on, c.izq) << c.nombre;
        EXPECT_EQ(e.propulsor(Nave::DERECHO).on, c.der) << c.nombre;
        EXPECT_EQ(e.propulsor(Nave::FRONTAL).on, c.frente) << c.nombre;
        EXPECT_EQ(e.propulsor(Nave::TRASERO).on, c.atras) << c.nombre;
        EXPECT_EQ(e.propulsor(Nave::PRINCIPAL).on, c.principal) << c.nombre;
    }
}

TEST(EnemyShip, CloseToTheTargetOrWithoutAttackKeepsItsThrusters)
{
    Nave objetivo(100, 500, 1000, vec(0.1f, 0, 0), vec(0, 0, -1), vec(0, 0, 0), vec(0, 0, 0), 0, 0);
    EnemyShip e(1000, 50000, 1000, vec(0, 0, 0), vec(0, 0, -1), vec(0, -1, 0), vec(0, 0, 0), 0, 0);
    e.setTarget(&objetivo);
    e.setAttack(true);
    e.setMinDistance(0.2f);
    e.setMaxSpeed(3);
    // The wrong thruster for a target on +x: a chase would swap it for the left one, so finding it
    // still on shows that perseguir() left the thrusters alone.
    e.setRightThrust(true);
    e.perseguir();
    EXPECT_TRUE(e.propulsor(Nave::DERECHO).on);
    EXPECT_FALSE(e.propulsor(Nave::IZQUIERDO).on);
    // Now 9 away, beyond the minimum distance, so only the attack flag can hold the chase back.
    objetivo.setPosition(vec(9, 0, 0));
    e.setAttack(false);
    e.perseguir();
    EXPECT_TRUE(e.propulsor(Nave::DERECHO).on);
}

} // namespace
