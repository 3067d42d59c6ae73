// Views of the game's own assets drawn in a window of the X display, read
// back and compared pixel by pixel: the exhaust drawn in one batch against
// particle by particle, and a crater seen from above under the game's
// lights.
//
// With PROPULSORES_VIEW_FRAMES=n in the environment each exhaust view is
// also drawn n times each way and the milliseconds per frame are printed.
#include "Camera.h"
#include "LuzMovil.h"
#include "Nave.h"
#include "Skybox.h"
#include "Terrain.h"
#include "TextureManagerGL.h"

#include <SDL/SDL.h>
#include <GL/gl.h>
#include <GL/glu.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr int kAncho = 800, kAlto = 600;

// The window and the game's fixed GL state, once for all the tests. SDL
// stays up until the program ends: closing it unloads the GL driver, and
// the leak check could then no longer tell the driver's allocations (which
// it is told to pass over) from ours.
class Ventana : public testing::Environment {
public:
    void SetUp() override
    {
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        ASSERT_NE(SDL_SetVideoMode(kAncho, kAlto, 32, SDL_OPENGL), nullptr) << SDL_GetError();
        instalarTexturasGL();
        glViewport(0, 0, kAncho, kAlto);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        gluPerspective(45.0, static_cast<double>(kAncho) / kAlto, 0.1, 500.0);
        glMatrixMode(GL_MODELVIEW);
        ASSERT_TRUE(TextureManager::Inst().LoadTexture("textures/particle.bmp", 123, kFormatoBGR, kInternoRGB, 0, 0,
                                                       false));
    }
    void TearDown() override { soltarTexturasGL(); }
};
const testing::Environment* const kVentana = testing::AddGlobalTestEnvironment(new Ventana);

struct Imagen {
    std::vector<unsigned char> rgb;
};

Imagen leer()
{
    Imagen img;
    img.rgb.resize(static_cast<std::size_t>(kAncho) * kAlto * 3);
    glFinish();
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, kAncho, kAlto, GL_RGB, GL_UNSIGNED_BYTE, img.rgb.data());
    return img;
}

// A binary PPM beside the test's temporary files, top row first.
void guardar(const Imagen& img, const std::string& nombre)
{
    const std::string ruta = testing::TempDir() + "propulsores_" + nombre + ".ppm";
    std::FILE* f = std::fopen(ruta.c_str(), "wb");
    if (!f)
        return;
    std::fprintf(f, "P6\n%d %d\n255\n", kAncho, kAlto);
    for (int y = kAlto - 1; y >= 0; --y)
        std::fwrite(&img.rgb[static_cast<std::size_t>(y) * kAncho * 3], 1, static_cast<std::size_t>(kAncho) * 3, f);
    std::fclose(f);
}

struct Diferencia {
    double mas3 = 0, mas8 = 0; // shares of pixels with a channel differing by more
    int mayor = 0;
    double media = 0; // mean absolute difference per channel
};

// Over the rectangle x0 <= x < x1, y0 <= y < y1 (window pixels, y up).
Diferencia comparar(const Imagen& a, const Imagen& b, int x0 = 0, int y0 = 0, int x1 = kAncho, int y1 = kAlto)
{
    Diferencia d;
    long pixeles = 0, suma = 0;
    for (int y = std::max(y0, 0); y < std::min(y1, kAlto); ++y)
        for (int x = std::max(x0, 0); x < std::min(x1, kAncho); ++x) {
            int mayor = 0;
            for (int c = 0; c < 3; ++c) {
                const std::size_t k = (static_cast<std::size_t>(y) * kAncho + x) * 3 + c;
                const int e = std::abs(a.rgb[k] - b.rgb[k]);
                mayor = std::max(mayor, e);
                suma += e;
            }
            d.mas3 += mayor > 3;
            d.mas8 += mayor > 8;
            d.mayor = std::max(d.mayor, mayor);
            ++pixeles;
        }
    if (pixeles) {
        d.mas3 /= static_cast<double>(pixeles);
        d.mas8 /= static_cast<double>(pixeles);
        d.media = static_cast<double>(suma) / (3.0 * static_cast<double>(pixeles));
    }
    return d;
}

