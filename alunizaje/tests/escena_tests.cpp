// The round's scene drawn in a window of the X display and read back, the
// fast way (GL buffers, blocks in view only, solid things first, nearest
// ground first) against the plain way (every triangle in immediate mode in
// the old order), from the cameras of a round.
//
// The fast way leaves out only blocks wholly outside the view volume and
// changes only the order of opaque surfaces, so the pictures may differ
// only where two surfaces meet at equal depth (a pixel or so along a seam):
// the check allows 0.5 % of the pixels to differ by more than 8 levels.
//
// With ALUNIZAJE_ESCENA_CUADROS=n in the environment each view is also
// drawn n times each way and the milliseconds per frame are printed.
#include <SDL/SDL.h>
#include <GL/gl.h>
#include <GL/glu.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "Ajustes.h"
#include "Enemigo.h"
#include "Escena.h"
#include "Modulo.h"
#include "Terreno.h"

namespace {

constexpr int kAncho = 800, kAlto = 700;

// The window with the game's projection, and the game's objects read from
// its run folder, once for all the tests.
struct Mundo {
    std::unique_ptr<Modulo> modulo;
    std::unique_ptr<Enemigo> enemigo;
    std::unique_ptr<Terreno> terreno;
    std::unique_ptr<Escena> escena;
    GLuint texturas[4] = {};
};
Mundo* mundo = nullptr;

// A texture of grey noise with a tint, so a wrong texture coordinate or a
// wrong texture shows in the picture.
GLuint textura(unsigned semilla, float r, float g, float b) {
    const int lado = 64;
    std::vector<unsigned char> px(lado * lado * 3);
    unsigned x = semilla;
    for (int i = 0; i < lado * lado; ++i) {
        x = x * 1103515245u + 12345u;
        const float v = 0.3f + 0.7f * static_cast<float>((x >> 16) & 0xFF) / 255.0f;
        px[3 * i] = static_cast<unsigned char>(255 * v * r);
        px[3 * i + 1] = static_cast<unsigned char>(255 * v * g);
        px[3 * i + 2] = static_cast<unsigned char>(255 * v * b);
    }
    GLuint t = 0;
    glGenTextures(1, &t);
    glBindTexture(GL_TEXTURE_2D, t);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, lado, lado, 0, GL_RGB, GL_UNSIGNED_BYTE, px.data());
    return t;
}

class Ventana : public testing::Environment {
public:
    void SetUp() override {
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
        ASSERT_NE(SDL_SetVideoMode(kAncho, kAlto, 16, SDL_OPENGL | SDL_DOUBLEBUF), nullptr) << SDL_GetError();
        ASSERT_EQ(chdir(ALUNIZAJE_RUN_DIR), 0) << ALUNIZAJE_RUN_DIR;
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        gluPerspective(45.0, 800.0f / 700.0f, 0.1, 800.0);
        glMatrixMode(GL_MODELVIEW);
        glEnable(GL_COLOR_MATERIAL);
        glEnable(GL_TEXTURE_2D);

        mundo = new Mundo;
        Mundo& m = *mundo;
        m.texturas[0] = textura(1, 0.8f, 0.8f, 0.9f); // metal
        m.texturas[1] = textura(2, 0.9f, 0.8f, 0.6f); // ground
        m.texturas[2] = textura(3, 0.5f, 0.6f, 1.0f); // stars
        m.texturas[3] = textura(4, 1.0f, 0.5f, 0.1f); // fire
        testing::internal::CaptureStdout();
        m.modulo = std::make_unique<Modulo>("Objetos/modulo4.obj", 10);
        m.enemigo = std::make_unique<Enemigo>("Objetos/misil.obj", 5);
        m.terreno = std::make_unique<Terreno>("Mapa/mapa_lunar.hmp");
        testing::internal::GetCapturedStdout();
        ASSERT_TRUE(m.terreno->cargado());
        for (Objeto* o : {static_cast<Objeto*>(m.modulo.get()), static_cast<Objeto*>(m.enemigo.get())}) {
            o->setTextura(m.texturas[0]);
            o->set_textura_fuego(m.texturas[3]);
        }
        m.terreno->setTextura(m.texturas[1]);
        m.terreno->precalcularPosiciones(-110, 2, -110, 358, 358);
        m.escena = std::make_unique<Escena>(*m.terreno, *m.modulo, *m.enemigo, m.texturas[2], m.texturas[0]);
    }
    // The GL objects and SDL are left up: quitting SDL unloads the GL
    // driver before the leak check, whose allocations then lose the names
    // the suppressions match.
};
const testing::Environment* const kVentana = testing::AddGlobalTestEnvironment(new Ventana);

std::vector<unsigned char> leer() {
    std::vector<unsigned char> rgb(static_cast<std::size_t>(kAncho) * kAlto * 3);
    glFinish();
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, kAncho, kAlto, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
    return rgb;
}

