// The generated assets in the run folder, and what the game relies on in
// them: formats and sizes, the flat pad, the models' samples, and whole
// falls onto the pad at fast and slow frame rates.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "Imagen.h"
#include "Modelo.h"
#include "Movimiento.h"
#include "Reglas.h"

namespace {

// Bit depth and colour type from a PNG header.
struct CabeceraPNG {
    int ancho = 0, alto = 0, bits = 0, tipo = -1;
};
CabeceraPNG cabecera(const std::string& ruta) {
    std::ifstream f(ruta, std::ios::binary);
    unsigned char b[26] = {};
    f.read(reinterpret_cast<char*>(b), sizeof b);
    CabeceraPNG c;
    c.ancho = b[16] << 24 | b[17] << 16 | b[18] << 8 | b[19];
    c.alto = b[20] << 24 | b[21] << 16 | b[22] << 8 | b[23];
    c.bits = b[24];
    c.tipo = b[25];
    return c;
}

TEST(Recursos, FormatosYTamanos) {
    struct Caso {
        std::string archivo;
        int ancho, alto, tipo; // PNG colour type: 0 grey, 2 RGB
    };
    std::vector<Caso> casos = {{"terreno.png", 800, 800, 0}, {"luna.png", 2048, 2048, 2}, {"txt_37.png", 480, 360, 2}};
    for (int i = 0; i < 5; ++i)
        casos.push_back({"skybox" + std::to_string(i) + ".png", 512, 512, 2});
    for (int i = 0; i < 37; ++i)
        casos.push_back({"txt_" + std::to_string(i) + ".png", 48, 64, 2});
    for (const Caso& c : casos) {
        const CabeceraPNG h = cabecera("ImageRes/" + c.archivo);
        EXPECT_EQ(h.ancho, c.ancho) << c.archivo;
        EXPECT_EQ(h.alto, c.alto) << c.archivo;
        EXPECT_EQ(h.bits, 8) << c.archivo;
        EXPECT_EQ(h.tipo, c.tipo) << c.archivo;
    }
}

class Terreno : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        Pixeles p;
        std::string error;
        ASSERT_TRUE(leerImagen("ImageRes/terreno.png", 1, p, error)) << error;
        ASSERT_TRUE(terrenoDePixeles(p, img_, error)) << error;
        llenarPosiciones(img_, pos_);
    }
    static TerrenoImagen img_;
    static Posiciones pos_;
};
TerrenoImagen Terreno::img_;
Posiciones Terreno::pos_;

TEST_F(Terreno, LaPistaEsPlanaConUnByteSoloSuyo) {
    const std::uint8_t pista = img_.byte(450, 400);
    for (int c = 0; c < 800; ++c)
        for (int r = 0; r < 800; ++r) {
            const bool enPista = c >= 420 && c <= 480 && r >= 370 && r <= 430;
            if (enPista)
                ASSERT_EQ(img_.byte(c, r), pista) << c << ", " << r;
            else
                ASSERT_NE(img_.byte(c, r), pista) << c << ", " << r;
        }
    EXPECT_NEAR(alturaByte(pista), 1.4f, 1e-5f);
}

TEST_F(Terreno, RelieveModerado) {
    const auto [lo, hi] = std::minmax_element(img_.bytes.begin(), img_.bytes.end());
    // Heights from about 0 to 4: well under the enemy's 14..22 and the
    // meteor's 60.
    EXPECT_GE(alturaByte(*lo), -1.6f);
    EXPECT_LE(alturaByte(*hi), 4.5f);
    EXPECT_GT(*hi - *lo, 40); // not flat
}

class Modelos : public Terreno {
protected:
    static void SetUpTestSuite() {
        Terreno::SetUpTestSuite();
        nave_ = leerModelo("nave.3ds", true);
        meteoro_ = leerModelo("meteoroSimple.3ds", false);
    }
    static ModeloDatos nave_, meteoro_;
};
ModeloDatos Modelos::nave_, Modelos::meteoro_;

void limites(const ModeloDatos& d, Vertex& lo, Vertex& hi) {
    lo = {1e9f, 1e9f, 1e9f};
    hi = {-1e9f, -1e9f, -1e9f};
    for (const TrianguloModelo& t : d.triangulos)
        for (const Vertex& v : t.v) {
            lo = {std::min(lo.x, v.x), std::min(lo.y, v.y), std::min(lo.z, v.z)};
            hi = {std::max(hi.x, v.x), std::max(hi.y, v.y), std::max(hi.z, v.z)};
        }
}