// The play frame's scene as the game draws it, up to the exhaust: the
// camera, the sky box's light, the light over the camera, the ground, the
// sky box behind it, the moving light. With `cieloPrimero` the sky box is
// drawn first, under everything, as the full-cost drawing does.
void escena(const Skybox& cielo, Terrain& suelo, const LuzMovil& luz, bool texturas, bool sueloCompleto = false,
            bool cieloPrimero = false)
{
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glLoadIdentity();
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glEnable(GL_DEPTH_TEST);
    glShadeModel(GL_SMOOTH);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    if (texturas)
        glEnable(GL_TEXTURE_2D);
    else
        glDisable(GL_TEXTURE_2D);
    const Camera& camara = Camera::Inst();
    camara.render();
    const CVector ojo = camara.Getposicion();
    if (cieloPrimero)
        cielo.render(ojo.x, ojo.z);
    else
        cielo.ponerLuz(ojo.x, ojo.z);
    glEnable(GL_LIGHTING);
    ponerLuzCamara(ojo, camara.Getvista());
    if (sueloCompleto)
        suelo.renderCompleto();
    else
        suelo.render();
    if (!cieloPrimero)
        cielo.dibujarAlFondo(ojo.x, ojo.z);
    luz.render();
}

// Where a world point lands in the window (pixels, y up).
void proyectar(const CVector& p, double& x, double& y)
{
    GLdouble modelo[16], proyeccion[16];
    GLint vista[4];
    glGetDoublev(GL_MODELVIEW_MATRIX, modelo);
    glGetDoublev(GL_PROJECTION_MATRIX, proyeccion);
    glGetIntegerv(GL_VIEWPORT, vista);
    double z = 0;
    gluProject(p.x, p.y, p.z, modelo, proyeccion, vista, &x, &y, &z);
}

struct Mundo {
    Skybox cielo{300, 500.0f};
    Terrain suelo;
    LuzMovil luz{15.0f, vec(0, 0, 0), 350};
    Mundo() { suelo.prepararGL(); }
};

// A crater blasted with B shows from the overview above the terrain's
// corner: its slopes turn toward and away from the lights. Drawn without
// the ground texture, so that only the lighting can show it (without
// normals the ground is one flat colour, crater or not).
TEST(Vista, ACraterShowsFromAbove)
{
    Mundo m;
    Camera& camara = Camera::Inst();
    camara.reiniciar();
    camara.alternarVistaGeneral();
    const float x = 30, z = 30;
    const float y = m.suelo.getHeightFromXZCoordFromMatrix(x, z);

    escena(m.cielo, m.suelo, m.luz, false);
    escena(m.cielo, m.suelo, m.luz, false); // light 5 as every frame after the first has it
    const Imagen antes = leer();
    double cx = 0, cy = 0;
    {
        glPushMatrix();
        glLoadIdentity();
        camara.render();
        proyectar(vec(x, y - 5, z), cx, cy);
        glPopMatrix();
    }
    ASSERT_TRUE(m.suelo.boom(x, y, z));
    escena(m.cielo, m.suelo, m.luz, false);
    const Imagen despues = leer();
    guardar(antes, "crater_antes");
    guardar(despues, "crater_despues");

    // The crater is 8 units across, about 70 pixels from 60 units away.
    const int r = 30;
    const Diferencia crater =
        comparar(antes, despues, static_cast<int>(cx) - r, static_cast<int>(cy) - r, static_cast<int>(cx) + r,
                 static_cast<int>(cy) + r);
    EXPECT_GT(crater.media, 6.0) << "crater at " << cx << ", " << cy;
    EXPECT_GT(crater.mas8, 0.25) << "crater at " << cx << ", " << cy;
    // Away from it nothing changed.
    const Diferencia lejos = comparar(antes, despues, 0, 0, 200, 150);
    EXPECT_EQ(lejos.mayor, 0);
}

// The wall and processor milliseconds (all threads) a frame takes.
struct Tiempo {
    double pared, cpu;
};

double cpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

Tiempo porCuadro(int cuadros, const std::function<void()>& dibujar)
{
    const auto t0 = std::chrono::steady_clock::now();
    const double c0 = cpuMs();
    for (int k = 0; k < cuadros; ++k) {
        dibujar();
        glFinish();
    }
    const double c1 = cpuMs();
    const auto t1 = std::chrono::steady_clock::now();
    return {std::chrono::duration<double, std::milli>(t1 - t0).count() / cuadros, (c1 - c0) / cuadros};
}

// A view of the tests below: the camera's eye and the point it looks at, or
// the overview.
struct Mirada {
    const char* nombre;
    CVector ojo, vista;
    bool general;
};

void mirar(const Mirada& v)
{
    Camera& camara = Camera::Inst();
    camara.reiniciar();
    camara.Posicionar(v.ojo.x, v.ojo.y, v.ojo.z, v.vista.x, v.vista.y, v.vista.z, 0, 1, 0);
    if (v.general)
        camara.alternarVistaGeneral();
}

