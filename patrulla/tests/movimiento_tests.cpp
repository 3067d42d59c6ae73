// The motion rule, the model matrix and the ground test.
#include <gtest/gtest.h>

#include <vector>

#include "Movimiento.h"
#include "apoyo.h"

namespace {

// One object's state for calcularPosiciones.
struct Objeto {
    posObjeto pos{20.0f, 20.0f, -20.0f};
    float vel_x = 0, vel_up = 0, vel_down = 0, vel_z = 0;
    bool first = true, alt0 = false;
    Vertex choque;

    void paso(float angleX, float angleZ, float t, float up, float down, const std::vector<Vertex>& v,
              const Posiciones& suelo, bool esNave = true, float ac = 30.0f) {
        calcularPosiciones(angleX, angleZ, ac, t, up, down, v, suelo, esNave, first, vel_x, vel_up, vel_down, vel_z,
                           pos, alt0, choque);
    }
};

const Posiciones& sueloCero() {
    static const Posiciones p = posicionesPlanas(48);
    return p;
}

// A craft sample 60 model units below its origin as drawn (model z -60),
// on the side the samples are taken from (model y -30).
const std::vector<Vertex> kPie{{0.0f, -30.0f, -60.0f}};

TEST(Motor, AceleracionesEnUnSegundoEnElAire) {
    struct Caso {
        const char* nombre;
        float angleX, angleZ, up, down;
        float vx, vz, y;
    };
    const float g = 9.8f * 1000.0f / 6000000.0f; // gravity's share of one second
    const Caso casos[] = {
        {"caida libre", 0, 0, 0, 0, 0, 0, 20.0f - g * 1000},
        {"motor principal recto", 0, 0, 1, 0, 0, 0, 20.0f + (0.005f - g) * 1000},
        {"principal con angleZ 90 empuja hacia -x", 0, 90, 1, 0, -0.005f, 0, 20.0f - g * 1000},
        {"principal con angleX 90 empuja hacia +z", 90, 0, 1, 0, 0, 0.005f, 20.0f - g * 1000},
        {"motor inverso empuja hacia abajo", 0, 0, 0, 1, 0, 0, 20.0f - (0.005f + g) * 1000},
        {"inverso con angleZ 90 empuja hacia +x", 0, 90, 0, 1, 0.005f, 0, 20.0f - g * 1000},
        {"los dos: solo la gravedad, horizontal del inverso", 0, 90, 1, 1, 0.005f, 0, 20.0f - g * 1000},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        Objeto o;
        o.paso(c.angleX, c.angleZ, 1000.0f, c.up, c.down, {}, sueloCero());
        EXPECT_FALSE(o.alt0);
        EXPECT_NEAR(o.vel_x, c.vx, 1e-7f);
        EXPECT_NEAR(o.vel_z, c.vz, 1e-7f);
        EXPECT_NEAR(o.pos.posY, c.y, 2e-4f);
        EXPECT_NEAR(o.pos.posX, 20.0f + c.vx * 1000, 2e-4f);
        EXPECT_NEAR(o.pos.posZ, -20.0f + c.vz * 1000, 2e-4f);
        EXPECT_TRUE(o.first);
    }
}

TEST(Motor, EscalaDeTiempo) {
    // 30 * 600 / 6,000,000 = 0.003 units per scaled millisecond.
    Objeto o;
    o.paso(0, 0, 600.0f, 1, 0, {}, sueloCero());
    EXPECT_FLOAT_EQ(o.vel_up, 0.003f);
    EXPECT_FLOAT_EQ(o.vel_down, -9.8f * 600.0f / 6000000.0f);
}

TEST(Suelo, ElPrimerContactoAnulaLaVelocidadVertical) {
    Objeto o;
    // The foot is 0.6 below the origin: at y 0.5 it is under ground 0.
    o.pos.posY = 0.5f;
    o.vel_up = 0.002f;
    o.vel_down = -0.009f;
    o.vel_x = 0.001f;
    o.paso(0, 0, 16.0f, 0, 0, kPie, sueloCero());
    EXPECT_TRUE(o.alt0);
    EXPECT_FALSE(o.first);
    EXPECT_EQ(o.vel_up, 0.0f);
    EXPECT_EQ(o.vel_down, 0.0f);
    EXPECT_EQ(o.vel_x, 0.0f);
    EXPECT_FLOAT_EQ(o.pos.posY, 0.5f);

    // Later ground frames: only the main engine's upward part lifts it.
    o.paso(0, 0, 1000.0f, 1, 0, kPie, sueloCero());
    EXPECT_TRUE(o.alt0);
    EXPECT_FLOAT_EQ(o.vel_up, 0.005f);
    EXPECT_EQ(o.vel_down, 0.0f);
}

TEST(Suelo, UnPasoBajoElSueloQuedaTSobre30EncimaSinMuestras) {
    Objeto o;
    o.pos.posY = 0.7f;
    o.vel_down = -0.1f;
    o.paso(0, 0, 15.0f, 0, 0, {}, sueloCero());
    EXPECT_FALSE(o.alt0);
    EXPECT_FLOAT_EQ(o.pos.posY, 0.5f);
}

TEST(Suelo, LaMuestraMasBajaQuedaApoyadaSeaCualSeaElCuadro) {
    // The foot is 0.6 under the origin. Whatever the frame's length, a
    // step down ends with the foot just under the ground (origin at
    // 0.6 - kHundimiento) and the next step sees the contact. Put back
    // t / 30 above the ground, a 300 ms frame would leave the foot 9.4 up
    // and the craft would float for ever; a 100 ms fall step would bury it
    // to its origin.
    struct Caso {
        float y, vel_down, t;
    };
    const Caso casos[] = {
        {0.7f, -0.1f, 15.0f},   // put back 0.5 up: foot 0.1 under, raised
        {0.7f, -0.1f, 300.0f},  // put back 10 up: foot floating, lowered
        {1.2f, -0.009f, 100.0f}, // a fall step of 0.9 with the origin above ground
        {0.62f, -0.01f, 16.0f},  // a 60 fps step 0.14 past the ground
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.t);
        Objeto o;
        o.pos.posY = c.y;
        o.vel_down = c.vel_down;
        o.paso(0, 0, c.t, 0, 0, kPie, sueloCero());
        EXPECT_FALSE(o.alt0);
        EXPECT_NEAR(o.pos.posY, 0.6f - kHundimiento, 1e-5f);
        o.paso(0, 0, c.t, 0, 0, kPie, sueloCero());
        EXPECT_TRUE(o.alt0);
        EXPECT_NEAR(o.pos.posY, 0.6f - kHundimiento, 1e-5f);
    }
}

