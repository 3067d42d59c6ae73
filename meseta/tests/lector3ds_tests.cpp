// The 3DS reader on small files built here: what it keeps, and how it
// refuses or skips damaged input.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "C3DSLoader.h"
#include "C3DSModel.h"
#include "Fabrica3ds.h"
#include "GraphicApplication.h"
#include "IVideoDriver.h"

using namespace TORVESK;
using namespace fabrica3ds;

namespace {

// Returns the reader's own result so that each test can judge it: 0 when the data was read, even
// if an object was skipped, and -2 when it was refused.
int leer(C3DSLoader& l, const Bytes& b)
{
    return l.LoadFromMemory(b.data(), b.size(), "prueba.3ds");
}

// A driver that records its calls instead of drawing.
class Grabador : public IVideoDriver {
public:
    // One indexed draw. Start and count are in indexes, not faces, so a run of two faces beginning
    // at face 0 is kept as 0 and 6.
    struct Llamada {
        std::string material;
        std::uint32_t inicio, cuenta;
    };
    std::vector<Llamada> llamadas;
    std::vector<Material> materiales; // every SetMaterial, in order
    // Carries the name from SetMaterial to the next indexed draw, which has no material argument
    // of its own. It shows which material was current when the draw came.
    std::string ultimoMaterial;

    // The object registers itself as the current driver, and this is how Render finds it without
    // being handed one. The destructor clears the pointer again, so a later Render cannot reach a
    // recorder that is gone. Two recorders must not be alive together, since they share that one
    // pointer.
    Grabador() { pVideoDriver = this; }
    ~Grabador() override { pVideoDriver = nullptr; }
    void SetMaterial(const Material& m) override
    {
        ultimoMaterial = m.name;
        materiales.push_back(m);
    }
    // Draws made through this call succeed but leave no record, so the tests that count calls see
    // indexed draws alone.
    int RenderVertexArray(e_FACE_TYPE, const void*, std::uint32_t, std::uint32_t, std::uint32_t, std::uint32_t) override
    {
        return 0;
    }
    int RenderIndexedVertex(e_FACE_TYPE, const void* v, std::uint32_t, std::uint32_t, const std::uint32_t*,
                            std::uint32_t iStart, std::uint32_t numIndex, std::uint32_t) override
    {
        // A draw without vertices is refused and not recorded, so it shows up in a test as a call
        // too few.
        if (!v)
            return -1;
        llamadas.push_back({ultimoMaterial, iStart, numIndex});
        return 0;
    }
};

} // namespace

TEST(Lector3dsTest, StoresZUpPointsYUpAndByteColours)
{
    C3DSLoader l;
    ASSERT_EQ(leer(l, triangle()), 0);
    ASSERT_EQ(l.GetMeshList().count("nave"), 1u);
    const Mesh& m = l.GetMeshList().at("nave");
    // The built object has four points but a single face on the first three. The fourth must still
    // be kept.
    ASSERT_EQ(m.numVertex, 4u);
    // A file point (x, y, z) is kept as (x, z, -y).
    EXPECT_EQ(m.pVertex[0].x, 1.0f);
    EXPECT_EQ(m.pVertex[0].y, 3.0f);
    EXPECT_EQ(m.pVertex[0].z, -2.0f);
    EXPECT_EQ(m.numFaces, 1u);
    EXPECT_EQ(m.numIndexes, 3u);
    EXPECT_EQ(m.pIndexes, (std::vector<std::uint32_t>{0, 1, 2}));

    const Material& rojo = l.GetMaterialList().at("rojo");
    EXPECT_FLOAT_EQ(rojo.diffuse.r, 1.0f);
    // Colour bytes are scaled by 255, so 128 becomes about 0.502 and 255 exactly 1.
    EXPECT_FLOAT_EQ(rojo.diffuse.g, 128 / 255.0f);
    EXPECT_FLOAT_EQ(rojo.diffuse.b, 0.0f);
    // The alpha expected after reading a colour is 0, not 1.
    EXPECT_FLOAT_EQ(rojo.diffuse.a, 0.0f);
    EXPECT_FLOAT_EQ(rojo.ambient.r, 63 / 255.0f);
    EXPECT_FLOAT_EQ(rojo.specular.b, 1.0f);
    EXPECT_EQ(rojo.emissive.r, 0.0f);
    // A face points at the entry in the loader's own material list, so addresses are compared
    // here. Such a pointer is good only as long as that entry stays in place.
    EXPECT_EQ(m.pFaces[0].pMaterial, &rojo);
}

