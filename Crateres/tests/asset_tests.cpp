// The generated assets hold the figures the game relies on. Runs in the
// game's run folder.
#include <gtest/gtest.h>

#include <FreeImage.h>
#include <SDL/SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>

#include "Fuente.h"
#include "GameController.h"
#include "ModelController.h"

namespace {

// Loads the ship model, its texture, the heightmap and the font through the game's own loaders and
// checks their measurements and formats. The same files are then cut short or altered in memory to
// check that each loader refuses them with an exact message. Paths are relative to the working
// directory, so res/ must lie there. Each test builds its own controllers, and those that use
// fonts start and stop SDL_ttf themselves.
struct Esfera {
    float x, y, z, r;
};
// The ship's collision spheres (hull, four feet), as the game gives them.
const Esfera kEsferas[] = {{0.01f, 0.2f, 0, 0.25f},
                           {-0.17f, -0.015f, -0.17f, 0.05f},
                           {0.17f, -0.015f, -0.17f, 0.05f},
                           {-0.17f, -0.015f, 0.17f, 0.05f},
                           {0.17f, -0.015f, 0.17f, 0.05f}};

TEST(Recursos, LaNaveCabeEnSusEsferasYTieneTextura)
{
    ModelController mc;
    Model* m = mc.loadModel("spaceship_01.obj", "spaceship_01.mtl", "res/");
    ASSERT_NE(m, nullptr) << mc.getError();
    // The bounds start inside out, so the first vertex replaces both.
    float lo[3] = {1e9f, 1e9f, 1e9f}, hi[3] = {-1e9f, -1e9f, -1e9f};
    size_t vertices = 0;
    for (const Shape* s : m->getShapes()) {
        ASSERT_TRUE(s->getVertices().size() == 3 || s->getVertices().size() == 4);
        EXPECT_EQ(s->getTextures().size(), s->getVertices().size());
        EXPECT_EQ(s->getNormals().size(), s->getVertices().size());
        for (const Point& p : s->getVertices()) {
            ++vertices;
            for (int k = 0; k < 3; ++k) {
                lo[k] = std::min(lo[k], p.coords[k]);
                hi[k] = std::max(hi[k], p.coords[k]);
            }
            // One sphere is enough for a vertex; the extra 1e-3 absorbs rounding for points lying
            // right on a surface.
            bool dentro = std::any_of(std::begin(kEsferas), std::end(kEsferas), [&](const Esfera& e) {
                float dx = p.getX() - e.x, dy = p.getY() - e.y, dz = p.getZ() - e.z;
                return std::sqrt(dx * dx + dy * dy + dz * dz) <= e.r + 1e-3f;
            });
            EXPECT_TRUE(dentro) << p.getX() << " " << p.getY() << " " << p.getZ();
        }
    }
    EXPECT_GT(vertices, 100u);
    EXPECT_NEAR(hi[0] - lo[0], 0.45f, 0.08f);
    // The figures follow from the spheres: the feet reach down to -0.015 - 0.05 = -0.065 and the
    // hull up to 0.2 + 0.25 = 0.45.
    EXPECT_NEAR(lo[1], -0.06f, 0.02f);
    EXPECT_NEAR(hi[1], 0.45f, 0.02f);
    // The texture the material names: a 24- or 32-bit PNG beside the model.
    EXPECT_EQ(mc.getImageFileName(), "res/spaceship_01.png");
    std::string error;
    ModelController::Imagen tex = ModelController::leerTexturaPNG(mc.getImageFileName(), error);
    ASSERT_TRUE(tex) << error;
    unsigned bpp = FreeImage_GetBPP(tex.get());
    EXPECT_TRUE(bpp == 24 || bpp == 32) << bpp;
}

// A file that cannot be opened gives an empty string, not an error, so the tests check the content
// or size before cutting it.
std::string leerTodo(const char* nombre)
{
    std::ifstream in(nombre, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

TEST(Recursos, ElModeloCortadoAntesDeSusCarasSeRechaza)
{
    const std::string mtl = leerTodo("res/spaceship_01.mtl"), obj = leerTodo("res/spaceship_01.obj");
    // Finds the line break just before the first face line, so everything up to it is points and
    // other data without faces.
    const std::string::size_type caras = obj.find("\nf ");
    ASSERT_NE(caras, std::string::npos);
    for (int octavo = 0; octavo <= 8; ++octavo) {
        ModelController mc;
        // Cuts at eighths of the part before the faces, from nothing at all up to the whole of it.
        // The last step adds one to keep the final line break, so that cut ends on a complete
        // line.
        const std::string cortado = obj.substr(0, caras * octavo / 8 + (octavo == 8));
        EXPECT_EQ(mc.parseModelText(mtl, cortado), nullptr) << cortado.size() << " bytes";
        EXPECT_EQ(mc.getError(), "obj:0: the model has no faces") << cortado.size() << " bytes";
    }
}

TEST(Recursos, LaTexturaRotaNoSeDecodifica)
{
    const std::string png = leerTodo("res/spaceship_01.png");
    ASSERT_GT(png.size(), 100u);
    std::string ancha = png;
    // A PNG's width is a big-endian number at byte 16, after the 8-byte signature and the header
    // chunk's length and type: 0x23 * 256 + 0x28 = 9000. The chunk's checksum stays as it was, yet
    // the message expected below is the one about size.
    ancha[16] = 0, ancha[17] = 0, ancha[18] = 0x23, ancha[19] = 0x28; // 9000 pixels wide
    struct Caso {
        const char* nombre;
        std::string bytes;
        const char* error;
    } casos[] = {
        {"entera", png, ""},
        {"cortada", png.substr(0, png.size() / 2), "the picture is cut short"},
        {"solo la firma", png.substr(0, 8), "not a PNG picture"},
        {"vacia", "", "not a PNG picture"},
        {"basura", std::string(300, 'z'), "not a PNG picture"},
        {"enorme", ancha, "a picture of 9000 x 128 pixels; at most 2048 a side and 4194304 pixels"},
    };
    for (const Caso& c : casos) {
        // Starts non-empty, so the intact picture passes only if the call clears the message.
        std::string error = "x";
        ModelController::Imagen img = ModelController::texturaDePNG(
            reinterpret_cast<const std::uint8_t*>(c.bytes.data()), c.bytes.size(), error);
        EXPECT_EQ(static_cast<bool>(img), c.error[0] == '\0') << c.nombre;
        EXPECT_EQ(error, c.error) << c.nombre;
    }
}

TEST(Recursos, ArchivosDeModeloEnElSubconjunto)
{
    for (const char* nombre : {"res/spaceship_01.obj", "res/spaceship_01.mtl"}) {
        std::ifstream in(nombre, std::ios::binary);
        ASSERT_TRUE(in) << nombre;
        std::string todo((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_EQ(todo.find('\r'), std::string::npos);
        std::istringstream lineas(todo);
        std::string l;
        bool caras = false;
        while (std::getline(lineas, l)) {
            EXPECT_LT(l.size(), 255u);
            EXPECT_EQ(l.find("  "), std::string::npos) << l;
            if (l.rfind("f ", 0) == 0)
                caras = true;
            // Matches vt and vn lines as well as v, so texture points and normals must also come
            // before the first face.
            if (l.rfind("v", 0) == 0) {
                EXPECT_FALSE(caras) << "point after the first face: " << l;
            }
        }
    }
}

TEST(Recursos, ElMapaTieneLaMesetaBajoLaSalida)
{
    ModelController mc;
    int w = 0, h = 0;
    auto grid = mc.loadLandModel("moonImage.bmp", "res/", 70, w, h);
    ASSERT_TRUE(grid) << mc.getError();
    EXPECT_EQ(w, 128);
    EXPECT_EQ(h, 128);
    // Turns a height back into its 0 to 255 grey level, undoing (level - 128) * 70 / 256. Level 40
    // gives -24.0625, and -24.0625 * 256 / 70 + 128 is 40 again; lround absorbs the float error.
    auto indice = [&](int i, int j) { return std::lround((*grid)[i][j] * 256 / 70 + 128); };
    // The ship starts over grid point (w/2, h/2 - 2).
    const int ci = w / 2, cj = h / 2 - 2;
    long meseta = indice(ci, cj);
    EXPECT_LE(meseta, 40);
    for (int i = ci - 10; i <= ci + 10; ++i)
        for (int j = cj - 10; j <= cj + 10; ++j)
            ASSERT_EQ(indice(i, j), meseta) << i << " " << j;
    // Level 80 is a height of -13.125, or 6.875 once the ground's offset of 20 is added, which
    // keeps this wider square below the drop height of 10.
    for (int i = ci - 16; i <= ci + 16; ++i)
        for (int j = cj - 16; j <= cj + 16; ++j)
            ASSERT_LE(indice(i, j), 80) << i << " " << j;
    // Bodies dropped at y = 10 near the ship start above the ground.
    for (int i = ci - 16; i <= ci + 16; ++i)
        for (int j = cj - 16; j <= cj + 16; ++j)
            ASSERT_LT(20 + (*grid)[i][j], 10.0f);
    // The ship's start lies over the plateau, just above it.
    GameController gc;
    ASSERT_EQ(gc.cargarModelos3D("res/"), 0);
    // With the plateau at level 40 or lower, this is at most 20 - 24.06 = -4.06; the lower bound
    // of -6 then leaves levels 33 to 40.
    float suelo = 20 + (*grid)[ci][cj];
    EXPECT_LT(suelo, 0.0f);
    EXPECT_GT(suelo, -6.0f);
}

TEST(Recursos, LaFuenteDibujaCadaCaracterYCortadaSeRechaza)
{
    ASSERT_EQ(TTF_Init(), 0);
    {
        // Every Fuente in this test lives in an inner scope, so it is destroyed before TTF_Quit
        // runs.
        Fuente f;
        EXPECT_TRUE(f.abrir("res/cour.ttf", 24)) << f.getError();
        EXPECT_NE(f.get(), nullptr);
    }
    const std::string ttf = leerTodo("res/cour.ttf");
    // The font must be longer than the longest cut below, or that case would test the whole file.
    ASSERT_GT(ttf.size(), 60000u);
    struct Caso {
        const char* nombre;
        std::string bytes;
        const char* error;
    } casos[] = {
        // Opens, but its glyphs come out empty.
        {"cortada a 60 KB", ttf.substr(0, 60000), "\"KELTO - SPACE\" draws nothing"},
        {"cortada a 1 KB", ttf.substr(0, 1000), "not a font SDL_ttf can open"},
        {"vacia", "", "not a font SDL_ttf can open"},
        {"basura", std::string(5000, 'z'), "not a font SDL_ttf can open"},
    };
    for (const Caso& c : casos) {
        Fuente f;
        EXPECT_FALSE(f.abrirDeMemoria(std::vector<std::uint8_t>(c.bytes.begin(), c.bytes.end()), 24)) << c.nombre;
        EXPECT_EQ(f.getError(), c.error) << c.nombre;
        // A refused font must not stay reachable, even in the case where SDL_ttf did open it.
        EXPECT_EQ(f.get(), nullptr) << c.nombre;
    }
    {
        Fuente f;
        EXPECT_FALSE(f.abrir("res/no-esta.ttf", 24));
        EXPECT_EQ(f.getError(), "res/no-esta.ttf: No such file or directory");
    }
    TTF_Quit();
}

TEST(Recursos, LaFuenteTieneLaEnie)
{
    ASSERT_EQ(TTF_Init(), 0);
    TTF_Font* f = TTF_OpenFont("res/cour.ttf", 24);
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(TTF_GlyphIsProvided(f, 0xF1));
    EXPECT_TRUE(TTF_FontFaceIsFixedWidth(f));
    int w = 0, h = 0;
    // TTF_SizeText reads Latin-1, where the ñ is the single byte F1. The hex escape stops there
    // because o is not a hex digit.
    EXPECT_EQ(TTF_SizeText(f, "Es un peque\xF1o paso", &w, &h), 0);
    EXPECT_GT(w, 100);
    EXPECT_LE(h, 32);
    TTF_CloseFont(f);
    TTF_Quit();
}

} // namespace