// Only the terrain's blocks in sight are drawn: the same picture as all of
// them, to the last level, from every side and height.
TEST(Vista, TheGroundInSightLooksLikeTheWholeGround)
{
    Mundo m;
    const struct {
        Mirada v;
        int bloques; // of the 25 in sight
    } casos[] = {
        {{"the start", vec(50, 20.5f, 103), vec(50, 20, 100), false}, 18},
        {{"turned to the side", vec(47, 20.5f, 100), vec(50, 20, 100), false}, 3},
        {{"low over the pad", vec(50, 2.5f, 90), vec(50, 2, 87), false}, 17},
        {{"high above, climbing", vec(45, 80.5f, 63), vec(45, 80, 60), false}, 0},
        {{"off the edge, looking out", vec(50, 10.5f, -5), vec(50, 10, -8), false}, 0},
        {{"overview", vec(0, 0, 0), vec(0, 0, 0), true}, 15},
    };
    for (const auto& caso : casos) {
        const Mirada& v = caso.v;
        mirar(v);
        escena(m.cielo, m.suelo, m.luz, true, true);
        escena(m.cielo, m.suelo, m.luz, true, true);
        const Imagen completo = leer();
        escena(m.cielo, m.suelo, m.luz, true);
        const Imagen enVista = leer();
        EXPECT_EQ(comparar(completo, enVista).mayor, 0) << v.nombre;
        EXPECT_EQ(m.suelo.bloquesDibujados(), caso.bloques) << v.nombre;
        if (const char* cuadros = std::getenv("PROPULSORES_VIEW_FRAMES")) {
            const int k = std::max(1, std::atoi(cuadros));
            const Tiempo todo = porCuadro(k, [&] { escena(m.cielo, m.suelo, m.luz, true, true); });
            const Tiempo parte = porCuadro(k, [&] { escena(m.cielo, m.suelo, m.luz, true); });
            std::printf("%s: ms a frame (processor ms): every block %.2f (%.2f), blocks in sight %.2f (%.2f)\n",
                        v.nombre, todo.pared, todo.cpu, parte.pared, parte.cpu);
        }
    }
}

// The sky box drawn after the ground, only where the background shows,
// gives the picture of the box drawn first under everything, to the last
// level: from the play views, from the overview and from above the box.
TEST(Vista, TheSkyDrawnLastLooksLikeTheSkyDrawnFirst)
{
    Mundo m;
    const Mirada vistas[] = {
        {"the start", vec(50, 20.5f, 103), vec(50, 20, 100), false},
        {"low over the pad", vec(50, 2.5f, 90), vec(50, 2, 87), false},
        {"off the edge, looking out", vec(50, 10.5f, -5), vec(50, 10, -8), false},
        {"overview", vec(0, 0, 0), vec(0, 0, 0), true},
        {"above the box, looking down", vec(50, 300, 70), vec(50, 0, 50), false},
    };
    for (const Mirada& v : vistas) {
        mirar(v);
        escena(m.cielo, m.suelo, m.luz, true, false, true);
        escena(m.cielo, m.suelo, m.luz, true, false, true);
        const Imagen primero = leer();
        escena(m.cielo, m.suelo, m.luz, true);
        const Imagen despues = leer();
        EXPECT_EQ(comparar(primero, despues).mayor, 0) << v.nombre;
        // Both show sky and ground: the sky is there, and not over the ground.
        glClear(GL_COLOR_BUFFER_BIT);
        EXPECT_GT(comparar(leer(), despues).mas8, 0.05) << v.nombre;
        if (const char* cuadros = std::getenv("PROPULSORES_VIEW_FRAMES")) {
            const int k = std::max(1, std::atoi(cuadros));
            const Tiempo antes = porCuadro(k, [&] { escena(m.cielo, m.suelo, m.luz, true, false, true); });
            const Tiempo ahora = porCuadro(k, [&] { escena(m.cielo, m.suelo, m.luz, true); });
            std::printf("%s: ms a frame (processor ms): sky first %.2f (%.2f), sky last %.2f (%.2f)\n", v.nombre,
                        antes.pared, antes.cpu, ahora.pared, ahora.cpu);
        }
    }
}

