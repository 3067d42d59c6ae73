// The rules of a play frame: the craft step, the landing test, the saucer,
// the keys and mouse, the settings menu and the screens' texts.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>

#include "Juego.h"
#include "MallaTerreno.h"
#include "Mapa.h"
#include "platform.h"

// ---------------------------------------------------------------- craft step

TEST(PasoNaveTest, SinkingWithoutTheEngine)
{
    // The sink rate starts at -0.003 and grows by 0.0002 per scaled ms, so 1000 ms give -0.003 -
    // 0.2 = -0.203. The drop uses the rate after that growth, not the one from before the frame.
    // With the engine off the flame length is 0 and no fuel burns, so the score stays at 100 * 5.
    Juego j;
    pasoNave(j, 1000);
    EXPECT_FLOAT_EQ(j.aceleracionG, -0.203f);
    EXPECT_FLOAT_EQ(j.gravedad, 1000 * -0.203f * 0.001f);
    EXPECT_EQ(j.velocidadImp, 0.0f);
    EXPECT_EQ(j.largoFuego, 0);
    EXPECT_EQ(j.combustible, 100.0f);
    EXPECT_EQ(j.puntos, 500);
}

TEST(PasoNaveTest, SinkRateReachesMinusOneAfter4985ScaledMsAndStops)
{
    // 4985 * 0.0002 = 0.997, which added to the starting 0.003 makes exactly 1.
    Juego j;
    pasoNave(j, 4985);
    EXPECT_NEAR(j.aceleracionG, -1.0f, 1e-6);
    Juego k;
    // 6000 ms take the rate to about -1.203. The limit decides whether the rate may still grow and
    // does not clamp the result, so an overshoot stays and later frames keep using it.
    pasoNave(k, 6000); // one long frame overshoots
    float tope = k.aceleracionG;
    EXPECT_LT(tope, -1.0f);
    pasoNave(k, 500);
    EXPECT_EQ(k.aceleracionG, tope);
    // The drop per scaled ms is then the rate times 0.001.
    float antes = k.gravedad;
    pasoNave(k, 10);
    EXPECT_NEAR(k.gravedad - antes, 10 * tope * 0.001f, 1e-5);
}

TEST(PasoNaveTest, EngineGainFuelAndFlame)
{
    // The flame length may come out as 1 or 2, so the check below accepts both, and the fixed seed
    // keeps the run repeatable.
    platform::seedRandom15(5);
    Juego j;
    j.impulso = true;
    pasoNave(j, 100);
    // A gain of 0.00225 for 100 scaled ms, starting from zero speed.
    EXPECT_FLOAT_EQ(j.velocidadImp, 100 * 0.0005f * 0.045f);
    EXPECT_FLOAT_EQ(j.combustible, 100 - 100 * 0.0008f);
    EXPECT_EQ(j.aceleracionG, -0.003f); // the sink rate does not grow while firing
    // Firing freezes the sink rate but not the sinking: the drop still grows at the starting rate
    // of -0.003.
    EXPECT_FLOAT_EQ(j.gravedad, 100 * -0.003f * 0.001f);
    EXPECT_TRUE(j.largoFuego == 1 || j.largoFuego == 2);
    EXPECT_EQ(j.puntos, 500); // round(99.92 * 5) = 500
    // Upright, the engine lifts the craft by its speed once per frame.
    EXPECT_FLOAT_EQ(j.centro.getY(), -11 + j.velocidadImp);
}

TEST(PasoNaveTest, EngineSpeedCanEndJustAboveOneAndDecays)
{
    Juego j;
    j.impulso = true;
    // Below 1 the full gain is applied, giving 1.00125. The second frame finds the speed above 1
    // and adds nothing. As with the sink rate, the limit is checked before the step, so the speed
    // can rest slightly over it.
    j.velocidadImp = 0.999f;
    pasoNave(j, 100);
    EXPECT_FLOAT_EQ(j.velocidadImp, 0.999f + 0.00225f);
    pasoNave(j, 100);
    EXPECT_FLOAT_EQ(j.velocidadImp, 0.999f + 0.00225f); // no gain from above 1
    j.impulso = false;
    // Without the engine the speed falls by 0.00002 per scaled ms, here 0.002.
    pasoNave(j, 100);
    EXPECT_FLOAT_EQ(j.velocidadImp, 0.999f + 0.00225f - 0.002f);
    // This step would take off 20, far more than is left. The speed must stop at zero, or the
    // craft would start to be pushed the other way.
    pasoNave(j, 1e6f);
    EXPECT_EQ(j.velocidadImp, 0.0f);
}

TEST(PasoNaveTest, EmptyTankStopsTheEngineAndRefusesCtrl)
{
    Juego j;
    Mapa m(2);
    // 100 ms of firing burn 0.08, more than the 0.05 left. The frame that empties the tank also
    // clears impulso, and the fuel may end a little below zero.
    j.combustible = 0.05f;
    j.impulso = true;
    pasoNave(j, 100);
    EXPECT_FALSE(j.impulso);
    EXPECT_LE(j.combustible, 0.0f);
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = SDLK_LCTRL;
    manejarEvento(j, m, e, 0, 0, 0);
    EXPECT_FALSE(j.impulso);
    // A full tank lasts 100 / 0.0008 scaled ms of firing.
    Juego k;
    k.impulso = true;
    // 100 / 0.0008 is 125000 ms. One ms short of that leaves about 0.0008 units, so the engine
    // still runs, and the next 2 ms take the tank past empty.
    pasoNave(k, 100 / 0.0008f - 1);
    EXPECT_TRUE(k.impulso);
    pasoNave(k, 2);
    EXPECT_FALSE(k.impulso);
}

// The score line of the overlay after a frame: five points per unit of
// fuel, rounded half away from zero, plus the points carried from earlier
// landings, written out whole.
struct CasoPuntos {
    // Becomes part of the test's name through the lambda given to the suite, so it must be unique
    // and hold only letters, digits and underscores. The other case tables with a nombre rely on
    // the same rule.
    const char* nombre;
    float combustible;
    int acumulados;
    const char* linea;
};