TEST(Suelo, EnElAireNadaCambia) {
    // A step that keeps the foot over the ground is the plain fall.
    Objeto o;
    o.pos.posY = 3.0f;
    o.vel_down = -0.001f;
    o.paso(0, 0, 100.0f, 0, 0, kPie, sueloCero());
    EXPECT_NEAR(o.pos.posY, 3.0f + o.vel_down * 100.0f, 1e-6f);
}

TEST(Limites, LaZonaDeVueloDetieneCadaComponente) {
    struct Caso {
        float x, z, vx, vz;
        float ex, ez, evx, evz;
    };
    const Caso casos[] = {
        {2.0f, -20.0f, -0.001f, 0, 1.5f, -20.0f, 0, 0},
        {38.0f, -20.0f, 0.001f, 0, 38.5f, -20.0f, 0, 0},
        {20.0f, -2.0f, 0, 0.001f, 20.0f, -1.5f, 0, 0},
        {20.0f, -38.0f, 0, -0.001f, 20.0f, -38.5f, 0, 0},
        {1.6f, -20.0f, -0.0001f, 0, 1.5f, -20.0f, -0.0001f, 0}, // exactly 1.5 is inside
    };
    for (const Caso& c : casos) {
        Objeto o;
        o.pos = {c.x, 20.0f, c.z};
        o.vel_x = c.vx;
        o.vel_z = c.vz;
        o.paso(0, 0, 1000.0f, 0, 0, {}, sueloCero());
        EXPECT_NEAR(o.pos.posX, c.ex, 1e-5f);
        EXPECT_NEAR(o.pos.posZ, c.ez, 1e-5f);
        EXPECT_FLOAT_EQ(o.vel_x, c.evx);
        EXPECT_FLOAT_EQ(o.vel_z, c.evz);
    }
}

TEST(Matriz, NaveEscala001YGira180SobreY1Z1) {
    // Model (x, y, z) goes to world offset 0.01 * (-x, z, y).
    const Matriz m = matrizModelo(22.0f, 5.0f, -20.0f, 0, 0, true);
    const Vertex p = transformar(m, {10.0f, -30.0f, -60.0f});
    EXPECT_NEAR(p.x, 21.9f, 1e-5f);
    EXPECT_NEAR(p.y, 4.4f, 1e-5f);
    EXPECT_NEAR(p.z, -20.3f, 1e-5f);
}

TEST(Matriz, LosAngulosGiranXDespuesDeZ) {
    // angleX 90 turns the offset (y, z) to (-z, y).
    const Vertex px = transformar(matrizModelo(0, 0, 0, 90, 0, true), {10.0f, -30.0f, -60.0f});
    EXPECT_NEAR(px.x, -0.1f, 1e-5f);
    EXPECT_NEAR(px.y, 0.3f, 1e-5f);
    EXPECT_NEAR(px.z, -0.6f, 1e-5f);
    // angleZ 90 turns (x, y) to (-y, x).
    const Vertex pz = transformar(matrizModelo(0, 0, 0, 0, 90, true), {10.0f, -30.0f, -60.0f});
    EXPECT_NEAR(pz.x, 0.6f, 1e-5f);
    EXPECT_NEAR(pz.y, -0.1f, 1e-5f);
    EXPECT_NEAR(pz.z, -0.3f, 1e-5f);
    // Both: z first, then x.
    const Vertex pxz = transformar(matrizModelo(0, 0, 0, 90, 90, true), {10.0f, -30.0f, -60.0f});
    EXPECT_NEAR(pxz.x, 0.6f, 1e-5f);
    EXPECT_NEAR(pxz.y, 0.3f, 1e-5f);
    EXPECT_NEAR(pxz.z, -0.1f, 1e-5f);
}

