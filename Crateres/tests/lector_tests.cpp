// The model reader (OBJ/MTL subset) and the heightmap reader on good and bad
// fixtures.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "Constants.h"
#include "GameController.h"
#include "ModelController.h"

namespace fs = std::filesystem;

namespace {

const std::string kCuadrado = "v 0 0 0\nv 1 0 0\nv 1 1 0\nv 0 1 0\n"
                              "vt 0 0\nvt 1 0\nvt 1 1\nvt 0 1\n"
                              "vn 0 0 1\nvn 0 0 1\nvn 0 0 1\nvn 0 0 1\n";

TEST(LectorOBJ, CadaEsquinaUsaSuVerticeTexturaYNormal)
{
    ModelController mc;
    // The materials text comes first, the object text second. The three normals point along
    // different axes, so a corner paired with the wrong normal shows up.
    Model* m = mc.parseModelText("newmtl a\nKd 1 1 1\nmap_Kd casco.png\n",
                                 "v 1 2 3\nv 4 5 6\nv 7 8 9\nvt 0.5 0.25 0.75\nvt 0.1 0.2\nvt 0.3 0.4\n"
                                 "vn 0 1 0\nvn 1 0 0\nvn 0 0 1\nf 1/1/1 2/2/2 3/3/3\n");
    // Stops the test here on a null model, because the lines below dereference it; the reader's
    // own message is printed.
    ASSERT_NE(m, nullptr) << mc.getError();
    ASSERT_EQ(m->shapeCount(), 1u);
    Shape* s = m->getShapes()[0];
    ASSERT_EQ(s->getVertices().size(), 3u);
    for (int k = 0; k < 3; ++k) {
        // The x values are 1, 4 and 7, that is 1 + 3k for corner k.
        EXPECT_FLOAT_EQ(s->getVertices()[k].getX(), 1.0f + 3 * k);
        // The unit component sits at index 1 for the first normal, 0 for the second and 2 for the
        // third, following the order of the vn lines.
        EXPECT_FLOAT_EQ(s->getNormals()[k].coords[k == 0 ? 1 : k == 1 ? 0 : 2], 1.0f);
    }
    // A third texture value is ignored.
    EXPECT_FLOAT_EQ(s->getTextures()[0].getX(), 0.5f);
    EXPECT_FLOAT_EQ(s->getTextures()[0].getY(), 0.25f);
    EXPECT_FLOAT_EQ(s->getTextures()[0].getZ(), 0.0f);
    EXPECT_EQ(mc.getImageFileName(), "casco.png");
}

TEST(LectorOBJ, CincoReferenciasYLaUltimaCaraCuentan)
{
    ModelController mc;
    // With no vt or vn lines read, a face may give bare vertex numbers; the same form is refused
    // once texture points exist. The last face has no newline after it and must still become the
    // third shape.
    Model* m = mc.parseModelText("", "v 0 0 0\nv 1 0 0\nv 1 1 0\nv 0 1 0\nv 0 2 0\n"
                                     "f 1 2 3\nf 1 2 3 4 5\nf 1 2 3 4");
    ASSERT_NE(m, nullptr) << mc.getError();
    ASSERT_EQ(m->shapeCount(), 3u);
    EXPECT_EQ(m->getShapes()[1]->getVertices().size(), 5u);
    EXPECT_EQ(m->getShapes()[2]->getVertices().size(), 4u);
    EXPECT_TRUE(m->getShapes()[2]->getTextures().empty());
}

TEST(LectorOBJ, LineasLargasNoCortanElArchivo)
{
    ModelController mc;
    // Both long lines must be taken as one line each. The padded vertex keeps its three values,
    // and the lines after it are still read, so the face finds its three points.
    std::string comentario = "# " + std::string(300, 'x') + "\n";
    std::string larga = "v 1 2 3" + std::string(400, ' ') + "\n";
    Model* m = mc.parseModelText("", comentario + "v 0 0 0\n" + larga + "v 0 1 0\nf 1 2 3\n");
    ASSERT_NE(m, nullptr) << mc.getError();
    ASSERT_EQ(m->shapeCount(), 1u);
    EXPECT_FLOAT_EQ(m->getShapes()[0]->getVertices()[1].getZ(), 3.0f);
}

TEST(LectorOBJ, PalabrasDesconocidasSeIgnoranYElUltimoMapKdCuenta)
{
    ModelController mc;
    // The texture name comes from the last map_Kd of the whole text, even though the object asks
    // for material a. The word after the file name is dropped.
    Model* m = mc.parseModelText("newmtl a\nmap_Kd uno.png\nnewmtl b\nmap_Kd dos.png extra\n",
                                 "mtllib x.mtl\no nave\ng casco\ns 1\nusemtl a\n\nv 0 0 0\nv 1 0 0\nv 1 1 0\nf 1 2 3\n");
    ASSERT_NE(m, nullptr) << mc.getError();
    EXPECT_EQ(mc.getImageFileName(), "dos.png");
}

// A faulty object text with the exact message it must give. The number after "obj:" is the line at
// fault, or 0 when the fault belongs to the file as a whole.
struct CasoMalo {
    const char* nombre;
    std::string obj;
    const char* error;
};

TEST(LectorOBJ, ReferenciasFueraDeRangoYModelosSinCarasSeRechazan)
{
    const CasoMalo casos[] = {
        {"cero", kCuadrado + "f 0/1/1 2/2/2 3/3/3\n", "obj:13: vertex number 0 out of range 1..4"},
        {"negativa", kCuadrado + "f -1/1/1 2/2/2 3/3/3\n", "obj:13: vertex number -1 out of range 1..4"},
        {"grande", kCuadrado + "f 1/1/1 2/2/2 3/3/5\n", "obj:13: normal number 5 out of range 1..4"},
        {"textura grande", kCuadrado + "f 1/9/1 2/2/2 3/3/3\n", "obj:13: texture point number 9 out of range 1..4"},
        {"enorme", kCuadrado + "f 1/1/1 99999999999/2/2 3/3/3\n",
         "obj:13: face reference \"99999999999/2/2\" has no vertex number"},
        {"sin campos", kCuadrado + "f 1 2 3\n", "obj:13: face reference \"1\" has no texture point number"},
        {"sin normal", kCuadrado + "f 1/1 2/2 3/3\n", "obj:13: face reference \"1/1\" has no normal number"},
        {"texto", kCuadrado + "f a/1/1 2/2/2 3/3/3\n", "obj:13: face reference \"a/1/1\" has no vertex number"},
        {"vertice aun no leido", "v 0 0 0\nv 1 0 0\nf 1 2 3\nv 1 1 0\n", "obj:3: vertex number 3 out of range 1..2"},
        {"sin vertices", "f 1 2 3\n", "obj:1: vertex number 1 out of range 1..0"},
        {"texturas despues de la primera cara", "v 0 0 0\nv 1 0 0\nv 1 1 0\nf 1 2 3\nvt 0 0\nf 1/1 2/1 3/1\n",
         "obj:0: texture points start after the first face"},
        {"normales despues de la primera cara", "v 0 0 0\nv 1 0 0\nv 1 1 0\nf 1 2 3\nvn 0 0 1\nf 1//1 2//1 3//1\n",
         "obj:0: normals start after the first face"},
        // Nothing to draw: a file cut short before its faces.
        {"sin caras", kCuadrado, "obj:0: the model has no faces"},
        {"vacio", "", "obj:0: the model has no faces"},
    };
    for (const CasoMalo& c : casos) {
        // A new reader for each case, so that a message left by the case before cannot pass for
        // this one.
        ModelController mc;
        EXPECT_EQ(mc.parseModelText("", c.obj), nullptr) << c.nombre;
        EXPECT_EQ(mc.getError(), c.error) << c.nombre;
    }
}

// A folder of its own under the temporary folder, removed at the end.
class Carpeta : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The test's own name is part of the folder's name, so two tests of this fixture do not
        // write into the same folder.
        dir = fs::temp_directory_path() /
              ("crateres-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    // Writes the bytes unchanged (binary mode, no newline translation) and creates the folders
    // that nombre contains. The temporary stream is closed at the end of its statement, so the
    // file is complete before its path is returned.
    std::string escribir(const std::string& nombre, const std::string& bytes)
    {
        fs::path p = dir / nombre;
        fs::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << bytes;
        return p.string();
    }
    // Ends in a slash because the reader's paths are the folder text followed directly by the file
    // name.
    std::string carpeta() const { return dir.string() + "/"; }
    fs::path dir;
};

TEST_F(Carpeta, CarpetasDeNombreLargoYLaRutaDeLaTextura)
{
    // Folder and file names far longer than 80 characters.
    std::string sub = std::string(120, 'c') + "/";
    escribir(sub + "nave.mtl", "map_Kd textura_de_la_nave.png\n");
    escribir(sub + "nave.obj", "v 0 0 0\nv 1 0 0\nv 1 1 0\nf 1 2 3\n");
    ModelController mc;
    std::string pedida;
    // Takes the place of the texture loader: it notes the path asked for and returns a fixed
    // number. The image named in the materials file is never written to disk, so the test checks
    // the path and the returned number alone.
    mc.cargadorDeTexturas = [&](const std::string& p) {
        pedida = p;
        return 7u;
    };
    std::string folder = carpeta() + sub;
    Model* m = mc.loadModel("nave.obj", "nave.mtl", folder.c_str());
    ASSERT_NE(m, nullptr) << mc.getError();
    // Reading from a folder puts that folder in front of the map_Kd name, whereas parsing from
    // text leaves the bare name. The loader and getImageFileName must agree on the full path.
    EXPECT_EQ(pedida, folder + "textura_de_la_nave.png");
    EXPECT_EQ(mc.getImageFileName(), pedida);
    EXPECT_EQ(mc.getTexture(), 7u);
}

TEST_F(Carpeta, SinArchivoNoHayModelo)
{
    // The object file exists but has no faces, and the materials file is absent. The message must
    // name the absent file, not the lack of faces.
    escribir("nave.obj", "v 0 0 0\n");
    ModelController mc;
    EXPECT_EQ(mc.loadModel("nave.obj", "nave.mtl", carpeta().c_str()), nullptr);
    EXPECT_EQ(mc.getError(), "cannot open " + carpeta() + "nave.mtl");
}

// An uncompressed BMP of w x h pixels, bottom row first, with the given
// bits per pixel (8: palettised, the palette's colours reversed so that
// colour and index differ; 24: RGB).
std::string bmp(int w, int h, int bpp, const std::function<int(int x, int y)>& pixel)
{
    // Rows are padded to a multiple of 4 bytes: 3 pixels of 8 bits take 3 bytes, and (3 + 3) & ~3
    // gives 4.
    int fila = ((w * bpp / 8) + 3) & ~3;
    int paleta = bpp == 8 ? 1024 : 0;
    std::string b;
    // BMP fields are little-endian, so the low byte goes first whatever the machine's own order.
    auto u16 = [&](unsigned v) { b += static_cast<char>(v & 0xFF), b += static_cast<char>((v >> 8) & 0xFF); };
    auto u32 = [&](unsigned v) { u16(v & 0xFFFF), u16(v >> 16); };
    b += "BM";
    // The file size: 54 bytes of headers, the palette and the padded rows. For 3 x 2 at 8 bits
    // that is 54 + 1024 + 8 = 1086, with the pixels starting at 1078.
    u32(54 + paleta + fila * h);
    u32(0);
    u32(54 + paleta);
    u32(40);
    u32(w);
    u32(h);
    u16(1);
    u16(bpp);
    u32(0);
    u32(fila * h);
    u32(2835);
    u32(2835);
    u32(bpp == 8 ? 256 : 0);
    u32(0);
    // Index i gets the grey 255 - i, so index 0 is white and 255 black. A reader that went through
    // the colours would turn the heights upside down.
    for (int i = 0; i < paleta / 4; ++i)
        for (int k = 0; k < 4; ++k)
            b += static_cast<char>(k == 3 ? 0 : 255 - i);
    for (int y = 0; y < h; ++y) {
        std::string f;
        for (int x = 0; x < w; ++x)
            for (int k = 0; k < bpp / 8; ++k)
                f += static_cast<char>(pixel(x, y));
        // Fills the row up to its padded length; without it the next row would start at the wrong
        // byte.
        f.resize(fila, '\0');
        b += f;
    }
    return b;
}

// Reads with a height span of 70: index i becomes (i - 128) * 70 / 256, so 0 gives -35, 128 gives
// 0 and 255 gives 34.7265625. The size comes back through w and h.
std::optional<Alturas> leer(ModelController& mc, const std::string& bytes, int& w, int& h)
{
    return mc.alturasDeBMP(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(), 70, w, h);
}

TEST(LectorBMP, ElIndiceDaLaAlturaSinMirarLaPaleta)
{
    // Column 0 holds index 0, column 1 index 255, column 2 index 128; the
    // bottom row adds 1 in column 2.
    std::string b = bmp(3, 2, 8, [](int x, int y) { return x == 0 ? 0 : x == 1 ? 255 : 128 + (y == 0); });
    ModelController mc;
    int w = 0, h = 0;
    auto grid = leer(mc, b, w, h);
    ASSERT_TRUE(grid) << mc.getError();
    // The width is 3 although the stored row has 4 bytes; the padding is not a column.
    EXPECT_EQ(w, 3);
    EXPECT_EQ(h, 2);
    EXPECT_EQ((*grid)[0][0], -35.0f);
    EXPECT_EQ((*grid)[1][1], 34.7265625f);
    EXPECT_EQ((*grid)[2][1], 0.0f);
    EXPECT_EQ((*grid)[2][0], 70.0f / 256); // y = 0 is the bottom row
}

TEST(LectorBMP, ImagenesQueNoSirvenSeRechazan)
{
    std::string buena = bmp(4, 4, 8, [](int, int) { return 10; });
    // A good 4 x 4 image with only its width field changed, bytes 18 to 21, low byte first:
    // 0x00100000 is 1048576. The refusal must come from the size in the header.
    std::string ancha = buena;
    ancha[18] = 0x00, ancha[19] = 0x00, ancha[20] = 0x10, ancha[21] = 0x00; // 1048576 wide
    struct Caso {
        const char* nombre;
        std::string bytes;
        const char* error;
    } casos[] = {
        {"24 bits", bmp(4, 4, 24, [](int, int) { return 10; }), "heightmap is not palettised (24 bits per pixel)"},
        {"vacio", "", "heightmap is not a BMP image"},
        {"basura", std::string(200, 'z'), "heightmap is not a BMP image"},
        {"solo la cabecera", buena.substr(0, 30), "heightmap is not a BMP image"},
        {"enorme", ancha, "heightmap size 1048576 x 4 not supported"},
    };
    for (const Caso& c : casos) {
        ModelController mc;
        // Starting at -1 shows whether a refused image wrote to the width; it must leave it alone.
        int w = -1, h = -1;
        EXPECT_FALSE(leer(mc, c.bytes, w, h)) << c.nombre;
        EXPECT_EQ(mc.getError(), c.error) << c.nombre;
        EXPECT_EQ(w, -1) << c.nombre;
    }
}

TEST_F(Carpeta, ElJuegoTerminaConMenosCienSinModeloOSinMapaValido)
{
    std::string obj = "v 0 0 0\nv 1 0 0\nv 1 1 0\nf 1 2 3\n";
    struct Caso {
        const char* nombre;
        bool conMapa;
        std::string mapa;
        int resultado;
    } casos[] = {
        {"todo bien", true, bmp(8, 8, 8, [](int, int) { return 40; }), 0},
        {"sin mapa", false, "", Constants::ERROR_NO_SE_CARGARON_MODELOS_3D},
        {"mapa de 24 bits", true, bmp(8, 8, 24, [](int, int) { return 40; }), Constants::ERROR_NO_SE_CARGARON_MODELOS_3D},
        {"mapa roto", true, "BM" + std::string(60, '\x01'), Constants::ERROR_NO_SE_CARGARON_MODELOS_3D},
    };
    for (const Caso& c : casos) {
        // Empties the folder first, or the case without a map would find the one written by the
        // case before.
        fs::remove_all(dir);
        escribir("res/spaceship_01.mtl", "");
        escribir("res/spaceship_01.obj", obj);
        if (c.conMapa)
            escribir("res/moonImage.bmp", c.mapa);
        GameController gc;
        EXPECT_EQ(gc.cargarModelos3D(carpeta() + "res/"), c.resultado) << c.nombre;
    }
    fs::remove_all(dir);
    escribir("res/spaceship_01.mtl", "");
    // From here on the map is valid and stays in place, so a failure can come only from the object
    // file, which is rewritten for each faulty text.
    escribir("res/moonImage.bmp", bmp(8, 8, 8, [](int, int) { return 40; }));
    // A face past the points read, and no face at all.
    for (const std::string& malo : {kCuadrado + "f 1/1/1 2/2/2 5/5/5\n", kCuadrado}) {
        escribir("res/spaceship_01.obj", malo);
        GameController gc;
        EXPECT_EQ(gc.cargarModelos3D(carpeta() + "res/"), Constants::ERROR_NO_SE_CARGARON_MODELOS_3D) << malo;
    }
}

} // namespace