class PuntosTest : public testing::TestWithParam<CasoPuntos> {};

TEST_P(PuntosTest, TheScoreLineOfAFrame)
{
    const CasoPuntos& c = GetParam();
    Juego j;
    j.combustible = c.combustible;
    j.puntosAcumulados = c.acumulados;
    // A step of 0 ms burns nothing and still recomputes the score, so the fuel set above is
    // exactly what gets scored.
    pasoNave(j, 0);
    EXPECT_EQ(textoPuntos(j.puntos), c.linea);
}

// ManyLandings reaches 500 + 9999500 = 10000000, a size at which default floating-point formatting
// would switch to an exponent. The total has to be printed as a whole number.
INSTANTIATE_TEST_SUITE_P(
    Casos, PuntosTest,
    testing::Values(CasoPuntos{"FullTank", 100, 0, "PUNTOS: 500"},
                    CasoPuntos{"CarriedPointsAdded", 40.05f, 700, "PUNTOS: 900"},   // round(200.25) + 700
                    CasoPuntos{"RoundedUp", 99.92f, 0, "PUNTOS: 500"},             // round(499.6)
                    CasoPuntos{"HalfAPointRoundsUp", 0.1f, 0, "PUNTOS: 1"},         // round(0.5)
                    CasoPuntos{"EmptyTank", 0, 0, "PUNTOS: 0"},
                    CasoPuntos{"TankJustPastEmpty", -0.08f, 1000, "PUNTOS: 1000"}, // round(-0.4) is 0
                    CasoPuntos{"ManyLandings", 100, 9999500, "PUNTOS: 10000000"}),
    [](const testing::TestParamInfo<CasoPuntos>& i) { return std::string(i.param.nombre); });

// One row holds the two tilts in degrees, the four turn flags, the frame's scaled ms and the tilts
// expected afterwards. Left and down add to their tilt, right and up subtract from it.
struct CasoGiro {
    const char* nombre;
    float izqDer, fonAde;
    bool izq, der, fondo, adelante;
    float dt;
    float esperadoIzqDer, esperadoFonAde;
};

class GiroTest : public testing::TestWithParam<CasoGiro> {};

TEST_P(GiroTest, TiltsWrap)
{
    const CasoGiro& c = GetParam();
    Juego j;
    j.anguloGiroIzqDer = c.izqDer;
    j.anguloGiroFonAde = c.fonAde;
    j.girarIzq = c.izq;
    j.girarDer = c.der;
    j.girarFondo = c.fondo;
    j.girarAdelante = c.adelante;
    pasoNave(j, c.dt);
    EXPECT_NEAR(j.anguloGiroIzqDer, c.esperadoIzqDer, 1e-3);
    EXPECT_NEAR(j.anguloGiroFonAde, c.esperadoFonAde, 1e-3);
}

// Both tilts turn 0.01 degrees per scaled ms. For 200 ms that is 2 degrees, so 359 becomes 361 and
// wraps to 1. In 100000 ms the side tilt gains 1000 and wraps twice, to 280, while the fore-aft
// tilt goes from 5 to 1005 and loses 360 only once, ending at 645. Opposite flags held together
// add and subtract the same amount.
INSTANTIATE_TEST_SUITE_P(
    Casos, GiroTest,
    testing::Values(CasoGiro{"LeftPast360", 359, 0, true, false, false, false, 200, 1, 0},
                    CasoGiro{"RightBelowZero", 1, 0, false, true, false, false, 200, 359, 0},
                    CasoGiro{"SideTiltWrapsAsOftenAsNeeded", 0, 0, true, false, false, false, 100000, 280, 0},
                    CasoGiro{"UpBelowZero", 0, 5, false, false, true, false, 1000, 0, 355},
                    CasoGiro{"DownPast360", 0, 355, false, false, false, true, 1000, 0, 5},
                    // The fore-aft tilt wraps once per frame only.
                    CasoGiro{"FrontTiltWrapsOnce", 0, 5, false, false, false, true, 100000, 0, 645},
                    CasoGiro{"BothHeldCancel", 30, 40, true, true, true, true, 500, 30, 40}),
    [](const testing::TestParamInfo<CasoGiro>& i) { return std::string(i.param.nombre); });

TEST(RotarZXTest, AboutXThenAboutZ)
{
    // rotarZX takes the cosine and sine of the turn about z first, then those of the turn about x,
    // although the x turn is applied first. Passing 1, 0 for a pair switches that turn off.
    const float c90 = 0.0f, s90 = 1.0f;
    Vector3D v(0, 1, 0);
    rotarZX(v, 1, 0, c90, s90); // x only: y goes to z
    EXPECT_FLOAT_EQ(v.getX(), 0);
    EXPECT_FLOAT_EQ(v.getY(), 0);
    EXPECT_FLOAT_EQ(v.getZ(), 1);
    Vector3D w(0, 1, 0);
    rotarZX(w, c90, s90, 1, 0); // z only: y goes to -x
    EXPECT_FLOAT_EQ(w.getX(), -1);
    EXPECT_FLOAT_EQ(w.getY(), 0);
    Vector3D u(1, 2, 3);
    // Both pairs are true cosines and sines, since 0.36 + 0.64 and 0.0784 + 0.9216 each make 1.
    // With both turns active the order shows: x comes out as 0.6 + 0.8 * 2.32 = 2.456, whereas
    // turning about z first would give 0.6 - 1.6 = -1.
    const float ci = 0.6f, si = 0.8f, cf = 0.28f, sf = 0.96f;
    rotarZX(u, ci, si, cf, sf);
    float y1 = cf * 2 - sf * 3, z1 = sf * 2 + cf * 3;
    EXPECT_FLOAT_EQ(u.getX(), ci * 1 - si * y1);
    EXPECT_FLOAT_EQ(u.getY(), si * 1 + ci * y1);
    EXPECT_FLOAT_EQ(u.getZ(), z1);
}

