// The terrain drawn in a window of the X display and read back: the pieces
// the view can show against every strip, from the cameras of a round.
//
// With MESETA_VISTA_CUADROS=n in the environment each view is also drawn n
// times each way and the milliseconds per frame are printed.
#include <SDL/SDL.h>
#include <GL/gl.h>
#include <GL/glu.h>
#include <GL/glut.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "Dibujo.h"
#include "Juego.h"
#include "MallaTerreno.h"
#include "Mapa.h"
#include "platform.h"

namespace {

constexpr int kAncho = 640, kAlto = 480;

// The window and the game's fixed GL state (depth test, the sun, colour
// material), once for all the tests.
class Ventana : public testing::Environment {
public:
    void SetUp() override
    {
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        ASSERT_NE(SDL_SetVideoMode(kAncho, kAlto, 32, SDL_OPENGL), nullptr) << SDL_GetError();
        // The terrain's corner marker is a GLUT sphere.
        int argc = 1;
        char nombre[] = "meseta_vista_tests";
        char* argv[] = {nombre, nullptr};
        glutInit(&argc, argv);
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        glClearColor(0, 0, 0.1f, 0);
        glEnable(GL_LIGHTING);
        glEnable(GL_LIGHT0);
        glEnable(GL_COLOR_MATERIAL);
        glEnable(GL_NORMALIZE);
        const float posicion[4] = {50, 20, -200, 1}, difusa[4] = {0.7f, 0.7f, 0.7f, 1};
        glLightfv(GL_LIGHT0, GL_POSITION, posicion);
        glLightfv(GL_LIGHT0, GL_DIFFUSE, difusa);
    }
    // SDL is left up: quitting it unloads the GL driver before the leak
    // check, whose allocations then lose the names the suppressions match.
};
const testing::Environment* const kVentana = testing::AddGlobalTestEnvironment(new Ventana);

std::vector<unsigned char> leer()
{
    std::vector<unsigned char> rgb(static_cast<std::size_t>(kAncho) * kAlto * 3);
    glFinish();
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, kAncho, kAlto, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
    return rgb;
}

// A binary PPM beside the test's temporary files, for a look at a failure.
void guardar(const std::vector<unsigned char>& rgb, const std::string& nombre)
{
    std::FILE* f = std::fopen((testing::TempDir() + "meseta_" + nombre + ".ppm").c_str(), "wb");
    if (!f)
        return;
    std::fprintf(f, "P6\n%d %d\n255\n", kAncho, kAlto);
    for (int y = kAlto - 1; y >= 0; --y)
        std::fwrite(&rgb[static_cast<std::size_t>(y) * kAncho * 3], 1, kAncho * 3, f);
    std::fclose(f);
}

// A camera of the play frame: the chase camera 1.1 above and 7 behind the
// craft at (x, y, z), orbited by the drag angles, or the fixed camera.
struct Camara {
    const char* nombre;
    float x, y, z;
    float yaw, pitch;
    bool fija;
    bool alambre;
};

void pintar(const MallaTerreno& malla, const Camara& c, bool entera)
{
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glPolygonMode(GL_FRONT_AND_BACK, c.alambre ? GL_LINE : GL_FILL);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(45, 640.0 / 480.0, 0.1, 100);
    glTranslatef(0, -1.1f, -7);
    glRotatef(c.pitch, 1, 0, 0);
    glRotatef(c.yaw, 0, 1, 0);
    glTranslatef(0, 1.1f, 7);
    if (c.fija)
        glTranslatef(-3, 3, -3);
    else
        glTranslatef(-c.x, -c.y - 1.1f, -7 - c.z);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    dibujarTerreno(malla, false, entera);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
}

std::vector<unsigned char> dibujar(const MallaTerreno& malla, const Camara& c, bool entera)
{
    pintar(malla, c, entera);
    return leer();
}

class VistaTest : public testing::TestWithParam<Camara> {
protected:
    static void SetUpTestSuite()
    {
        platform::seedRandom15(8);
        mapa_ = new Mapa(largoMapa);
        mapa_->generateMap(1);
        malla_ = new MallaTerreno(construirMallaTerreno(*mapa_));
    }
    static void TearDownTestSuite()
    {
        delete malla_;
        delete mapa_;
    }
    static Mapa* mapa_;
    static MallaTerreno* malla_;
};
Mapa* VistaTest::mapa_ = nullptr;
MallaTerreno* VistaTest::malla_ = nullptr;

// The pieces left out lie wholly outside the view: the picture is the same
// to the last pixel, and far less of the map is sent to be drawn.
TEST_P(VistaTest, OnlyThePiecesInViewGiveTheSamePicture)
{
    const Camara& c = GetParam();
    std::vector<unsigned char> entera = dibujar(*malla_, c, true);
    std::vector<unsigned char> recortada = dibujar(*malla_, c, false);
    std::size_t distintos = 0, suelo = 0;
    for (std::size_t i = 0; i < entera.size(); i += 3) {
        if (entera[i] != recortada[i] || entera[i + 1] != recortada[i + 1] || entera[i + 2] != recortada[i + 2])
            ++distintos;
        if (entera[i] > 0 || entera[i + 1] > 0) // not the blue-black sky
            ++suelo;
    }
    if (distintos > 0) {
        guardar(entera, std::string(c.nombre) + "_entera");
        guardar(recortada, std::string(c.nombre) + "_recortada");
    }
    EXPECT_EQ(distintos, 0u) << "pictures in " << testing::TempDir();
    if (const char* n = std::getenv("MESETA_VISTA_CUADROS")) {
        const int cuadros = std::atoi(n);
        double ms[2];
        for (int forma = 0; forma < 2; ++forma) {
            auto inicio = std::chrono::steady_clock::now();
            for (int k = 0; k < cuadros; ++k) {
                pintar(*malla_, c, forma == 0);
                SDL_GL_SwapBuffers();
            }
            glFinish();
            ms[forma] = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - inicio).count() /
                        cuadros;
        }
        std::printf("%s: every strip %.2f ms, pieces in view %.2f ms a frame\n", c.nombre, ms[0], ms[1]);
    }
    EXPECT_GT(suelo, static_cast<std::size_t>(kAncho * kAlto / 10)) << "the view shows little ground";