TEST(Lector3dsTest, FaceAndVertexNormals)
{
    C3DSLoader l;
    ASSERT_EQ(leer(l, triangle()), 0);
    const Mesh& m = l.GetMeshList().at("nave");
    // (A - B) x (A - C) with A (1,3,-2), B (4,3,-2), C (1,7,-2) = (0, 0, 12).
    EXPECT_FLOAT_EQ(m.pFaces[0].normal.z, 1.0f);
    // The centre is the mean of the three corners: x is (1 + 4 + 1) / 3 = 2 and y is (3 + 3 + 7) /
    // 3 = 13/3.
    EXPECT_FLOAT_EQ(m.pFaces[0].center.x, 2.0f);
    EXPECT_FLOAT_EQ(m.pFaces[0].center.y, 13.0f / 3.0f);
    EXPECT_FLOAT_EQ(m.pFaces[0].center.z, -2.0f);
    // Each of these corners belongs to one face only, so its normal has to equal that face's
    // normal.
    for (int v = 0; v < 3; ++v)
        EXPECT_FLOAT_EQ(m.pVertex[v].nz, 1.0f);
    // A vertex that no face uses keeps a zero normal.
    EXPECT_EQ(m.pVertex[3].nx, 0.0f);
    EXPECT_EQ(m.pVertex[3].ny, 0.0f);
    EXPECT_EQ(m.pVertex[3].nz, 0.0f);
}

TEST(Lector3dsTest, UnknownMaterialLeavesFacesWithout)
{
    // The group names a material that the data never defines. That is no reason to refuse the
    // file: the load returns 0 and the face is left with a null material, which drawing has to
    // cope with.
    Bytes b = file(object("nave", cat({vertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}), faces({{0, 1, 2}}, group("nada", {0}))})));
    C3DSLoader l;
    ASSERT_EQ(leer(l, b), 0);
    EXPECT_EQ(l.GetMeshList().at("nave").pFaces[0].pMaterial, nullptr);
}

TEST(Lector3dsTest, LaterObjectAndMaterialOfTheSameNameReplaceTheEarlier)
{
    // The two versions differ in what the test looks at, one face against two and a red of 10
    // against 255, so the values show which one was kept. The sizes of 1 show that the earlier
    // entry did not stay beside it.
    Bytes b = file(cat({material("m", 10, 10, 10), material("m", 255, 0, 0),
                        object("a", cat({vertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}), faces({{0, 1, 2}}, group("m", {0}))})),
                        object("a", cat({vertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}}),
                                         faces({{0, 1, 2}, {1, 3, 2}})}))}));
    C3DSLoader l;
    ASSERT_EQ(leer(l, b), 0);
    ASSERT_EQ(l.GetMeshList().size(), 1u);
    EXPECT_EQ(l.GetMeshList().at("a").numFaces, 2u);
    ASSERT_EQ(l.GetMaterialList().size(), 1u);
    EXPECT_FLOAT_EQ(l.GetMaterialList().at("m").diffuse.r, 1.0f);
}

TEST(Lector3dsTest, GroupsAtMeshLevelAndTextureMapsAreRead)
{
    // The colour comes after the texture-map chunk, so it is found only if the reader leaves that
    // chunk and goes on with the material.
    Bytes mat = chunk(0xAFFF, cat({chunk(0xA000, name("t")), chunk(0xA200, cat({chunk(0xA300, name("x.png"))})),
                                   colour(0xA020, 0, 255, 0)}));
    // Here the group is a sibling of the face chunk, not nested inside it as in the other tests.
    // It must come after the faces, because its numbers refer to faces already read.
    Bytes b = file(cat({mat, object("o", cat({vertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}), faces({{0, 1, 2}}),
                                              group("t", {0}), chunk(0x4160, Bytes(48, 0))}))}));
    C3DSLoader l;
    ASSERT_EQ(leer(l, b), 0);
    EXPECT_FLOAT_EQ(l.GetMaterialList().at("t").diffuse.g, 1.0f);
    EXPECT_EQ(l.GetMeshList().at("o").pFaces[0].pMaterial, &l.GetMaterialList().at("t"));
}