TEST(PasoNaveTest, DisplacementFollowsTheTiltedAxisAndPauseHoldsIt)
{
    Juego j;
    j.velocidadImp = 0.5f;
    j.anguloGiroIzqDer = 90;
    // The engine speed is added once per frame whatever the frame's length, so even 0 ms moves the
    // craft. At a side tilt of 90 the craft's up axis points to -x, so the whole 0.5 goes sideways
    // and the height stays at -11.
    pasoNave(j, 0);
    EXPECT_NEAR(j.centro.getX(), -0.5f, 1e-6);
    EXPECT_NEAR(j.centro.getY(), -11.0f, 1e-6);
    // A frame time of zero would not hold the craft still, as the step above shows, so pausa has
    // to block the displacement itself.
    j.pausa = true;
    pasoNave(j, 0);
    EXPECT_NEAR(j.centro.getX(), -0.5f, 1e-6);
}

// ---------------------------------------------------------------- landing

TEST(MapeoTest, TheTestReadsTheCellTheMeshDrawsThere)
{
    // Column c is drawn at world x = 2c - 198, row r at z = 200 - 2r.
    Mapa m(largoMapa);
    MallaTerreno malla = construirMallaTerreno(m);
    // The mesh has 400 vertices for each strip between two neighbouring columns, so the 200
    // columns give 199 strips, and vertex c * 400 lies on column c. Mesh x is 200 more than world
    // x. If the mesh layout changes, this stride must follow, or the landing test would no longer
    // be checked against the drawn ground.
    for (int c = 0; c < 199; ++c) {
        float x = malla.vertices[static_cast<std::size_t>(c) * 400].x - 200;
        EXPECT_EQ(x, 2.0f * c - 198);
        EXPECT_EQ(columnaMapa(static_cast<int>(x)), c);
    }
    for (int r = 0; r < 200; ++r)
        EXPECT_EQ(filaMapa(200 - 2 * r), r);
}

TEST(MapeoTest, CellsAtTheEdges)
{
    // The column is (x + 198) / 2 and the row (200 - z) / 2, both rounded half away from zero.
    // Valid cells run from 0 to 199, so -1 and 200 mean off the map. Odd coordinates fall halfway:
    // z = 1 gives 99.5 and row 100, z = -1 gives 100.5 and row 101. Truncating instead would turn
    // -0.5 into column 0 and hide the left edge.
    EXPECT_EQ(columnaMapa(-198), 0);
    EXPECT_EQ(columnaMapa(-199), -1); // -0.5 rounds away from zero: off the map
    EXPECT_EQ(columnaMapa(-200), -1);
    EXPECT_EQ(columnaMapa(200), 199);
    EXPECT_EQ(columnaMapa(201), 200);
    EXPECT_EQ(filaMapa(200), 0);
    EXPECT_EQ(filaMapa(-198), 199);
    EXPECT_EQ(filaMapa(-199), 200);
    EXPECT_EQ(filaMapa(1), 100);
    EXPECT_EQ(filaMapa(-1), 101);
}

namespace {

// A flat map (ground at -25) and a craft whose base stands `d` above it.
struct Aterrizaje {
    Mapa mapa{largoMapa};
    Juego j;
    std::string debug;

    void colocar(float x, float d, float z)
    {
        // centro is the base of the craft, not its middle, so its height is the ground's plus d.
        // gravedad holds the drop gathered over earlier frames and is zeroed to leave d as the
        // only thing that sets the height.
        j.centro = Vector3D(x, -25.0f + d, z);
        j.gravedad = 0;
    }
    void probar()
    {
        // The landing test writes its angle line to a stream, so a temporary file catches it for
        // comparison. The rewind is required between writing and reading on one stream, and fclose
        // also deletes the file.
        std::FILE* f = std::tmpfile();
        pruebaAterrizaje(j, mapa, f);
        std::rewind(f);
        char b[256] = {};
        std::size_t n = std::fread(b, 1, sizeof b - 1, f);
        // Built from the byte count, so a frame that wrote nothing leaves an empty string, which
        // is how the cases tell that no touch was reported.
        debug.assign(b, n);
        std::fclose(f);
    }
};

} // namespace

struct CasoAterrizaje {
    const char* nombre;
    // Negative when the ground reaches above the base.
    float d;            // base above the ground
    float izqDer, fonAde;
    float bache;        // added to one sampled cell
    bool gane, gameOver;
    const char* debug;
};

class AterrizajeTest : public testing::TestWithParam<CasoAterrizaje> {};

TEST_P(AterrizajeTest, Verdict)
{
    const CasoAterrizaje& c = GetParam();
    Aterrizaje a;
    // The bump goes into just one of the four sampled cells. The others stay flat, which makes the
    // sample uneven instead of merely higher.
    a.mapa.setZ(100, 101, c.bache); // sampled at x = 0, z = 0 (columns 99, 100; rows 100, 101)
    a.colocar(0, c.d, 0);
    a.j.anguloGiroIzqDer = c.izqDer;
    a.j.anguloGiroFonAde = c.fonAde;
    a.probar();
    EXPECT_EQ(a.j.gane, c.gane);
    EXPECT_EQ(a.j.gameOver, c.gameOver);
    EXPECT_EQ(a.debug, c.debug);
}

