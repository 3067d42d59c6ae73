// The terrain drawn by its levels of detail against the full mesh, in the
// game's own window and GL state: the same views must give the same
// pictures. Needs an X display.
#include <gtest/gtest.h>

#include <GL/gl.h>
#include <GL/glu.h>
#include <SDL/SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "Escena.h"
#include "Imagen.h"
#include "TerrenoGL.h"

namespace {

const int kAncho = 640, kAlto = 480;

struct Vista {
    const char* nombre;
    bool superior; // the top view, else the chase view behind a landed craft
    bool lineas;
    bool niebla;
    float posH;
};

class Dibujo : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
        ASSERT_NE(SDL_SetVideoMode(kAncho, kAlto, 32, SDL_OPENGL), nullptr) << SDL_GetError();
        initGL();
        Pixeles p;
        std::string error;
        TerrenoImagen img;
        ASSERT_TRUE(leerImagen("ImageRes/terreno.png", 1, p, error) && terrenoDePixeles(p, img, error)) << error;
        terreno_ = new TerrenoGL;
        terreno_->construir(img);
        // The game's lights: the red corner spot and the craft's.
        const GLfloat rojo[] = {0.9f, 0.2f, 0.2f, 1}, blanco[] = {1, 1, 1, 1};
        glLightfv(GL_LIGHT1, GL_AMBIENT, rojo);
        glLightfv(GL_LIGHT1, GL_DIFFUSE, rojo);
        glLightfv(GL_LIGHT1, GL_SPECULAR, rojo);
        glLightf(GL_LIGHT1, GL_SPOT_CUTOFF, 30.0f);
        glLightf(GL_LIGHT1, GL_SPOT_EXPONENT, 20.0f);
        glLightf(GL_LIGHT1, GL_LINEAR_ATTENUATION, 0.1f);
        cargarLuzNave();
        // The craft's list leaves this material behind each frame.
        glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, blanco);
        cargarNiebla();
        cargarLuz();
    }
    // The window stays until the process ends: closing it unloads the GL
    // driver, and the leak check could no longer tell the driver's own
    // allocations from ours.
    static void TearDownTestSuite() {
        delete terreno_;
        terreno_ = nullptr;
    }

    // The view drawn one way or the other; returns its pixels, rows bottom up.
    static std::vector<unsigned char> dibujar(const Vista& v, bool completo) {
        const float nave[3] = {22.5f, 2.19f, -20.0f};
        glClearColor(v.niebla ? 0.8f : 0.0f, v.niebla ? 0.8f : 0.0f, v.niebla ? 0.8f : 0.0f, 1);
        if (v.niebla)
            glEnable(GL_FOG);
        else
            glDisable(GL_FOG);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glLoadIdentity();
        const float centro[3] = {v.superior ? 20.0f : nave[0], 0.0f, v.superior ? -20.0f : nave[2]};
        if (v.superior)
            gluLookAt(15, 28, -28, 20, 0, -20, 0, 1, 0);
        else
            gluLookAt(nave[0], nave[1], nave[2] + 7, nave[0], nave[1], nave[2], 0, 1, 0);
        glTranslatef(centro[0], 0, centro[2]);
        glRotatef(v.posH, 0, 1, 0);
        glTranslatef(-centro[0], 0, -centro[2]);
        const GLfloat pos3[] = {nave[0], nave[1], nave[2], 1}, dir3[] = {0, -1, 0};
        glLightfv(GL_LIGHT3, GL_POSITION, pos3);
        glLightfv(GL_LIGHT3, GL_SPOT_DIRECTION, dir3);
        const GLfloat pos1[] = {1, 30, -1, 1}, dir1[] = {1, -3, -1};
        glLightfv(GL_LIGHT1, GL_POSITION, pos1);
        glLightfv(GL_LIGHT1, GL_SPOT_DIRECTION, dir1);
        glPolygonMode(GL_FRONT_AND_BACK, v.lineas ? GL_LINE : GL_FILL);
        glEnable(GL_COLOR_MATERIAL);
        if (completo)
            terreno_->dibujarCompleto();
        else
            terreno_->dibujar(v.lineas, v.niebla, nave);
        glDisable(GL_COLOR_MATERIAL);
        glFinish();
        std::vector<unsigned char> px(static_cast<size_t>(kAncho) * kAlto * 3);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, kAncho, kAlto, GL_RGB, GL_UNSIGNED_BYTE, px.data());
        return px;
    }

    static TerrenoGL* terreno_;
};
TerrenoGL* Dibujo::terreno_ = nullptr;

