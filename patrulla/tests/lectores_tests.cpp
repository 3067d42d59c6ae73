// The model and image readers: sample selection, printed lines, refusals.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "Imagen.h"
#include "Modelo.h"
#include "assetgen.h"

namespace {

// The name alone decides the path, so two tests that pass the same one would overwrite each
// other's file. TempDir() already ends in a separator.
std::string rutaTemporal(const std::string& nombre) {
    return ::testing::TempDir() + "patrulla_" + nombre;
}

// Binary mode keeps the bytes as they are on disk, which the tests that cut or patch them by
// offset depend on. A file that can't be opened gives an empty vector, not an error.
std::vector<char> leerArchivo(const std::string& ruta) {
    std::ifstream f(ruta, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

// One object of separate triangles, each with its centroid at (x, y, 0).
std::string modeloDeCentroides(const std::string& nombre, const std::vector<std::array<float, 2>>& centros) {
    // The corner offsets sum to zero on both axes (-3 + 3 + 0 and -1 - 1 + 2), so the centroid is
    // the given point: {1, -30} gives (-2, -31), (4, -31) and (1, -28). The corners run
    // counterclockwise seen from +z, which is why the normal is expected to be (0, 0, 1).
    ag::Mesh m;
    for (const auto& c : centros) {
        int a = m.addVertex({c[0] - 3, c[1] - 1, 0}, {0, 0});
        int b = m.addVertex({c[0] + 3, c[1] - 1, 0}, {1, 0});
        int d = m.addVertex({c[0], c[1] + 2, 0}, {0, 1});
        m.addTriangle(a, b, d);
    }
    ag::Material mat;
    mat.name = "M";
    mat.ambient = {0.25f, 0.5f, 0.75f};
    const std::string ruta = rutaTemporal(nombre);
    // EXPECT and not ASSERT: a fatal assertion returns without a value, so it doesn't compile in a
    // function that returns a string. After a failed write the path is still returned.
    EXPECT_TRUE(ag::write3DS(ruta, {{"OBJ", m}}, {mat}));
    return ruta;
}

TEST(Modelo, MuestrasDeLasCarasParesBajoElLimiteDeLaNave) {
    // Faces 0 and 2 are candidates; only face 0 lies at y <= -20.
    const std::string ruta = modeloDeCentroides("nave.3ds", {{1, -30}, {2, -40}, {3, -10}, {4, -50}});
    const ModeloDatos d = leerModelo(ruta, true);
    ASSERT_TRUE(d.ok) << d.error;
    // The sizes are asserted before any element is read, so a wrong count ends the test instead of
    // indexing past the end.
    ASSERT_EQ(d.triangulos.size(), 4u);
    ASSERT_EQ(d.muestras.size(), 1u);
    EXPECT_NEAR(d.muestras[0].x, 1.0f, 1e-5f);
    EXPECT_NEAR(d.muestras[0].y, -30.0f, 1e-5f);
    // Face 2 is printed although y = -10 keeps it out of the samples: the lines follow the even
    // faces, and only the size at the end counts the samples. The text is compared whole, spacing
    // included.
    EXPECT_EQ(d.salida, "vertices x = 1.000000, y = -30.000000, z = 0.000000\n"
                        "vertices x = 3.000000, y = -10.000000, z = 0.000000\n"
                        "prom = -80.000000vertice size is =  1\n");
    EXPECT_NEAR(d.triangulos[0].color[0], 0.25f, 0.01f);
    EXPECT_NEAR(d.triangulos[0].color[2], 0.75f, 0.01f);
    EXPECT_NEAR(d.triangulos[0].normal.z, 1.0f, 1e-6f);
}

// With false the limit is y <= -1, and it includes -1 itself, as face 0 shows. Faces 1 and 3 lie
// well below it (-5 and -9) but are odd, so they are never candidates.
TEST(Modelo, ElMeteoroUsaMenosUnoYNoImprime) {
    const std::string ruta = modeloDeCentroides("meteoro.3ds", {{0, -1}, {0, -5}, {0, -0.5f}, {0, -9}, {0, -2}});
    const ModeloDatos d = leerModelo(ruta, false);
    ASSERT_TRUE(d.ok) << d.error;
    ASSERT_EQ(d.muestras.size(), 2u); // faces 0 and 4; face 2 is above -1
    EXPECT_NEAR(d.muestras[0].y, -1.0f, 1e-5f);
    EXPECT_NEAR(d.muestras[1].y, -2.0f, 1e-5f);
    EXPECT_EQ(d.salida, "");
}

// With no samples there is nothing to divide by, and the average must print as 0 and not as NaN.
// Face 0 still gets its line; face 1 is odd and gets none.
TEST(Modelo, SinMuestrasElPromedioEsCero) {
    const std::string ruta = modeloDeCentroides("alta.3ds", {{0, 10}, {0, 20}});
    const ModeloDatos d = leerModelo(ruta, true);
    ASSERT_TRUE(d.ok) << d.error;
    EXPECT_TRUE(d.muestras.empty());
    EXPECT_EQ(d.salida, "vertices x = 0.000000, y = 10.000000, z = 0.000000\n"
                        "prom = 0.000000vertice size is =  0\n");
}

TEST(Modelo, UnaCaraSinAreaTieneNormalDefinida) {
    ag::Mesh m;
    // Three corners on one line: the cross product of the edges is zero and can't be scaled to
    // length one. The reader must give exactly (0, 0, 1) in its place, with no NaN to reach the
    // lighting.
    int a = m.addVertex({0, -30, 0}), b = m.addVertex({5, -30, 0}), c = m.addVertex({10, -30, 0});
    m.addTriangle(a, b, c);
    ag::Material mat;
    const std::string ruta = rutaTemporal("plana.3ds");
    ASSERT_TRUE(ag::write3DS(ruta, {{"OBJ", m}}, {mat}));
    const ModeloDatos d = leerModelo(ruta, true);
    ASSERT_TRUE(d.ok) << d.error;
    for (const TrianguloModelo& t : d.triangulos) {
        EXPECT_EQ(t.normal.x, 0.0f);
        EXPECT_EQ(t.normal.y, 0.0f);
        EXPECT_EQ(t.normal.z, 1.0f);
    }
}

TEST(Modelo, ArchivosQueNoSonModelos) {
    const ModeloDatos falta = leerModelo(rutaTemporal("no_existe.3ds"), true);
    EXPECT_FALSE(falta.ok);
    EXPECT_NE(falta.error.find("no_existe.3ds"), std::string::npos) << falta.error;

    const std::string basura = "MM\x10\x00\x00\x00 not a model at all";
    const ModeloDatos b = leerModeloMemoria(basura.data(), basura.size(), true);
    EXPECT_FALSE(b.ok);
    EXPECT_FALSE(b.error.empty());

    const ModeloDatos vacio = leerModeloMemoria("", 0, false);
    EXPECT_FALSE(vacio.ok);

    // A good file cut anywhere is refused whole: no triangles, no samples,
    // no printed lines. Cut under 16 bytes it holds no model at all; from
    // there on a chunk claims more bytes than are left.
    const std::vector<char> bytes = leerArchivo(modeloDeCentroides("corto.3ds", {{1, -30}, {2, -40}}));
    ASSERT_GT(bytes.size(), 16u);
    for (size_t n = 1; n < bytes.size(); ++n) {
        const ModeloDatos d = leerModeloMemoria(bytes.data(), n, true);
        EXPECT_FALSE(d.ok) << n;
        EXPECT_TRUE(d.triangulos.empty() && d.muestras.empty() && d.salida.empty()) << n;
        const std::string causa = n < 16 ? "3DS file is either empty or corrupt" : "Chunk is too large";
        // rfind from position 0 matches only at the start, so this checks the source name and the
        // cause and leaves the rest of the message free.
        EXPECT_EQ(d.error.rfind("model in memory: " + causa, 0), 0u) << n << ": " << d.error;
    }
    // The same bytes uncut are accepted, so the refusals above come from the cut alone. Of the two
    // faces only face 0 is a sample; face 1 is odd.
    const ModeloDatos entero = leerModeloMemoria(bytes.data(), bytes.size(), true);
    ASSERT_TRUE(entero.ok) << entero.error;
    EXPECT_EQ(entero.muestras.size(), 1u);
}

// ---------------------------------------------------------------- images

std::string escribirPNG(const std::string& nombre, const ag::Image& img) {
    const std::string ruta = rutaTemporal(nombre);
    EXPECT_TRUE(ag::writePNG(ruta, img));
    return ruta;
}

TEST(Imagen, TerrenoGrisDe800) {
    // The weights 1 and 3 tell the axes apart: (10, 20) holds 10 + 60 = 70, and would read 50 with
    // x and y swapped. Rows taken from the bottom up would give 93 and not 0 at (0, 0).
    ag::Image img(800, 800, 1);
    for (int y = 0; y < 800; ++y)
        for (int x = 0; x < 800; ++x)
            *img.at(x, y) = static_cast<std::uint8_t>((x + 3 * y) % 256);
    Pixeles p;
    std::string error;
    ASSERT_TRUE(leerImagen(escribirPNG("gris.png", img), 1, p, error)) << error;
    EXPECT_EQ(p.canales, 1);
    TerrenoImagen t;
    ASSERT_TRUE(terrenoDePixeles(p, t, error)) << error;
    EXPECT_EQ(t.byte(0, 0), 0);
    EXPECT_EQ(t.byte(799, 0), 799 % 256);
    EXPECT_EQ(t.byte(10, 20), 70);
    EXPECT_EQ(t.byte(799, 799), (799 * 4) % 256);
}

TEST(Imagen, TerrenoEnColorOMasGrandeSeLeeIgual) {
    // Grey colours in an RGB file give their level; a larger picture gives
    // its top-left 800 x 800.
    ag::Image img(900, 820, 3);
    for (int y = 0; y < 820; ++y)
        for (int x = 0; x < 900; ++x) {
            // A level divided by 255 comes back as the same byte in the file: (5, 7) holds 12.
            // Rows must be stepped by the picture's own width of 900; with a step of 800 that
            // point would fall on column 205 of row 6 and read 11.
            const float g = ((x + y) % 200) / 255.0f;
            img.set(x, y, {g, g, g});
        }
    Pixeles p;
    std::string error;
    ASSERT_TRUE(leerImagen(escribirPNG("rgb.png", img), 1, p, error)) << error;
    TerrenoImagen t;
    ASSERT_TRUE(terrenoDePixeles(p, t, error)) << error;
    EXPECT_EQ(t.byte(5, 7), 12);
    EXPECT_EQ(t.byte(799, 799), (799 * 2) % 200);
}

// The picture itself reads well; terrenoDePixeles is what refuses it. One short side is enough:
// the height of 900 would do, the width of 100 does not.
TEST(Imagen, TerrenoPequenoSeRechaza) {
    Pixeles p;
    std::string error;
    ASSERT_TRUE(leerImagen(escribirPNG("pequeno.png", ag::Image(100, 900, 1)), 1, p, error)) << error;
    TerrenoImagen t;
    EXPECT_FALSE(terrenoDePixeles(p, t, error));
    EXPECT_EQ(error, "the terrain image is 100x900, it needs at least 800x800");
}

TEST(Imagen, ArchivosQueFaltanOEstanRotos) {
    Pixeles p;
    std::string error;
    EXPECT_FALSE(leerImagen(rutaTemporal("falta.png"), 3, p, error));
    EXPECT_NE(error.find("falta.png"), std::string::npos) << error;

    // Every cut of a whole picture is refused before decoding, with the
    // reason the cut gives.
    const std::vector<char> bytes = leerArchivo(escribirPNG("entera.png", ag::Image(64, 64, 3)));
    struct Corte {
        size_t n;
        const char* error;
    };
    // The cuts sit around the PNG layout: 8 bytes are the signature alone, 23 lack the last byte
    // of the height, and 40 hold the whole header (33 bytes) and part of the next chunk. The last
    // cut loses a single byte, the end of the closing chunk's checksum.
    const Corte cortes[] = {{0, "image in memory: not a PNG picture"},
                            {8, "image in memory: not a PNG picture"},
                            {23, "image in memory: not a PNG picture"},
                            {40, "image in memory: the picture is cut short"},
                            {bytes.size() / 2, "image in memory: the picture is cut short"},
                            {bytes.size() - 1, "image in memory: the picture is cut short"}};
    for (const Corte& c : cortes) {
        Pixeles q;
        std::string e;
        EXPECT_FALSE(leerImagenMemoria(bytes.data(), c.n, 3, q, e)) << c.n;
        EXPECT_EQ(e, c.error) << c.n;
        // A refusal leaves no pixels behind; q is new for each cut, so nothing can be left from an
        // earlier one.
        EXPECT_TRUE(q.datos.empty()) << c.n;
    }
    Pixeles entera;
    ASSERT_TRUE(leerImagenMemoria(bytes.data(), bytes.size(), 3, entera, error)) << error;
    EXPECT_EQ(entera.datos.size(), 64u * 64u * 3u);
}

TEST(Imagen, CabecerasDemasiadoGrandesSeRechazanSinDecodificar) {
    std::vector<char> bytes = leerArchivo(escribirPNG("enorme.png", ag::Image(16, 16, 1)));
    ASSERT_GT(bytes.size(), 24u);
    struct Caso {
        std::uint32_t w, h;
        const char* error;
    };
    const std::string limites = " pixels; at most 4096 a side and 4194304 pixels";
    // Each case breaks one rule: 4097 x 16 is one over the side limit though it has few pixels,
    // 4096 x 4096 keeps both sides but has 16777216 pixels, and 0 x 16 has none.
    const Caso casos[] = {{100000, 100000, "100000 x 100000"},
                          {4097, 16, "4097 x 16"},
                          {4096, 4096, "4096 x 4096"},
                          {0, 16, "0 x 16"}};
    for (const Caso& c : casos) {
        // The header holds the width in bytes 16 to 19 and the height in 20 to 23, highest byte
        // first: 4097 becomes 00 00 10 01. The header's checksum is left as it was, yet the size
        // must be the reason given.
        for (int k = 0; k < 4; ++k) {
            bytes[16 + k] = static_cast<char>(c.w >> (24 - 8 * k));
            bytes[20 + k] = static_cast<char>(c.h >> (24 - 8 * k));
        }
        Pixeles p;
        std::string error;
        EXPECT_FALSE(leerImagenMemoria(bytes.data(), bytes.size(), 1, p, error));
        EXPECT_EQ(error, "image in memory: a picture of " + std::string(c.error) + limites);
    }
    // The largest picture the game takes: 2048 x 2048 (its header alone is
    // read: the rest is then refused as cut short, not as too large).
    for (int k = 0; k < 4; ++k) {
        // 2048 x 2048 is 4194304 pixels, exactly the limit, so the limit itself is allowed.
        bytes[16 + k] = static_cast<char>(2048u >> (24 - 8 * k));
        bytes[20 + k] = static_cast<char>(2048u >> (24 - 8 * k));
    }
    Pixeles grande;
    std::string e;
    EXPECT_FALSE(leerImagenMemoria(bytes.data(), bytes.size(), 1, grande, e));
    EXPECT_EQ(e.find("a picture of"), std::string::npos) << e;
    Pixeles p;
    std::string error;
    // Longer than the 24 bytes that reach the end of the height, so the signature and not the
    // length must be what refuses it.
    const std::string bmp = "BM not a png at all, but long enough";
    EXPECT_FALSE(leerImagenMemoria(bmp.data(), bmp.size(), 3, p, error));
    EXPECT_EQ(error, "image in memory: not a PNG picture");
}

TEST(Imagen, UnFragmentoQueSePasaDelFinalEsUnArchivoCortado) {
    std::vector<char> bytes = leerArchivo(escribirPNG("cortada.png", ag::Image(48, 64, 3)));
    struct Caso {
        const char* nombre;
        std::vector<char> datos;
    };
    // The closing chunk is 12 bytes: length, type and checksum of 4 each, with no data. All the
    // pixel data is still there, and the picture must be refused all the same.
    std::vector<char> sinFin(bytes.begin(), bytes.end() - 12); // no IEND
    std::vector<char> largo = bytes;
    // The first chunk after the header (at 33) claims 16 MB.
    largo[33] = 0x01;
    largo[34] = 0x00;
    largo[35] = 0x00;
    largo[36] = 0x16;
    std::vector<char> enorme = bytes;
    // The length becomes 4294967295. Adding the 12 bytes round a chunk's data in 32 bits would
    // wrap to 11 and seem to fit, so the bound has to hold for this value too.
    for (int k = 33; k < 37; ++k)
        enorme[k] = static_cast<char>(0xFF);
    const Caso casos[] = {{"sin fin", sinFin},
                          {"la mitad", std::vector<char>(bytes.begin(), bytes.begin() + bytes.size() / 2)},
                          {"fragmento de 16 MB", largo},
                          {"fragmento de 4 GB", enorme}};
    for (const Caso& c : casos) {
        Pixeles p;
        std::string error;
        EXPECT_FALSE(leerImagenMemoria(c.datos.data(), c.datos.size(), 3, p, error)) << c.nombre;
        EXPECT_EQ(error, "image in memory: the picture is cut short") << c.nombre;
    }
    // The control case: the untouched bytes must still be read, or a reader that refuses
    // everything would pass.
    Pixeles p;
    std::string error;
    EXPECT_TRUE(leerImagenMemoria(bytes.data(), bytes.size(), 3, p, error)) << error;
}

TEST(Imagen, GlifosRGBYRGBA) {
    ag::Image rgb(48, 64, 3);
    rgb.set(1, 2, {1, 0.5f, 0});
    Pixeles p;
    std::string error;
    // Asking for 0 channels keeps those of the file, 3 here and 4 below, where the terrain tests
    // ask for 1.
    ASSERT_TRUE(leerImagen(escribirPNG("glifo.png", rgb), 0, p, error)) << error;
    EXPECT_EQ(p.canales, 3);
    EXPECT_EQ(p.ancho, 48);
    EXPECT_EQ(p.alto, 64);
    // Pixel (1, 2) starts at byte (2 * 48 + 1) * 3 = 291. Red 255 and blue 0 show that the
    // channels aren't swapped.
    EXPECT_EQ(p.datos[(2 * 48 + 1) * 3], 255);
    EXPECT_EQ(p.datos[(2 * 48 + 1) * 3 + 2], 0);

    ag::Image rgba(20, 10, 4);
    rgba.at(0, 0)[0] = 255;
    rgba.at(0, 0)[3] = 128;
    ASSERT_TRUE(leerImagen(escribirPNG("glifo4.png", rgba), 0, p, error)) << error;
    EXPECT_EQ(p.canales, 4);
    // The fourth byte of the first pixel is its alpha. p still held the RGB glyph, so the second
    // read must replace its contents.
    EXPECT_NEAR(p.datos[3], 128, 1);
}

// Integer division would give 0 for 48 / 64 and 1 for 480 / 360. A height of 0 gives a ratio of 0
// and not infinity.
TEST(Imagen, RazonDeGlifoEnComaFlotante) {
    EXPECT_FLOAT_EQ(razonGlifo(48, 64), 0.75f);
    EXPECT_FLOAT_EQ(razonGlifo(480, 360), 4.0f / 3.0f);
    EXPECT_EQ(razonGlifo(10, 0), 0.0f);
}

} // namespace