// Three outcomes are separated here. A level touch with the base within about 0.02 of the ground
// writes the angles, and wins only if both tilts are near upright: 10 and 350 pass, 10.5 and 12 do
// not. Ground from 0.25 above the base loses, while 0.2 does not yet. At 1.3 above, the ground has
// passed the craft and no longer counts, so a very long frame could skip the band that loses.
INSTANTIATE_TEST_SUITE_P(
    Casos, AterrizajeTest,
    testing::Values(
        CasoAterrizaje{"LevelOnThePlateauWins", 0, 0, 0, 0, true, false, "angulos 0.000000 0.000000\n"},
        CasoAterrizaje{"JustAboveWins", 0.015f, 0, 0, 0, true, false, "angulos 0.000000 0.000000\n"},
        CasoAterrizaje{"JustBelowWins", -0.015f, 0, 0, 0, true, false, "angulos 0.000000 0.000000\n"},
        CasoAterrizaje{"StillFallingNothingYet", 0.03f, 0, 0, 0, false, false, ""},
        CasoAterrizaje{"Tilt12LosesTheWinWithADebugLine", 0, 12, 0, 0, false, false, "angulos 12.000000 0.000000\n"},
        CasoAterrizaje{"Tilt350Wins", 0, 350, 0, 0, true, false, "angulos 350.000000 0.000000\n"},
        CasoAterrizaje{"FrontTilt10Wins", 0, 0, 10, 0, true, false, "angulos 0.000000 10.000000\n"},
        CasoAterrizaje{"FrontTilt10AndAHalfDoesNot", 0, 0, 10.5f, 0, false, false, "angulos 0.000000 10.500000\n"},
        CasoAterrizaje{"GroundQuarterAboveTheBaseLoses", -0.25f, 0, 0, 0, false, true, ""},
        CasoAterrizaje{"GroundFifthAboveTheBaseNotYet", -0.2f, 0, 0, 0, false, false, ""},
        CasoAterrizaje{"GroundAtTheCraftsMiddleLoses", -1.1f, 0, 0, 0, false, true, ""},
        CasoAterrizaje{"GroundOverTheCraftNoLonger", -1.3f, 0, 0, 0, false, false, ""},
        CasoAterrizaje{"UnevenSampleNeverWins", 0, 0, 0, 0.06f, false, false, ""},
        CasoAterrizaje{"LevelWithinToleranceButHigh", 0, 0, 0, 0.04f, false, false, ""},
        CasoAterrizaje{"UnevenAndSunkLoses", -0.3f, 0, 0, 0.06f, false, true, ""}),
    [](const testing::TestParamInfo<CasoAterrizaje>& i) { return std::string(i.param.nombre); });

TEST(AterrizajeBordeTest, SamplesOffTheMapLoseTheRound)
{
    // Cells around the centre count, not just the centre's own. At x = 200 the centre is still in
    // column 199 and at z = -198 in row 199, both on the map, yet the round is lost because a
    // neighbouring sample falls outside.
    struct {
        float x, z;
        bool perdido;
    } casos[] = {{199, 0, false}, {200, 0, true}, {-197, 0, false}, {-200, 0, true},
                 {0, -197, false}, {0, -198, true}, {0, 199, false}, {0, 202, true}};
    for (const auto& c : casos) {
        Aterrizaje a;
        // Five units up, neither touching nor sinking into the ground can decide the round, so a
        // loss can come only from the map's edge.
        a.colocar(c.x, 5, c.z);
        a.probar();
        EXPECT_EQ(a.j.gameOver, c.perdido) << c.x << ", " << c.z;
        EXPECT_FALSE(a.j.gane);
    }
}

TEST(AterrizajeBordeTest, HalfwayColumnsTakeNineSamplesAtMost)
{
    // At x = +-0.5 the column range holds four values: three are sampled.
    for (float x : {0.5f, -0.5f})
        for (float z : {0.0f, 0.5f, -0.5f}) {
            // The map is flat and the base stands on the ground, so every valid sample agrees and
            // all six positions must win. A cell read wrongly at a halfway coordinate would show
            // up as a missing win.
            Aterrizaje a;
            a.colocar(x, 0, z);
            a.probar();
            EXPECT_TRUE(a.j.gane) << x << ", " << z;
        }
}

// ---------------------------------------------------------------- saucer

struct CasoChoque {
    float x, y, z;
    bool choca;
};

class ChoqueTest : public testing::TestWithParam<CasoChoque> {};

TEST_P(ChoqueTest, HitRule)
{
    // The vector runs from the saucer to the craft's middle, which is 0.4 above its base.
    const CasoChoque& c = GetParam();
    EXPECT_EQ(choqueEnemigo(Vector3D(c.x, c.y, c.z)), c.choca);
}

// The cases fit a flattened ball that reaches 3 units sideways and 1.5 up or down, with its
// surface outside. For (2, 1.1) the sum 4/9 + 1.21/2.25 is about 0.98, a hit, and for (2, 1.2) it
// is about 1.08, a miss. A plain distance of 3 would wrongly count (0, 2.9) as a hit.
INSTANTIATE_TEST_SUITE_P(Casos, ChoqueTest,
                         testing::Values(CasoChoque{0, 0, 0, true}, CasoChoque{2.9f, 0, 0, true},
                                         CasoChoque{3, 0, 0, false}, CasoChoque{0, 1.4f, 0, true},
                                         CasoChoque{0, 1.6f, 0, false}, CasoChoque{0, -1.6f, 0, false},
                                         CasoChoque{2, 1.1f, 0, true}, CasoChoque{2, 1.2f, 0, false},
                                         CasoChoque{2, -1.2f, 0, false}, CasoChoque{0, 2.9f, 0, false}));

TEST(EnemigoTest, StartsThreeUnitsOrMoreFromTheCraft)
{
    platform::seedRandom15(99);
    int cerca = 0;
    // Whole coordinates from -15 to 15 make 961 places, so 20000 draws visit each about twenty
    // times on average and a forbidden start near the craft would hardly go unnoticed.
    for (int k = 0; k < 20000; ++k) {
        Vector3D p = posicionInicialEnemigo();
        float x = p.getX(), z = p.getZ();
        EXPECT_EQ(x, std::floor(x));
        EXPECT_GE(x, -15);
        EXPECT_LE(x, 15);
        EXPECT_GE(z, -15);
        EXPECT_LE(z, 15);
        EXPECT_EQ(p.getY(), -11);
        cerca += x * x + z * z < 9;
        // The craft's middle at the start: (0, -10.6, 0).
        EXPECT_FALSE(choqueEnemigo(Vector3D(-x, 0.4f, -z)));
    }
    EXPECT_EQ(cerca, 0);
}