// The craft's start with the given thrusters held for `segundos` (steps at
// 60 a second, the camera following as in the game).
void volar(Nave& n, bool frontal, bool principal, float segundos)
{
    auto escala = [](float x, float y, float z) { return vec(x * 0.1f, y * 0.1f, z * 0.1f); };
    n.initThrusts(escala(-0.765f, 2.088f, 0.163f), escala(0.668f, 2.056f, 0.163f),
                  escala(-0.01594f, 2.204f, 0.776f), escala(-0.03723f, 2.218f, -0.471f),
                  escala(-0.05503f, 1.965f, 0.166f), escala(1.713f, 6.028f, -0.405f),
                  escala(-1.777f, 6.029f, -0.401f), vec(0.783536f, 0.620893f, -0.023743f),
                  vec(-0.731402f, 0.681533f, -0.023747f), vec(-0.132909f, 0.533334f, -0.835398f),
                  vec(0.009294f, 0.458296f, 0.888751f), vec(0, 1, 0), vec(-0.101261f, -0.0075f, 0.994832f),
                  vec(0.255107f, -0.017507f, 0.966754f), 123, 500, 5000.0f, 1250.0f, 10000.0f);
    Camera& camara = Camera::Inst();
    camara.reiniciar();
    const CVector p = n.getPosition();
    camara.Posicionar(p.x, p.y + 0.5f, p.z + 3.0f, p.x, p.y, p.z, 0, 1, 0);
    n.setFrontThrust(frontal);
    n.setMainThrust(principal);
    for (int k = 0; k < static_cast<int>(segundos * 60); ++k) {
        n.process(1.0f / 60);
        n.processThrusts(1.0f / 60);
        const CVector ahora = n.getPosition();
        camara.Setposicion(camara.posicionSeguida() + (ahora - camara.Getvista()));
        camara.Setvista(ahora);
    }
}

// The exhaust in one batch against particle by particle: the
// same picture (under 1 % of the pixels differ by more than 3 levels; the
// batch rounds each corner differently, under a tenth of a pixel, and reads
// its texture's four times finer copy at the nearest texel, at most 2
// levels off a particle's linear filtering; about 0.15 % of the pixels
// differ by more than 3 levels, none by more than 15).
TEST(Vista, ExhaustBatchLooksLikeParticleByParticle)
{
    Mundo m;
    struct Caso {
        const char* nombre;
        bool frontal, principal;
        float segundos;
        float x, y, z;
    } casos[] = {
        {"main thruster at the start", false, true, 1.0f, 50, 20, 100},
        {"front and main, climbing", true, true, 4.0f, 50, 20, 100},
        {"main thruster near the ground", false, true, 1.5f, 50, 3, 87},
    };
    const char* cuadros = std::getenv("PROPULSORES_VIEW_FRAMES");
    for (const Caso& c : casos) {
        std::srand(7);
        Nave n(100, 500, 1000, vec(c.x, c.y, c.z), vec(0, 0, -1), vec(0, -1.63f, 0), vec(0, 0, 0), 0, 0);
        volar(n, c.frontal, c.principal, c.segundos);
        auto dibujar = [&](bool detallado) {
            escena(m.cielo, m.suelo, m.luz, true);
            n.renderThrusts(detallado);
        };
        dibujar(true); // light 5 on from here, as in every frame after the first
        dibujar(true);
        const Imagen detalle = leer();
        dibujar(false);
        const Imagen lote = leer();
        const Diferencia d = comparar(detalle, lote);
        std::printf("%s: %.3f %% of pixels differ by more than 3 levels, %.3f %% by more than 8, at most %d\n",
                    c.nombre, 100 * d.mas3, 100 * d.mas8, d.mayor);
        EXPECT_LT(d.mas3, 0.01) << c.nombre;
        // The exhaust is there: drawn over the scene alone it changes it.
        escena(m.cielo, m.suelo, m.luz, true);
        EXPECT_GT(comparar(leer(), lote).mas8, 0.02) << c.nombre;
        guardar(detalle, "escape_detalle_" + std::to_string(&c - casos));
        guardar(lote, "escape_lote_" + std::to_string(&c - casos));
        if (cuadros) {
            const int k = std::max(1, std::atoi(cuadros));
            const Tiempo lento = porCuadro(k, [&] { dibujar(true); });
            const Tiempo rapido = porCuadro(k, [&] { dibujar(false); });
            const Tiempo fondo = porCuadro(k, [&] { escena(m.cielo, m.suelo, m.luz, true); });
            std::printf("  ms a frame (processor ms): particle by particle %.2f (%.2f), one batch %.2f (%.2f), "
                        "no exhaust %.2f (%.2f)\n",
                        lento.pared, lento.cpu, rapido.pared, rapido.cpu, fondo.pared, fondo.cpu);
        }
    }
}

} // namespace