TEST(Lector3dsTest, ContainersNestedDeeperThanAnyStackAreRead)
{
    // 200 000 main chunks one in another (1.2 MB of headers) round a craft,
    // then a second craft back at the top; and a material whose colour lies
    // under as many texture-map headers. A reader that called itself for
    // each level would run out of stack thousands of levels before.
    const std::size_t niveles = 200000;
    // Reading the second craft proves that the reader finds its way out of all the nested chunks
    // again, not just down to the innermost one.
    Bytes b = cat({anidado(0x4D4D, niveles, triangle("hondo")), triangle("arriba")});
    C3DSLoader l;
    ASSERT_EQ(leer(l, b), 0) << l.GetLastMessage();
    ASSERT_EQ(l.GetMeshList().size(), 2u);
    EXPECT_EQ(l.GetMeshList().at("hondo").numFaces, 1u);
    EXPECT_EQ(l.GetMeshList().at("arriba").numFaces, 1u);

    // The green lies at the bottom of the nested headers and still has to reach material t. The
    // blue is a different colour of the same material and stands after the nest.
    Bytes mapa = chunk(0xAFFF, cat({chunk(0xA000, name("t")), anidado(0xA200, niveles, colour(0xA020, 0, 255, 0)),
                                    colour(0xA010, 0, 0, 255)}));
    C3DSLoader m;
    ASSERT_EQ(leer(m, file(mapa)), 0) << m.GetLastMessage();
    EXPECT_FLOAT_EQ(m.GetMaterialList().at("t").diffuse.g, 1.0f);
    // After the texture maps the material's own chunks go on.
    EXPECT_FLOAT_EQ(m.GetMaterialList().at("t").ambient.b, 1.0f);
}

TEST(Lector3dsTest, LongNamesAreCutAndTheirRestPassedOver)
{
    // Of the 100 letters 63 are kept. The other 37 and the closing zero must still be consumed, or
    // the object's chunks would be looked for in the middle of the name. The face count below
    // shows that they were found.
    std::string largo(100, 'n');
    C3DSLoader l;
    ASSERT_EQ(leer(l, triangle(largo)), 0);
    ASSERT_EQ(l.GetMeshList().size(), 1u);
    EXPECT_EQ(l.GetMeshList().begin()->first, std::string(63, 'n'));
    EXPECT_EQ(l.GetMeshList().begin()->second.numFaces, 1u);
}

// Damaged files: the result, what is kept, and the message.
struct CasoMalo {
    // Becomes part of the test's name, so it must be unique in the list and hold only letters,
    // digits or underscores.
    const char* nombre;
    Bytes bytes;
    int resultado;
    // How many meshes the list holds after the load. A refused file must leave 0, even when a good
    // object came before the damage.
    std::size_t mallas;
    // A part of the expected text, not the whole of it. It is looked for both in the loader's last
    // message and in what was written to standard error.
    const char* mensaje;
};

class Lector3dsMaloTest : public testing::TestWithParam<CasoMalo> {};

TEST_P(Lector3dsMaloTest, RefusesOrSkipsWithAMessage)
{
    const CasoMalo& c = GetParam();
    C3DSLoader l;
    // The capture has to start before the load, because the message is written during it. The
    // check on the result is an EXPECT so that a failure cannot leave the function with the
    // capture still open; googletest allows one at a time.
    testing::internal::CaptureStderr();
    EXPECT_EQ(leer(l, c.bytes), c.resultado);
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(l.GetMeshList().size(), c.mallas);
    EXPECT_NE(l.GetLastMessage().find(c.mensaje), std::string::npos) << l.GetLastMessage();
    EXPECT_NE(err.find(c.mensaje), std::string::npos) << err;
}

// The smallest set of points a face can use: indexes 0 to 2 are valid and 3 is the first one past
// the end.
Bytes triVerts()
{
    return vertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
}