TEST_F(Modelos, LaNaveApoyaSusPiesMasBajos) {
    ASSERT_TRUE(nave_.ok) << nave_.error;
    Vertex lo, hi;
    limites(nave_, lo, hi);
    EXPECT_GE(hi.x - lo.x, 100.0f);
    EXPECT_LE(hi.x - lo.x, 200.0f);
    EXPECT_GE(hi.y - lo.y, 100.0f);
    EXPECT_LE(hi.y - lo.y, 200.0f);
    // +Z up: the feet are the lowest model z, 0.75 world units under the
    // origin once scaled.
    EXPECT_NEAR(lo.z, -75.0f, 0.5f);
    ASSERT_GE(nave_.muestras.size(), 4u);
    float zMin = 1e9f;
    for (const Vertex& v : nave_.muestras) {
        EXPECT_LE(v.y, -20.0f);
        zMin = std::min(zMin, v.z);
    }
    EXPECT_NEAR(zMin, lo.z, 0.5f) << "the lowest faces are sampled";
    // Coloured by the materials' ambient colours.
    for (const TrianguloModelo& t : nave_.triangulos)
        ASSERT_GT(t.color[0] + t.color[1] + t.color[2], 0.5f);
}

TEST_F(Modelos, ElMeteoro) {
    ASSERT_TRUE(meteoro_.ok) << meteoro_.error;
    Vertex lo, hi;
    limites(meteoro_, lo, hi);
    const float radio = (hi.y - lo.y) / 2;
    EXPECT_GE(radio, 10.0f);
    EXPECT_LE(radio, 20.0f);
    ASSERT_GE(meteoro_.muestras.size(), 10u);
    for (const Vertex& v : meteoro_.muestras)
        EXPECT_LE(v.y, -1.0f);
}

// A craft left alone from the start, frames of t scaled milliseconds:
// returns the game time at touchdown (or -1) and leaves the craft there.
float caidaLibre(const std::vector<Vertex>& muestras, const Posiciones& suelo, float t, posObjeto& pos) {
    pos = kInicioNave;
    float vx = 0, vz = 0, up = 0, down = 0;
    bool first = true, alt0 = false;
    Vertex choque;
    for (float tiempo = 0; tiempo < 60000.0f; tiempo += t) {
        calcularPosiciones(0, 0, 30, t, 0, 0, muestras, suelo, true, first, vx, up, down, vz, pos, alt0, choque);
        if (alt0)
            return tiempo;
    }
    return -1.0f;
}

TEST_F(Modelos, SinTocarNadaLaNaveCaeSobreLaPistaYGana) {
    ASSERT_TRUE(nave_.ok);
    // 60 frames a second, 2 a second, and a slow frame at 6 times the speed.
    for (float t : {16.0f, 500.0f, 2400.0f}) {
        posObjeto pos;
        const float tiempo = caidaLibre(nave_.muestras, pos_, t, pos);
        ASSERT_GE(tiempo, 0.0f) << "frames of " << t << " ms never touch down";
        EXPECT_NEAR(tiempo, 5500.0f, 700.0f + t) << t;
        EXPECT_TRUE(ganaste(0, 0, pos)) << t;
        // Resting on its feet: the origin 0.75 above the pad (1.4), give or
        // take one short step.
        EXPECT_NEAR(pos.posY, 1.4f + 0.75f, 0.2f) << t;
    }
}

TEST_F(Modelos, LaNaveEnemigaVuelaSobreElRelieve) {
    // Ten minutes of patrol from the start values never touch the ground:
    // it sinks below 17 before its engine catches it, but stays clear of
    // the highest hill with its feet.
    const float cima = alturaByte(*std::max_element(img_.bytes.begin(), img_.bytes.end()));
    Enemigo e;
    Vertex choque;
    unsigned semilla = 1;
    Azar azar = [&] {
        semilla = semilla * 1103515245u + 12345u;
        return static_cast<int>((semilla >> 16) & 0x7FFF);
    };
    float yMin = 1e9f, yMax = -1e9f;
    for (std::uint32_t now = 40; now < 600000; now += 40) {
        pasoEnemigo(e, now, 1.0f, azar, nave_.muestras, pos_, choque);
        ASSERT_FALSE(e.contacto) << "at " << now;
        if (now > 5000) {
            yMin = std::min(yMin, e.pos.posY);
            yMax = std::max(yMax, e.pos.posY);
        }
    }
    EXPECT_GT(yMin, cima + 0.75f);
    EXPECT_LT(yMax, 30.0f);
}

} // namespace