TEST(EnemigoTest, ChasesWhereTheCraftWas)
{
    Juego j;
    j.posicionEnemigo = Vector3D(10, -11, 0);
    // A timer at zero makes the saucer take aim: its acceleration becomes the vector from it to
    // the craft, 0 - 10 = -10, and a new wait of 0 to 1000 ms is drawn. Until that runs out it
    // keeps the old aim, which is why it heads for where the craft was.
    j.tiempoMovNave = 0;
    moverEnemigo(j, 100);
    EXPECT_FLOAT_EQ(j.aceleracionNaveEnemiga.getX(), -10);
    EXPECT_EQ(j.aceleracionNaveEnemiga.getY(), 0);
    EXPECT_FLOAT_EQ(j.velocidadNaveEnemiga.getX(), -0.1f);
    // The position moves by the speed held before this frame, which was zero, and only then does
    // the speed change by -10 * 100 * 0.0001 = -0.1.
    EXPECT_FLOAT_EQ(j.posicionEnemigo.getX(), 10);
    EXPECT_GE(j.tiempoMovNave, 0);
    EXPECT_LE(j.tiempoMovNave, 1000);
    // Replaces the random wait with a known one, so the next frame counts down to 400 without
    // aiming again. The position now uses the earlier speed: -0.1 * 100 * 0.0001 = -0.001.
    j.tiempoMovNave = 500;
    moverEnemigo(j, 100);
    EXPECT_EQ(j.tiempoMovNave, 400);
    EXPECT_FLOAT_EQ(j.posicionEnemigo.getX(), 10 - 0.001f);
    EXPECT_FLOAT_EQ(j.velocidadNaveEnemiga.getX(), -0.2f);
    EXPECT_EQ(j.posicionEnemigo.getY(), -11);
    // Paused (dt 0): nothing moves.
    Vector3D p = j.posicionEnemigo;
    moverEnemigo(j, 0);
    EXPECT_EQ(j.posicionEnemigo.getX(), p.getX());
}

TEST(EnemigoTest, ALandingWonInTheFrameStaysWon)
{
    Aterrizaje a;
    a.colocar(0, 0, 0);
    // Close enough to collide, as the same offset in the second half proves. The landing is tested
    // before the saucer, and a win already given must block the loss, or one frame would set both
    // verdicts.
    a.j.posicionEnemigo = Vector3D(0.5f, -25, 0);
    a.probar();
    ASSERT_TRUE(a.j.gane);
    pruebaEnemigo(a.j);
    EXPECT_TRUE(a.j.gane);
    EXPECT_FALSE(a.j.gameOver);

    Juego j; // not landed: the saucer on the craft ends the round
    j.posicionEnemigo = Vector3D(0.5f, -11, 0);
    pruebaEnemigo(j);
    EXPECT_TRUE(j.gameOver);
    // The craft's middle is at -11 + 0.4 = -10.6 and the saucer at -11.
    EXPECT_NEAR(j.distEnemigo.getY(), 0.4f, 1e-5);
}

// ---------------------------------------------------------------- input

namespace {

SDL_Event tecla(Uint8 tipo, SDLKey k)
{
    SDL_Event e{};
    e.type = tipo;
    e.key.keysym.sym = k;
    return e;
}

SDL_Event boton(Uint8 tipo, Uint8 b)
{
    SDL_Event e{};
    e.type = tipo;
    e.button.button = b;
    return e;
}

} // namespace

TEST(EventosTest, KeysSetTheirFlags)
{
    Mapa m(2);
    Juego j;
    // Pointers to members let one loop check each key against its own flag. These flags follow the
    // key, set on press and cleared on release.
    struct {
        SDLKey k;
        bool Juego::*campo;
    } teclas[] = {{SDLK_UP, &Juego::girarFondo}, {SDLK_DOWN, &Juego::girarAdelante},
                  {SDLK_LEFT, &Juego::girarIzq}, {SDLK_RIGHT, &Juego::girarDer}, {SDLK_RCTRL, &Juego::impulso}};
    for (const auto& t : teclas) {
        manejarEvento(j, m, tecla(SDL_KEYDOWN, t.k), 0, 0, 0);
        EXPECT_TRUE(j.*t.campo) << t.k;
        manejarEvento(j, m, tecla(SDL_KEYUP, t.k), 0, 0, 0);
        EXPECT_FALSE(j.*t.campo) << t.k;
    }
    // These flip on each press and ignore the release. The second press also puts the flag back,
    // so pausa and menu are off again for the checks after the loop.
    struct {
        SDLKey k;
        bool Juego::*campo;
    } cambios[] = {{SDLK_TAB, &Juego::wireframe}, {SDLK_p, &Juego::pausa}, {SDLK_q, &Juego::shadel},
                   {SDLK_m, &Juego::menu}, {SDLK_c, &Juego::camaraFija}};
    for (const auto& t : cambios) {
        bool antes = j.*t.campo;
        manejarEvento(j, m, tecla(SDL_KEYDOWN, t.k), 0, 0, 0);
        EXPECT_NE(j.*t.campo, antes) << t.k;
        manejarEvento(j, m, tecla(SDL_KEYDOWN, t.k), 0, 0, 0);
        EXPECT_EQ(j.*t.campo, antes) << t.k;
    }
    // The video mode change is reported through the return value, so the caller has to act on it.
    EXPECT_EQ(manejarEvento(j, m, tecla(SDL_KEYDOWN, SDLK_F11), 0, 0, 0), Accion::CambiarVideo);
    j.pausa = true;
    manejarEvento(j, m, tecla(SDL_KEYDOWN, SDLK_LCTRL), 0, 0, 0);
    EXPECT_FALSE(j.impulso); // no engine while paused
}

TEST(EventosTest, EscapeAndClosingTheWindowEndTheGame)
{
    Mapa m(2);
    Juego a, b;
    manejarEvento(a, m, tecla(SDL_KEYDOWN, SDLK_ESCAPE), 0, 0, 0);
    EXPECT_TRUE(a.salir);
    SDL_Event cerrar{};
    cerrar.type = SDL_QUIT;
    manejarEvento(b, m, cerrar, 0, 0, 0);
    EXPECT_TRUE(b.salir);
}