// A binary PPM beside the test's temporary files, for a look at a failure.
void guardar(const std::vector<unsigned char>& rgb, const std::string& nombre) {
    std::FILE* f = std::fopen((testing::TempDir() + "alunizaje_" + nombre + ".ppm").c_str(), "wb");
    if (!f)
        return;
    std::fprintf(f, "P6\n%d %d\n255\n", kAncho, kAlto);
    for (int y = kAlto - 1; y >= 0; --y)
        std::fwrite(&rgb[static_cast<std::size_t>(y) * kAncho * 3], 1, kAncho * 3, f);
    std::fclose(f);
}

std::vector<unsigned char> dibujar(const Escena::Camara& camara, bool lineas, const Ajustes& ajustes,
                                   Escena::Camino camino) {
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glLoadIdentity();
    mundo->escena->dibujar(camara, lineas, ajustes, camino);
    return leer();
}

struct Vistazo {
    const char* nombre;
    Vector modulo, enemigo;
    bool aerea;
    Vector direccion; // from the module to the eye
    bool lineas, facetado;
    bool sinCielo = false; // the ground hides every part of the sky in view
};

Vector unidad(Vector v) {
    const float n = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    return Vector(v.x / n, v.y / n, v.z / n);
}

TEST(Escena, FastDrawingGivesThePlainPicture) {
    ASSERT_NE(mundo, nullptr);
    const Vistazo vistazos[] = {
        {"start", Vector(0, 10, 0), Vector(3, 5, -20), false, Vector(0, 0, 1), false, false},
        {"overhead", Vector(20, 2, 30), Vector(22, 3, 28), true, Vector(0, 0, 1), false, false, true},
        {"orbit-above", Vector(60, 6, 60), Vector(55, 8, 50), false, unidad(Vector(0.3f, 0.9f, 0.4f)), false, false},
        {"low-side", Vector(120, -1, -60), Vector(110, 0, -70), false, unidad(Vector(-0.9f, 0.15f, 0.3f)), false,
         false},
        {"from-below", Vector(-80, 4, 200), Vector(-70, 12, 190), false, unidad(Vector(0.2f, -0.5f, 0.8f)), false,
         false},
        {"flat", Vector(-30, 8, 90), Vector(-20, 6, 100), false, unidad(Vector(0.4f, 0.4f, -0.8f)), false, true},
        {"lines", Vector(0, 3, 0), Vector(2, 4, 2), false, unidad(Vector(0.5f, 0.5f, 0.7f)), true, false},
    };
    const char* cuadros = std::getenv("ALUNIZAJE_ESCENA_CUADROS");
    const int n = cuadros ? std::atoi(cuadros) : 0;
    for (const Vistazo& v : vistazos) {
        SCOPED_TRACE(v.nombre);
        mundo->modulo->setPosicion(v.modulo);
        mundo->enemigo->setPosicion(v.enemigo);
        Escena::Camara camara;
        camara.aerea = v.aerea;
        camara.direccion = v.direccion;
        Ajustes ajustes;
        ajustes.setFacetado(v.facetado);

        const auto rapido = dibujar(camara, v.lineas, ajustes, Escena::Camino::Rapido);
        const Escena::Cuenta cuenta = mundo->escena->cuenta();
        const auto sencillo = dibujar(camara, v.lineas, ajustes, Escena::Camino::Sencillo);
        std::printf("%-12s %6zu ground and %5zu sky triangles sent the fast way\n", v.nombre, cuenta.suelo,
                    cuenta.cielo);
        // Looking down from over the ground, the ground hides all the sky:
        // none of it is sent.
        if (v.sinCielo) {
            EXPECT_EQ(cuenta.cielo, 0u);
        }
        std::size_t distintos = 0, encendidos = 0;
        for (std::size_t p = 0; p < rapido.size(); p += 3) {
            bool lejos = false, luz = false;
            for (int c = 0; c < 3; ++c) {
                lejos = lejos || std::abs(int(rapido[p + c]) - int(sencillo[p + c])) > 8;
                luz = luz || sencillo[p + c] > 24;
            }
            distintos += lejos;
            encendidos += luz;
        }
        const std::size_t total = rapido.size() / 3;
        std::printf("%-12s %6zu of %zu pixels differ by more than 8 levels (%.3f %%)\n", v.nombre, distintos, total,
                    100.0 * double(distintos) / double(total));
        // A picture that shows something: the check means nothing on black.
        EXPECT_GT(encendidos, v.lineas ? total / 50 : total / 4);
        EXPECT_LT(distintos, total / 200);
        if (distintos >= total / 200) {
            guardar(rapido, std::string(v.nombre) + "_rapido");
            guardar(sencillo, std::string(v.nombre) + "_sencillo");
        }

        for (Escena::Camino camino : {Escena::Camino::Sencillo, Escena::Camino::Rapido}) {
            if (n <= 0)
                break;
            const auto t0 = std::chrono::steady_clock::now();
            for (int k = 0; k < n; ++k)
                dibujar(camara, v.lineas, ajustes, camino);
            const double ms =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count() / n;
            std::printf("%-12s %-8s %.2f ms a frame\n", v.nombre, camino == Escena::Camino::Rapido ? "fast" : "plain",
                        ms);
        }
    }
}

} // namespace