// The largest difference of one channel at a pixel, or between the means
// of a square of pixels.
int diferencia(const std::vector<unsigned char>& a, const std::vector<unsigned char>& b, int x, int y, int lado) {
    int mayor = 0;
    for (int c = 0; c < 3; ++c) {
        int sa = 0, sb = 0;
        for (int dy = 0; dy < lado; ++dy)
            for (int dx = 0; dx < lado; ++dx) {
                const size_t i = (static_cast<size_t>(y + dy) * kAncho + x + dx) * 3 + c;
                sa += a[i];
                sb += b[i];
            }
        mayor = std::max(mayor, std::abs(sa - sb) / (lado * lado));
    }
    return mayor;
}

void guardar(const std::string& nombre, const std::vector<unsigned char>& px) {
    std::FILE* f = std::fopen((::testing::TempDir() + nombre).c_str(), "wb");
    if (!f)
        return;
    std::fprintf(f, "P6\n%d %d\n255\n", kAncho, kAlto);
    for (int y = kAlto - 1; y >= 0; --y)
        std::fwrite(&px[static_cast<size_t>(y) * kAncho * 3], 1, kAncho * 3, f);
    std::fclose(f);
}

TEST_F(Dibujo, LosNivelesDeDetalleDanLaMismaImagen) {
    // What the levels of detail allow: a shape moved by up to 2 pixels
    // (4 in the corners of the view), light taken every 6 pixels, and in
    // line mode a grid finer than 1.5 pixels drawn as the surface it reads
    // as, and edges along a grid line joined into one of at most 6 pixels
    // (12 in the corners) that keeps within 2 pixels (4) of them and takes
    // the colour of its first cell. Far away the full mesh puts several cells in one pixel and shows
    // one of them, so its pixels scatter round the mean the coarse levels
    // draw: pixels are compared as 8 x 8 squares, and one by one only for
    // gross errors (a hole, a missing block, a wrong light).
    const Vista vistas[] = {
        {"aterrizaje-lineas", false, true, false, 0.0f},   {"aterrizaje-relleno", false, false, false, 0.0f},
        {"aterrizaje-girada", false, true, false, 100.0f}, {"aterrizaje-niebla", false, true, true, 0.0f},
        {"superior-lineas", true, true, false, 0.0f},      {"superior-relleno", true, false, false, 0.0f},
        {"superior-girada", true, false, false, 230.0f},
    };
    for (const Vista& v : vistas) {
        const std::vector<unsigned char> completo = dibujar(v, true);
        const std::vector<unsigned char> rapido = dibujar(v, false);
        guardar(std::string("patrulla_") + v.nombre + "_completo.ppm", completo);
        guardar(std::string("patrulla_") + v.nombre + "_rapido.ppm", rapido);
        int cuadros = 0, cuadrosDistintos = 0, pixelesMuyDistintos = 0, pixelesDistintos = 0, dibujados = 0;
        for (int y = 0; y < kAlto; y += 8)
            for (int x = 0; x < kAncho; x += 8) {
                ++cuadros;
                cuadrosDistintos += diferencia(completo, rapido, x, y, 8) > 4;
            }
        for (int y = 0; y < kAlto; ++y)
            for (int x = 0; x < kAncho; ++x) {
                const int d = diferencia(completo, rapido, x, y, 1);
                pixelesMuyDistintos += d > 48;
                pixelesDistintos += d > 8;
                // Ground: away from the clear colour (black, or the fog's grey).
                const size_t i = (static_cast<size_t>(y) * kAncho + x) * 3;
                const int fondo = v.niebla ? 204 : 0;
                dibujados += std::abs(completo[i] - fondo) + std::abs(completo[i + 2] - fondo) > 8;
            }
        const int pixeles = kAncho * kAlto;
        std::printf("%-20s %4d of %d squares differ, %5d pixels by over 8, %5d by over 48\n", v.nombre,
                    cuadrosDistintos, cuadros, pixelesDistintos, pixelesMuyDistintos);
        // The view shows ground at all (so the comparison means something).
        EXPECT_GT(dibujados, pixeles / 10) << v.nombre;
        EXPECT_LT(cuadrosDistintos * 100, cuadros) << v.nombre << ": " << cuadrosDistintos << " of " << cuadros
                                                   << " squares differ";
        EXPECT_LT(pixelesMuyDistintos * 200, pixeles) << v.nombre << ": " << pixelesMuyDistintos << " pixels";
        // And the fast path did take short cuts: coarse blocks, and in line
        // mode joined edges (a quarter fewer at least in the chase view).
        int gruesos = 0;
        size_t sinUnir = 0;
        const std::vector<std::int8_t>& niveles = terreno_->ultimosNiveles();
        for (size_t bi = 0; bi < niveles.size(); ++bi) {
            gruesos += niveles[bi] > 0;
            if (niveles[bi] == kLineas)
                sinUnir += terreno_->lod().niveles[0].aristas[bi][0].cuantos / 2;
        }
        EXPECT_GT(gruesos, 0) << v.nombre;
        std::printf("%-20s %zu edges drawn of %zu\n", v.nombre, terreno_->ultimasAristas(), sinUnir);
        if (v.lineas && !v.superior) {
            EXPECT_LT(terreno_->ultimasAristas() * 4, sinUnir * 3) << v.nombre;
        }
    }
}