TEST(EventosTest, SpaceRestartsOnlyAfterAVerdict)
{
    // A restart builds new terrain, so this needs a map of full size. Where no restart happens, a
    // map of size 2 is enough. getGeneracion counts the rebuilds.
    Mapa m(largoMapa);
    Juego j;
    j.puntos = 640;
    j.combustible = 50;
    manejarEvento(j, m, tecla(SDL_KEYDOWN, SDLK_SPACE), 0, 0, 0);
    EXPECT_EQ(j.combustible, 50); // during play: nothing
    EXPECT_EQ(m.getGeneracion(), 0);

    j.gane = true;
    j.velocidadJuego = 8;
    j.textures = false;
    j.colorLuz = 3;
    manejarEvento(j, m, tecla(SDL_KEYDOWN, SDLK_SPACE), 0, 0, 0);
    EXPECT_FALSE(j.gane);
    // After a win the shown total, fuel points and earlier landings included, becomes the base for
    // the next round. The next step adds a full tank's 500 to it, giving 1140.
    EXPECT_EQ(j.puntosAcumulados, 640);
    EXPECT_EQ(j.combustible, 100);
    EXPECT_EQ(j.velocidadJuego, 2);
    EXPECT_TRUE(j.textures);
    EXPECT_EQ(j.colorLuz, 3); // the light is kept
    EXPECT_EQ(m.getGeneracion(), 1);
    pasoNave(j, 0);
    EXPECT_EQ(j.puntos, 500 + 640);

    // A loss takes the other path: the carried points are dropped, so the new round shows only the
    // 500 of its full tank.
    j.gameOver = true;
    manejarEvento(j, m, tecla(SDL_KEYDOWN, SDLK_SPACE), 0, 0, 0);
    EXPECT_FALSE(j.gameOver);
    EXPECT_EQ(j.puntosAcumulados, 0);
    EXPECT_TRUE(j.dibujarMensajePrimeraVez);
    pasoNave(j, 0);
    EXPECT_EQ(j.puntos, 500);
}

TEST(EventosTest, MouseClicksTheMenuOrOrbitsTheCamera)
{
    Mapa m(2);
    Juego j;
    j.menu = true;
    // The last three arguments are the buttons held at that moment and the pointer's place. The
    // handler takes the position from them, since the event itself leaves its coordinates at zero
    // here.
    manejarEvento(j, m, boton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT), SDL_BUTTON(SDL_BUTTON_LEFT), 300, 65);
    EXPECT_TRUE(j.clickMenu);
    EXPECT_EQ(j.punteroX, 300);
    EXPECT_EQ(j.punteroY, 65);

    Juego k; // the button already released when the event is read: no click
    k.menu = true;
    manejarEvento(k, m, boton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT), 0, 10, 20);
    EXPECT_FALSE(k.clickMenu);
    EXPECT_EQ(k.punteroX, 10);

    Juego r;
    manejarEvento(r, m, boton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT), SDL_BUTTON(SDL_BUTTON_RIGHT), 0, 0);
    EXPECT_TRUE(r.mouseRight);
    SDL_Event mov{};
    mov.type = SDL_MOUSEMOTION;
    // Dragging turns the camera by 0.5 per pixel across and 0.15 per pixel down, so 10 and -20
    // give 5 and -3. A pause ignores further motion but keeps the angle reached.
    mov.motion.xrel = 10;
    mov.motion.yrel = -20;
    manejarEvento(r, m, mov, 0, 0, 0);
    EXPECT_FLOAT_EQ(r.mouseXPos, 5);
    EXPECT_FLOAT_EQ(r.mouseYPos, -3);
    r.pausa = true;
    manejarEvento(r, m, mov, 0, 0, 0);
    EXPECT_FLOAT_EQ(r.mouseXPos, 5);
    manejarEvento(r, m, boton(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT), 0, 0, 0);
    EXPECT_FALSE(r.mouseRight);
}

// ---------------------------------------------------------------- menu

struct CasoClick {
    int x, y;
    int caja;
};

class MenuClickTest : public testing::TestWithParam<CasoClick> {};

TEST_P(MenuClickTest, BoxesAndTheirEdges)
{
    const CasoClick& c = GetParam();
    Juego j;
    // clickMenu marks a click not yet handled. aplicarClickMenu uses it up whether or not a box
    // was hit, so one click cannot be applied again in the next frame.
    j.clickMenu = true;
    j.punteroX = c.x;
    j.punteroY = c.y;
    EXPECT_EQ(aplicarClickMenu(j), c.caja);
    EXPECT_FALSE(j.clickMenu);
    // Exactly one setting may differ from its default, the one whose box was returned. With -1 all
    // of them must stay.
    EXPECT_EQ(j.wireframe, c.caja == 0);
    EXPECT_EQ(j.shadel, c.caja == 1);
    EXPECT_EQ(j.velocidadJuego, c.caja == 2 ? 4 : 2);
    EXPECT_EQ(j.textures, c.caja != 3);
    EXPECT_EQ(j.colorLuz, c.caja == 4 ? 1 : 0);
    EXPECT_EQ(j.ubicacionLuz, c.caja == 5 ? 1 : 0);
}