// Where chunk gets a third argument, it is the declared length, put in place of the true one.
// EditorPastItsMainChunk shows why 40 bytes follow: the inner chunk claims bytes 6 to 36 and its
// parent ends at 22, but the file has 62, so only the check against the parent can catch it.
// Damage to lengths or counts gives -2. A bad vertex index drops just that object with result 0,
// and a bad face number in a group keeps the mesh: of 0, 1 and 900 with one face read, two are
// passed over.
INSTANTIATE_TEST_SUITE_P(
    Casos, Lector3dsMaloTest,
    testing::Values(
        CasoMalo{"LengthBelowHeader", cat({triangle(), chunk(0x1234, {}, 3)}), -2, 0, "shorter than its header"},
        CasoMalo{"LengthHuge", file(chunk(0x4000, name("x"), 0xFFFFFFFF)), -2, 0, "runs past the end of"},
        CasoMalo{"PastEndOfFile", chunk(0x4D4D, chunk(0x3D3D, {}), 400), -2, 0, "runs past the end of the file"},
        CasoMalo{"EditorPastItsMainChunk", cat({chunk(0x4D4D, chunk(0x3D3D, Bytes(10, 0), 30)), Bytes(40, 0)}), -2, 0,
                 "chunk 0x3D3D at byte 6 (length 30) runs past the end of its enclosing chunk"},
        CasoMalo{"TextureMapPastItsMaterial",
                 file(chunk(0xAFFF, cat({chunk(0xA000, name("m")), chunk(0xA200, colour(0xA020, 1, 2, 3), 90)}))), -2, 0,
                 "chunk 0xA200 at byte 26 (length 90) runs past the end of material m"},
        CasoMalo{"PastEnclosingChunk", file(chunk(0x4000, cat({name("o"), chunk(0x4100, triVerts(), 300)}))), -2, 0,
                 "runs past the end of object o"},
        CasoMalo{"VertexCountPastChunk", file(object("o", chunk(0x4110, Bytes{10, 0, 0, 0}))), -2, 0,
                 "10 vertices run past their chunk"},
        CasoMalo{"FaceCountPastChunk", file(object("o", cat({triVerts(), chunk(0x4120, Bytes{5, 0, 0, 0, 1, 0})}))), -2, 0,
                 "5 faces run past their chunk"},
        CasoMalo{"FaceIndexPastVertices", file(object("o", cat({triVerts(), faces({{0, 1, 3}})}))), 0, 0,
                 "face 0 uses vertex 3 of 3; object skipped"},
        CasoMalo{"FacesBeforeVertices", file(object("o", faces({{0, 1, 2}}))), 0, 0, "uses vertex 0 of 0; object skipped"},
        CasoMalo{"GroupFacesPastFaceCount",
                 file(cat({material("m", 1, 2, 3), object("o", cat({triVerts(), faces({{0, 1, 2}}, group("m", {0, 1, 900}))}))})),
                 0, 1, "material group m names 2 faces past the 1 faces read"},
        CasoMalo{"GroupBeforeFaces",
                 file(cat({material("m", 1, 2, 3), object("o", cat({triVerts(), group("m", {0}), faces({{0, 1, 2}})}))})), 0, 1,
                 "names 1 faces past the 0 faces read"},
        CasoMalo{"GroupCountPastChunk", file(object("o", cat({triVerts(), faces({{0, 1, 2}}, chunk(0x4130, Bytes{'m', 0, 9, 0}))}))),
                 -2, 0, "material group m runs past its chunk"},
        CasoMalo{"ShortColour", file(chunk(0xAFFF, cat({chunk(0xA000, name("m")), chunk(0xA020, Bytes{0x11, 0, 7, 0, 0, 0})}))),
                 -2, 0, "colour chunk 0xA020 too short"}),
    [](const testing::TestParamInfo<CasoMalo>& i) { return std::string(i.param.nombre); });

TEST(Lector3dsTest, EveryCutOfAGoodFileIsReadOrRefusedSafely)
{
    Bytes b = triangle();
    for (std::size_t n = 0; n < b.size(); ++n) {
        // A new loader for each cut, so that a mesh kept from an earlier one cannot hide or fake a
        // result.
        C3DSLoader l;
        testing::internal::CaptureStderr();
        // The cut is copied into a vector of exactly n bytes. A read past its end then leaves the
        // vector instead of landing in the rest of the good file.
        int r = leer(l, Bytes(b.begin(), b.begin() + static_cast<long>(n)));
        testing::internal::GetCapturedStderr();
        EXPECT_TRUE(r == 0 || r == -2) << n;
        if (r == -2) {
            EXPECT_TRUE(l.GetMeshList().empty());
        }
    }
}

TEST(Lector3dsTest, PaddingShorterThanAHeaderIsIgnored)
{
    // Three bytes cannot hold a chunk header of six, so they do not count as a damaged chunk. A
    // whole header with a bad length in the same place is refused, as the LengthBelowHeader case
    // shows.
    Bytes b = cat({triangle(), Bytes{0, 0, 0}});
    C3DSLoader l;
    EXPECT_EQ(leer(l, b), 0);
    EXPECT_EQ(l.GetMeshList().size(), 1u);
}

