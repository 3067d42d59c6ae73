// The round as the game steps it: the verdict on the player's five test
// points, then both craft's steps.
#include "CollisionController.h"
#include "EnemyShip.h"
#include "Nave.h"
#include "Ronda.h"
#include "Terrain.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

// A flat ground at height 1, the player with the game's start values at
// `inicio`, and the enemy chasing it as in the game.
struct Ronda : testing::Test {
    Terrain t{""};
    void SetUp() override
    {
        for (int i = 0; i < Terrain::kN; ++i)
            for (int j = 0; j < Terrain::kN; ++j)
                t.setAltura(i, j, 1.0f);
    }
    // Steps at 60 a second until a verdict (or 60 s); the seconds played.
    Veredicto volar(const CVector& inicio, Nave::Indice propulsor, float& segundos, std::string& salida)
    {
        Nave jugador(100, 500, 1000, inicio, vec(0, 0, -1), vec(0, -1.63f, 0), vec(0, 0, 0), 0, 0);
        EnemyShip enemigo(1000, 50000, 1000, vec(0, 0, 0), vec(0, 0, -1), vec(0, -1, 0), vec(0, 0, 0), 0, 0);
        enemigo.setTarget(&jugador);
        enemigo.setAttack(true);
        enemigo.setMinDistance(0.2f);
        enemigo.setMaxSpeed(3);
        enemigo.modifyThrusts(2000, 500, 500);
        std::ostringstream out;
        Veredicto v = Veredicto::Nada;
        segundos = 0;
        for (int paso = 0; paso < 3600 && v == Veredicto::Nada; ++paso) {
            // The main thruster holds the height, the other one pushes.
            jugador.setMainThrust(jugador.getSpeed().y < 0);
            if (propulsor != Nave::PRINCIPAL)
                jugador.setLeftThrust(propulsor == Nave::IZQUIERDO), jugador.setRightThrust(propulsor == Nave::DERECHO),
                    jugador.setFrontThrust(propulsor == Nave::FRONTAL), jugador.setBackThrust(propulsor == Nave::TRASERO);
            v = pasoDeRonda(jugador, enemigo, t, 1.0f / 60, out);
            segundos += 1.0f / 60;
        }
        salida = out.str();
        return v;
    }
};

// Past any edge there is no ground: the round ends there instead of the
// craft falling for ever. The side thrusters push at 1.25 units/s². Off
// the near edges (0) the point 0.51 inside must pass 0: 1.01 units from
// 0.5, 1.27 s. Off the far edges (100) the ground already ends at 99.6,
// where the lookup's index would pass the grid: 0.61 units from 99.5
// (0.99 s), 0.11 from the start at z = 100 (0.43 s). The verdict comes at
// the first step that begins past the edge.
TEST_F(Ronda, LeavingTheGroundEndsTheRound)
{
    struct Caso {
        const char* nombre;
        CVector inicio;
        Nave::Indice propulsor;
        float segundos;
    } casos[] = {
        {"back, off z = 100", vec(50, 20, 100), Nave::TRASERO, 0.45f},
        {"front, off z = 0", vec(50, 20, 0.5f), Nave::FRONTAL, 1.3f},
        {"left, off x = 100", vec(99.5f, 20, 50), Nave::IZQUIERDO, 1.0167f},
        {"right, off x = 0", vec(0.5f, 20, 50), Nave::DERECHO, 1.3f},
    };
    for (const Caso& c : casos) {
        float segundos = 0;
        std::string salida;
        EXPECT_EQ(volar(c.inicio, c.propulsor, segundos, salida), Veredicto::Fuera) << c.nombre;
        EXPECT_NEAR(segundos, c.segundos, 0.5f / 60) << c.nombre;
        EXPECT_EQ(salida, "La nave salio del terreno\nGame Over: fail\n") << c.nombre;
    }
}

TEST_F(Ronda, OverTheGroundTheRoundGoesOnToItsVerdict)
{
    float segundos = 0;
    std::string salida;
    // The main thruster alone holds the craft up until its fuel runs out
    // (125 s of it, past this test's minute): still flying.
    EXPECT_EQ(volar(vec(50, 20, 50), Nave::PRINCIPAL, segundos, salida), Veredicto::Nada);
    EXPECT_EQ(salida, "");
}

TEST_F(Ronda, ACrashBlastsACraterAndLowersTheCraft)
{
    Nave jugador(100, 500, 1000, vec(30, 1.2f, 30), vec(0, 0, -1), vec(0, -1.63f, 0), vec(0, -3, 0), 0, 0);
    Nave enemigo(1000, 50000, 1000, vec(0, 0, 0), vec(0, 0, -1), vec(0, 0, 0), vec(0, 0, 0), 0, 0);
    std::ostringstream out;
    EXPECT_EQ(pasoDeRonda(jugador, enemigo, t, 0.5f, out), Veredicto::Choque);
    EXPECT_EQ(out.str(), "Game Over: fail\n");
    EXPECT_FLOAT_EQ(t.altura(37, 37), -9.0f); // (trunc(30 * 1.26), same): 10 deep
    // Lowered by 0.5, then its step: 0.5 s at -3 and -1.63 more.
    EXPECT_FLOAT_EQ(jugador.getPosition().y, 1.2f - 0.5f - 1.5f - 1.63f * 0.125f);
}

TEST_F(Ronda, AGentleTouchdownLands)
{
    Nave jugador(100, 500, 1000, vec(30, 1.3f, 30), vec(0, 0, -1), vec(0, -1.63f, 0), vec(0, -1.2f, 0), 0, 0);
    Nave enemigo(1000, 50000, 1000, vec(0, 0, 0), vec(0, 0, -1), vec(0, 0, 0), vec(0, 0, 0), 0, 0);
    std::ostringstream out;
    EXPECT_EQ(pasoDeRonda(jugador, enemigo, t, 1.0f / 60, out), Veredicto::Aterrizaje);
    EXPECT_EQ(out.str(), "Game Over: land\n");
    EXPECT_FLOAT_EQ(t.altura(37, 37), 1.0f);
}

TEST(PuntosDePrueba, FourSidesAndTheCentre)
{
    const auto p = puntosDePrueba(vec(10, 2, 20));
    const CVector esperados[] = {vec(9.49f, 2, 20), vec(10, 2, 20.51f), vec(10.51f, 2, 20), vec(10, 2, 19.49f),
                                 vec(10, 2, 20)};
    for (int k = 0; k < 5; ++k)
        EXPECT_TRUE(p[k] == esperados[k]) << k;
}

} // namespace