// Cases sit in pairs on both sides of an edge. The first box, for instance, takes x from 216 to
// 404 and y from 56 to 74, while 215, 405, 55 and 75 miss it. Boxes differ in width, so a new one
// needs its own edge cases.
INSTANTIATE_TEST_SUITE_P(
    Casos, MenuClickTest,
    testing::Values(CasoClick{215, 65, -1}, CasoClick{216, 65, 0}, CasoClick{404, 65, 0}, CasoClick{405, 65, -1},
                    CasoClick{300, 55, -1}, CasoClick{300, 56, 0}, CasoClick{300, 74, 0}, CasoClick{300, 75, -1},
                    CasoClick{524, 114, 1}, CasoClick{525, 100, -1}, CasoClick{300, 95, -1}, CasoClick{454, 149, 2},
                    CasoClick{455, 149, -1}, CasoClick{216, 126, 2}, CasoClick{404, 184, 3}, CasoClick{300, 160, -1},
                    CasoClick{220, 254, -1}, CasoClick{221, 254, 4}, CasoClick{439, 236, 4}, CasoClick{440, 240, -1},
                    CasoClick{221, 271, 5}, CasoClick{439, 289, 5}, CasoClick{300, 290, -1}, CasoClick{0, 0, -1}));

TEST(MenuTest, NoPendingClickChangesNothing)
{
    Juego j;
    j.punteroX = 300;
    j.punteroY = 65;
    EXPECT_EQ(aplicarClickMenu(j), -1);
    EXPECT_FALSE(j.wireframe);
}

TEST(MenuTest, SpeedLightColourAndPlaceCycle)
{
    Juego j;
    // Starts from 2, doubles up to 16 and then wraps to 1.
    const int velocidades[] = {4, 8, 16, 1, 2};
    for (int v : velocidades) {
        j.clickMenu = true;
        j.punteroX = 300;
        j.punteroY = 130;
        aplicarClickMenu(j);
        EXPECT_EQ(j.velocidadJuego, v);
    }
    // Five colours and four places wrap at different counts: after the fifth pair of clicks the
    // colour is back at 0 and the place is at 1.
    for (int k = 1; k <= 5; ++k) {
        j.clickMenu = true;
        j.punteroX = 300;
        j.punteroY = 240;
        aplicarClickMenu(j);
        EXPECT_EQ(j.colorLuz, k % 5);
        // The colour click has been used up, so the flag must be set again. punteroX still holds
        // 300, which lies inside this box too.
        j.clickMenu = true;
        j.punteroY = 280;
        aplicarClickMenu(j);
        EXPECT_EQ(j.ubicacionLuz, k % 4);
    }
}

TEST(MenuTest, LinesByState)
{
    Juego j;
    auto l = lineasMenu(j);
    // ASSERT stops here on a wrong size, because the lines below index the vector up to 7.
    ASSERT_EQ(l.size(), 8u);
    EXPECT_EQ(l[0].texto, "AJUSTES:");
    EXPECT_TRUE(l[0].titulo);
    EXPECT_FLOAT_EQ(l[0].y, 0.9f);
    EXPECT_EQ(l[1].texto, "Wireframe:         OFF");
    EXPECT_EQ(l[2].texto, "Modo de Sombreado:   Interpolado");
    EXPECT_EQ(l[3].texto, "Velocidad del Juego:    2x");
    EXPECT_EQ(l[4].texto, "Texturas:           ON");
    EXPECT_EQ(l[5].texto, "Luz del Sol:");
    EXPECT_EQ(l[6].texto, "- Color:              BLANCA");
    EXPECT_EQ(l[7].texto, "- Ubicacion:       NORTE");
    EXPECT_FLOAT_EQ(l[7].y, -0.2f);
    j.wireframe = j.shadel = true;
    j.textures = false;
    j.velocidadJuego = 16;
    j.colorLuz = 1;
    j.ubicacionLuz = 3;
    l = lineasMenu(j);
    EXPECT_EQ(l[1].texto, "Wireframe:         ON");
    EXPECT_EQ(l[2].texto, "Modo de Sombreado:   Facetado");
    EXPECT_EQ(l[3].texto, "Velocidad del Juego:    16x");
    EXPECT_EQ(l[4].texto, "Texturas:           OFF");
    EXPECT_EQ(l[6].texto, "- Color:               ROJA");
    EXPECT_EQ(l[7].texto, "- Ubicacion:       ESTE");
    const char* colores[] = {"BLANCA", "ROJA", "VERDE", "AZUL", "AMARILLA"};
    const char* lugares[] = {"NORTE", "OESTE", "SUR", "ESTE"};
    // Searches for the name only, since the padding before it differs between colours. The k % 4
    // keeps the place within its four names while the colour runs through five.
    for (int k = 0; k < 5; ++k) {
        j.colorLuz = k;
        j.ubicacionLuz = k % 4;
        l = lineasMenu(j);
        EXPECT_NE(l[6].texto.find(colores[k]), std::string::npos);
        EXPECT_NE(l[7].texto.find(lugares[k % 4]), std::string::npos);
    }
}

// ---------------------------------------------------------------- waiting

struct CasoEspera {
    const char* nombre;
    bool gameOver, gane, mostrado, menu, pausa;
    bool espera;
};

class EsperaTest : public testing::TestWithParam<CasoEspera> {};

TEST_P(EsperaTest, TheLoopSleepsWhereNothingMoves)
{
    const CasoEspera& c = GetParam();
    Juego j;
    j.gameOver = c.gameOver;
    j.gane = c.gane;
    // The flag means the verdict's message is still to be drawn, the opposite of mostrado.
    j.dibujarMensajePrimeraVez = !c.mostrado;
    j.menu = c.menu;
    j.pausa = c.pausa;
    EXPECT_EQ(esperando(j), c.espera);
}

// A verdict not yet drawn outranks both the menu and the pause: the loop must run one more frame
// to show it, or the player would wait in front of the old picture. Once drawn, the verdict itself
// lets the loop sleep.
INSTANTIATE_TEST_SUITE_P(
    Casos, EsperaTest,
    testing::Values(CasoEspera{"Playing", false, false, false, false, false, false},
                    CasoEspera{"LossStillToDraw", true, false, false, false, false, false},
                    CasoEspera{"LossShown", true, false, true, false, false, true},
                    CasoEspera{"WinStillToDraw", false, true, false, false, false, false},
                    CasoEspera{"WinShown", false, true, true, false, false, true},
                    CasoEspera{"Menu", false, false, false, true, false, true},
                    CasoEspera{"Paused", false, false, false, false, true, true},
                    CasoEspera{"PausedWithTheLossToDraw", true, false, false, false, true, false},
                    CasoEspera{"MenuWithTheWinToDraw", false, true, false, true, false, false}),
    [](const testing::TestParamInfo<CasoEspera>& i) { return std::string(i.param.nombre); });