TEST_F(Dibujo, LasAristasEnPartesDanLaMismaImagen) {
    // The lines sent in parts, each with a glFlush, draw in the same order
    // as from one draw: the same picture to the last bit, whether every
    // block goes on its own, in the parts the game uses, or all at once.
    const Vista vistas[] = {{"aterrizaje-lineas", false, true, false, 0.0f},
                            {"aterrizaje-niebla", false, true, true, 0.0f}};
    for (const Vista& v : vistas) {
        terreno_->enviarCada(static_cast<size_t>(1) << 30);
        const std::vector<unsigned char> entera = dibujar(v, false);
        terreno_->enviarCada(kAristasPorEnvio);
        const std::vector<unsigned char> partes = dibujar(v, false);
        // The view is heavy enough to go in several parts.
        EXPECT_GT(terreno_->ultimasAristas(), 2 * kAristasPorEnvio) << v.nombre;
        terreno_->enviarCada(0);
        const std::vector<unsigned char> bloques = dibujar(v, false);
        terreno_->enviarCada(kAristasPorEnvio);
        EXPECT_TRUE(entera == partes) << v.nombre;
        EXPECT_TRUE(entera == bloques) << v.nombre;
    }
}

TEST_F(Dibujo, LosMipmapsSonLosDeGlu) {
    // Square powers of two get their levels from the game's own halving:
    // every level as gluBuild2DMipmaps makes it, in RGB and RGBA.
    for (int canales : {3, 4}) {
        Pixeles p;
        p.ancho = p.alto = 32;
        p.canales = canales;
        unsigned semilla = 7;
        for (int i = 0; i < 32 * 32 * canales; ++i) {
            semilla = semilla * 1103515245u + 12345u;
            p.datos.push_back(static_cast<unsigned char>(semilla >> 16));
        }
        GLuint ids[2];
        glGenTextures(2, ids);
        glBindTexture(GL_TEXTURE_2D, ids[0]);
        construirMipmaps(p);
        glBindTexture(GL_TEXTURE_2D, ids[1]);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        gluBuild2DMipmaps(GL_TEXTURE_2D, canales, 32, 32, canales == 4 ? GL_RGBA : GL_RGB, GL_UNSIGNED_BYTE,
                          p.datos.data());
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        for (int nivel = 0, lado = 32; lado >= 1; ++nivel, lado /= 2) {
            std::vector<unsigned char> nuestro(static_cast<size_t>(lado) * lado * 4, 1), suyo(nuestro.size(), 2);
            glBindTexture(GL_TEXTURE_2D, ids[0]);
            glGetTexImage(GL_TEXTURE_2D, nivel, GL_RGBA, GL_UNSIGNED_BYTE, nuestro.data());
            glBindTexture(GL_TEXTURE_2D, ids[1]);
            glGetTexImage(GL_TEXTURE_2D, nivel, GL_RGBA, GL_UNSIGNED_BYTE, suyo.data());
            ASSERT_EQ(nuestro, suyo) << canales << " channels, level " << nivel;
        }
        glDeleteTextures(2, ids);
    }
}

} // namespace