TEST(Lector3dsTest, MissingFileAndFileOnDisk)
{
    C3DSLoader l;
    EXPECT_EQ(l.Load("/nonexistent-folder", "pondra2.3ds"), -1);
    std::string carpeta = testing::TempDir();
    Bytes b = triangle();
    std::FILE* f = std::fopen((carpeta + "/prueba.3ds").c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fwrite(b.data(), 1, b.size(), f);
    std::fclose(f);
    // The same loader is used again after its failed load: a missing file must not stop the next
    // one from being read.
    EXPECT_EQ(l.Load(carpeta.c_str(), "prueba.3ds"), 0);
    EXPECT_EQ(l.GetMeshList().size(), 1u);
}

// With three indexes a face, faces 0 and 1 give start 0 and count 6, face 2 gives 6 and 3, and
// face 3 gives 9 and 3. The red of face 3 cannot join the first run because face 2 lies between
// them.
TEST(Lector3dsTest, RenderDrawsOneCallPerRunOfAMaterial)
{
    // Faces 0, 1 red, 2 without a group, 3 red again; one object without faces.
    Bytes b = file(cat({material("rojo", 255, 0, 0),
                        object("a", cat({vertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}}),
                                         faces({{0, 1, 2}, {1, 3, 2}, {0, 1, 3}, {0, 2, 3}}, group("rojo", {0, 1, 3}))})),
                        object("b", triVerts())}));
    C3DSLoader l;
    ASSERT_EQ(leer(l, b), 0);
    // An object with points but no faces stays in the list, and the three calls counted below show
    // that it adds no draw.
    ASSERT_EQ(l.GetMeshList().at("b").numFaces, 0u);

    l.Render(); // without a driver: nothing, no crash
    Grabador g;
    l.Render();
    ASSERT_EQ(g.llamadas.size(), 3u);
    EXPECT_EQ(g.llamadas[0].material, "rojo");
    EXPECT_EQ(g.llamadas[0].inicio, 0u);
    EXPECT_EQ(g.llamadas[0].cuenta, 6u);
    EXPECT_EQ(g.llamadas[1].material, ""); // the plain grey
    EXPECT_EQ(g.llamadas[1].inicio, 6u);
    EXPECT_EQ(g.llamadas[1].cuenta, 3u);
    EXPECT_EQ(g.llamadas[2].material, "rojo");
    EXPECT_EQ(g.llamadas[2].inicio, 9u);
    EXPECT_EQ(g.llamadas[2].cuenta, 3u);
}

TEST(Lector3dsTest, WithNothingToDrawRenderStillSetsThePlainGrey)
{
    // The frame draws the ground after the craft, under the material state
    // the craft leaves; without a craft it must not be the flame's green
    // glow. Empty, missing, refused: the plain grey is set, nothing drawn.
    Bytes sinCaras = file(cat({material("rojo", 255, 0, 0), object("b", triVerts())}));
    // The last input is 0x4D throughout, so its first chunk declares a length of 0x4D4D4D4D, about
    // 1.3 billion bytes, and the file is refused. The results differ between the three inputs,
    // which is why the load's return value is not checked.
    for (const Bytes& b : {Bytes{}, sinCaras, Bytes(triangle().size() - 5, 0x4D)}) {
        C3DSLoader l;
        testing::internal::CaptureStderr();
        leer(l, b);
        testing::internal::GetCapturedStderr();
        Grabador g;
        l.Render();
        EXPECT_TRUE(g.llamadas.empty());
        // Exactly one material is set although no draw follows it.
        ASSERT_EQ(g.materiales.size(), 1u);
        const Material& m = g.materiales[0];
        EXPECT_STREQ(m.name, "");
        EXPECT_FLOAT_EQ(m.ambient.r, 0.2f);
        EXPECT_FLOAT_EQ(m.diffuse.g, 0.8f);
        EXPECT_EQ(m.emissive.g, 0.0f);
    }
}