TEST(EsperaTest, OnlyMouseMotionLeavesAWaitingScreenAsItIs)
{
    for (Uint8 tipo : {SDL_KEYDOWN, SDL_KEYUP, SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP, SDL_QUIT, SDL_VIDEOEXPOSE}) {
        SDL_Event e{};
        e.type = tipo;
        // The cast makes a failure print the number, as a Uint8 would be streamed as a character.
        EXPECT_TRUE(cambiaLaPantalla(e)) << int(tipo);
    }
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    EXPECT_FALSE(cambiaLaPantalla(e));
}

// ---------------------------------------------------------------- screens

TEST(PantallasTest, TextsAndTheWinBonus)
{
    auto go = textosGameOver();
    ASSERT_EQ(go.size(), 3u);
    EXPECT_EQ(go[0].texto, "GAME OVER");
    EXPECT_FLOAT_EQ(go[0].x, -0.3f);
    EXPECT_FLOAT_EQ(go[1].x, -0.71f);
    EXPECT_EQ(go[2].texto, "VOLVER A JUGAR");

    Juego j;
    j.puntos = 480;
    // Entering the win screen adds the bonus to puntos, 480 + 200, and returns the texts with the
    // new total, so it may run only once per win. pasoNave recomputes puntos from the fuel and the
    // carried points, so the bonus lasts only because the restart copies puntos into
    // puntosAcumulados.
    auto g = entrarPantallaGane(j);
    EXPECT_EQ(j.puntos, 680);
    ASSERT_EQ(g.size(), 5u);
    EXPECT_EQ(g[0].texto, "FELICITACIONES, GANASTE!!!");
    EXPECT_EQ(g[1].texto, "+ 200 PUNTOS POR ATERRIZAJE EXITOSO");
    EXPECT_EQ(g[2].texto, "HAS GANADO 680 PUNTOS");
    EXPECT_FLOAT_EQ(g[2].r, 0.2f);
    EXPECT_EQ(g[3].texto, "PRESIONE LA BARRA ESPACIADORA PARA");
    // Drawn again (after a video mode change) the bonus is not added twice.
    EXPECT_EQ(textosGane(j.puntos)[2].texto, "HAS GANADO 680 PUNTOS");
    EXPECT_EQ(j.puntos, 680);
}

TEST(PantallasTest, SunColourAndPlace)
{
    float c[4], p[4];
    colorSol(0, c);
    EXPECT_FLOAT_EQ(c[0], 0.7f);
    EXPECT_FLOAT_EQ(c[2], 0.7f);
    colorSol(4, c);
    EXPECT_FLOAT_EQ(c[1], 0.7f);
    EXPECT_FLOAT_EQ(c[2], 0.0f);
    // The indices follow the order of the menu's place names: 1 is OESTE at negative x, 2 is SUR
    // at positive z and 3 is ESTE at positive x. Reordering either list alone would make the menu
    // name the wrong side.
    posicionSol(1, p);
    EXPECT_FLOAT_EQ(p[0], -200);
    EXPECT_FLOAT_EQ(p[2], -50);
    posicionSol(3, p);
    EXPECT_FLOAT_EQ(p[0], 200);
    posicionSol(2, p);
    EXPECT_FLOAT_EQ(p[2], 200);
}

TEST(IniciarJuegoTest, EveryRoundFieldBackToItsStart)
{
    Mapa m(largoMapa);
    Juego j;
    // Fields are moved away from their starting values first, so a field the reset forgets shows
    // up below.
    j.menu = j.pausa = j.gameOver = j.wireframe = j.shadel = j.camaraFija = j.mouseRight = true;
    j.dibujarMensajePrimeraVez = false;
    j.mouseXPos = 40;
    j.combustible = 3;
    j.gravedad = -9;
    j.aceleracionG = -1;
    j.anguloGiroFonAde = 33;
    j.centro = Vector3D(5, 5, 5);
    j.tiempoMovNave = 77;
    j.puntos = 123;
    j.puntosAcumulados = 45;
    j.ubicacionLuz = 2;
    j.fullscreen = true; // the video mode stays as it is, and so does its flag
    iniciarJuego(j, m);
    EXPECT_TRUE(j.fullscreen);
    EXPECT_FALSE(j.menu || j.pausa || j.gameOver || j.wireframe || j.shadel || j.camaraFija || j.mouseRight);
    EXPECT_TRUE(j.dibujarMensajePrimeraVez);
    EXPECT_EQ(j.mouseXPos, 0);
    EXPECT_EQ(j.combustible, 100);
    EXPECT_EQ(j.gravedad, 0);
    EXPECT_EQ(j.aceleracionG, -0.003f);
    EXPECT_EQ(j.anguloGiroFonAde, 0);
    EXPECT_EQ(j.centro.getY(), -11);
    EXPECT_EQ(j.tiempoMovNave, 0);
    // The reset leaves the flame at 1, although a step with the engine off sets it to 0.
    EXPECT_EQ(j.largoFuego, 1);
    // Both totals survive the reset. Carrying the points after a win or clearing them after a loss
    // is therefore up to the code that handles the space bar, not to iniciarJuego.
    EXPECT_EQ(j.puntos, 123);
    EXPECT_EQ(j.puntosAcumulados, 45);
    EXPECT_EQ(j.ubicacionLuz, 2);
    // The saucer gets a new place under the same rule as at the start, with a squared distance of
    // at least 9 from the craft.
    EXPECT_GE(j.posicionEnemigo.getX() * j.posicionEnemigo.getX() + j.posicionEnemigo.getZ() * j.posicionEnemigo.getZ(), 9);
    EXPECT_EQ(m.getGeneracion(), 1);
}