    // What was sent: a small part of the map's vertices.
    float proyeccion[16], modelo[16], clip[16];
    glGetFloatv(GL_PROJECTION_MATRIX, proyeccion);
    glGetFloatv(GL_MODELVIEW_MATRIX, modelo);
    for (int col = 0; col < 4; ++col)
        for (int f = 0; f < 4; ++f) {
            clip[4 * col + f] = 0;
            for (int k = 0; k < 4; ++k)
                clip[4 * col + f] += proyeccion[4 * k + f] * modelo[4 * col + k];
        }
    std::size_t enviados = 0;
    for (const auto& r : rangosVisibles(*malla_, clip))
        enviados += static_cast<std::size_t>(r.second);
    EXPECT_LT(enviados, malla_->vertices.size() / 3);
}

INSTANTIATE_TEST_SUITE_P(
    Camaras, VistaTest,
    testing::Values(Camara{"Start", 0, -11, 0, 0, 0, false, false},
                    Camara{"LookingDown", 0, -14, 0, 0, 25, false, false},
                    Camara{"TurnedRound", 0, -11, 0, 180, 10, false, false},
                    Camara{"ToTheSide", 30, -12, -40, 90, 5, false, false},
                    Camara{"NearTheCorner", -180, -15, 180, -45, 15, false, false},
                    Camara{"Fixed", 0, 0, 0, 0, 0, true, false},
                    Camara{"Wireframe", 0, -14, 0, 30, 20, false, true}),
    [](const testing::TestParamInfo<Camara>& i) { return std::string(i.param.nombre); });

} // namespace