TEST(Matriz, MeteoroEscala01) {
    const Vertex p = transformar(matrizModelo(20, 10, -20, 0, 0, false), {0.0f, -15.0f, 2.0f});
    EXPECT_NEAR(p.x, 20.0f, 1e-5f);
    EXPECT_NEAR(p.y, 8.5f, 1e-5f);
    EXPECT_NEAR(p.z, -19.8f, 1e-5f);
}

// A terrain whose height grows with the column: column c at c / 100.
Posiciones sueloEnRampa() {
    Posiciones p;
    for (int c = 0; c < kLadoTerreno; ++c)
        for (int r = 0; r < kLadoTerreno; ++r)
            p.at(c, r) = c / 100.0f;
    return p;
}

TEST(PruebaSuelo, LaNaveSeDetieneEnSuPrimeraMuestraBajoElSuelo) {
    const Posiciones suelo = sueloEnRampa();
    // Model x -100 and +100 land at world x 21 and 19 (columns 420, 380).
    const std::vector<Vertex> muestras{{-100.0f, -30.0f, -60.0f}, {100.0f, -30.0f, -60.0f}};
    float posMin = -99.0f;
    Vertex choque{7, 7, 7};
    // Origin at 4.5: samples at 3.9, ground 4.2 and 3.8: the first is below.
    EXPECT_TRUE(applyTransformations(muestras, 20.0f, 4.5f, -20.0f, 0, 0, suelo, posMin, true, choque));
    EXPECT_FLOAT_EQ(posMin, 4.2f);
    EXPECT_EQ(choque.x, 7.0f); // a craft does not mark a strike

    // None below: posMin is the ground under the last sample.
    EXPECT_FALSE(applyTransformations(muestras, 20.0f, 9.0f, -20.0f, 0, 0, suelo, posMin, true, choque));
    EXPECT_FLOAT_EQ(posMin, 3.8f);
}

TEST(PruebaSuelo, ElMeteoroMarcaSuUltimaMuestraBajoElSuelo) {
    const Posiciones suelo = posicionesPlanas(48);
    const std::vector<Vertex> muestras{{-10.0f, -12.0f, 0.0f}, {10.0f, -12.0f, 0.0f}, {0.0f, 5.0f, 0.0f}};
    float posMin = 0;
    Vertex choque;
    EXPECT_TRUE(applyTransformations(muestras, 20.0f, 1.0f, -20.0f, 0, 0, suelo, posMin, false, choque));
    EXPECT_NEAR(choque.x, 21.0f, 1e-5f);
    EXPECT_NEAR(choque.z, -20.0f, 1e-5f);
    EXPECT_NEAR(giveMeMinHigh({0.0f, 5.0f, 0.0f}, matrizModelo(20, 1, -20, 0, 0, false), suelo, posMin, false,
                              choque),
                1.5f, 1e-5f);
}

TEST(PruebaSuelo, SinMuestrasElSueloEsElDelOrigen) {
    const Posiciones suelo = sueloEnRampa();
    float posMin = -99.0f;
    Vertex choque;
    EXPECT_FALSE(applyTransformations({}, 20.0f, 9.0f, -20.0f, 0, 0, suelo, posMin, true, choque));
    EXPECT_FLOAT_EQ(posMin, 4.0f);
}

TEST(PruebaSuelo, UnaMuestraFueraDelTerrenoLeeElBorde) {
    Posiciones suelo = posicionesPlanas(48);
    suelo.at(799, 0) = 2.5f;
    float posMin = 0;
    Vertex choque;
    // Model x -2000 lands at world x 58, past the last column, and at
    // z 0.2, before the first row.
    applyTransformations({{-2000.0f, -30.0f, -60.0f}}, 38.0f, 9.0f, 0.5f, 0, 0, suelo, posMin, true, choque);
    EXPECT_FLOAT_EQ(posMin, 2.5f);
}

TEST(Signos, AbsolutoYSigno) {
    EXPECT_EQ(absoluto(-2.5f), 2.5f);
    EXPECT_EQ(absoluto(2.5f), 2.5f);
    EXPECT_EQ(signo(-0.1f), -1.0f);
    EXPECT_EQ(signo(0.0f), 1.0f);
    EXPECT_EQ(signo(3.0f), 1.0f);
}

} // namespace