TEST(GraphicApplicationTest, MissingModelIsReportedAndTheGameGoesOn)
{
    GraphicApplication app;
    // Constructing the application is enough to have a current driver; no other call comes before
    // this check.
    ASSERT_NE(IVideoDriver::GetVideoDriver(), nullptr);
    testing::internal::CaptureStderr();
    EXPECT_EQ(app.CreateSceneObjects("/nonexistent-folder", "pondra2"), -1);
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("Error al cargar el fichero: "), std::string::npos);
    EXPECT_NE(err.find("pondra2.3ds"), std::string::npos);
    // The object is entered under its file name even though its load failed, so code that looks it
    // up still finds one.
    ASSERT_EQ(app.GetObjectList().count("pondra2.3ds"), 1u);
    const auto* modelo = dynamic_cast<const C3DSModel*>(app.GetObjectList().at("pondra2.3ds").get());
    ASSERT_NE(modelo, nullptr);
    EXPECT_STREQ(modelo->GetName(), "pondra2.3ds");
    // A second call keeps the one object.
    testing::internal::CaptureStderr();
    app.CreateSceneObjects("/nonexistent-folder", "pondra2");
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(app.GetObjectList().size(), 1u);
}

// The craft model as the game loads it: every file that leaves no craft to
// draw is said on standard error, ending with the message box's line.
struct CasoModelo {
    const char* nombre;
    bool escribir; // false: no file at all
    Bytes bytes;
    // 0 for a craft that can be drawn, -1 for no file, -2 for a file refused by the reader, and -3
    // for one that was read but left no triangles.
    int resultado;
    const char* motivo; // the reader's or the application's line ("" for none)
};

// Takes its bytes by value, so the caller's stay whole. n must not exceed the size, since resize
// would then add zeros instead of cutting.
Bytes cortado(Bytes b, std::size_t n)
{
    b.resize(n);
    return b;
}

class ModeloTest : public testing::TestWithParam<CasoModelo> {};

TEST_P(ModeloTest, AModelThatLeavesNoCraftIsReported)
{
    const CasoModelo& c = GetParam();
    std::string raiz = testing::TempDir() + "/modelos-" + c.nombre;
    std::string carpeta = raiz + "/pondra2";
    // The folder is removed first because create_directories returns true only when it made
    // something new; remains of an earlier run would fail the next line.
    std::filesystem::remove_all(raiz);
    ASSERT_TRUE(std::filesystem::create_directories(carpeta));
    if (c.escribir) {
        std::FILE* f = std::fopen((carpeta + "/pondra2.3ds").c_str(), "wb");
        ASSERT_NE(f, nullptr);
        // An empty vector may have a null data pointer, which fwrite should not be given. The file
        // has been created by then, so the case still gets its file of 0 bytes.
        if (!c.bytes.empty())
            std::fwrite(c.bytes.data(), 1, c.bytes.size(), f);
        std::fclose(f);
    }
    GraphicApplication app;
    testing::internal::CaptureStderr();
    EXPECT_EQ(app.CreateSceneObjects(raiz, "pondra2"), c.resultado);
    std::string err = testing::internal::GetCapturedStderr();
    if (c.resultado == 0) {
        EXPECT_EQ(err, "");
    } else {
        // An empty reason is found in any text, so for the Missing case the closing line is the
        // real check.
        EXPECT_NE(err.find(c.motivo), std::string::npos) << err;
        const std::string caja = "Error al cargar el fichero: pondra2.3ds\n";
        // Without this check a shorter text would make the unsigned subtraction below wrap round,
        // and substr would throw instead of reporting a plain failure.
        ASSERT_GE(err.size(), caja.size());
        EXPECT_EQ(err.substr(err.size() - caja.size()), caja) << err;
    }
    EXPECT_EQ(app.GetLoader().HasFaces(), c.resultado == 0);
    EXPECT_EQ(app.GetObjectList().size(), 1u);
}

// In EveryObjectSkipped the reader itself returns 0, having dropped the one object. The
// application turns that into -3 because no faces are left.
INSTANTIATE_TEST_SUITE_P(
    Casos, ModeloTest,
    testing::Values(CasoModelo{"Good", true, triangle(), 0, ""},
                    CasoModelo{"Missing", false, {}, -1, ""},
                    CasoModelo{"Empty", true, {}, -3, "/pondra2/pondra2.3ds: no triangles to draw\n"},
                    CasoModelo{"NoMesh", true, file(material("m", 1, 2, 3)), -3, "no triangles to draw"},
                    CasoModelo{"EveryObjectSkipped", true, file(object("o", faces({{0, 1, 2}}))), -3,
                               "object skipped"},
                    CasoModelo{"Cut", true, cortado(triangle(), 40), -2,
                               "runs past the end of the file; file not read"}),
    [](const testing::TestParamInfo<CasoModelo>& i) { return std::string(i.param.nombre); });
