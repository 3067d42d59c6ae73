// The ground: a 126 x 126 grid of heights read from an image, sample (i, j)
// at world (0.8 i, height, 0.8 j), 100 units on a side. A crash (or the B
// key) blasts craters into it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "CVector.h"
#include "LectorImagen.h"

class Terrain {
public:
    static constexpr int kN = 126;           // samples per side
    static constexpr float kLado = 100.0f;   // world units per side
    static constexpr float kPaso = 0.8f;     // world units between samples
    static constexpr float kSinSuelo = -100.0f; // the lookup's answer off the terrain

    // Reads the height image "textures/defaulImgGen.png" (the ground
    // texture and display list come with prepararGL, once there is a
    // graphics context).
    Terrain();
    // Does nothing: a flat grid at height 0.
    explicit Terrain(const char* archivo);
    virtual ~Terrain();
    Terrain(const Terrain&) = delete;
    Terrain& operator=(const Terrain&) = delete;

    // The image sample for world x, z: the red byte / 256 of pixel column
    // trunc((W - 1) x / 100), row trunc((H - 1) z / 100) (row 0 at the
    // bottom); 0 when the image has no such pixel or no colour to read.
    static float getHeight(FIBITMAP* imagen, float x, float z);
    // The grid height under world x, z; kSinSuelo off the terrain.
    float getHeightFromXZCoordFromMatrix(float x, float z) const;
    // The same as an explicit answer: no value where there is no ground.
    // Off the terrain are x or z outside (0, 100), and the strip from
    // about 99.6 to 100 whose rounded index would be 126, past the grid.
    std::optional<float> alturaSuelo(float x, float z) const;
    // Blasts a crater 10 grid steps wide at x, z (cells more than about 4
    // from y in height are spared). False, with a message, off the terrain.
    bool boom(float x, float y, float z);

    int getSize() const { return static_cast<int>(kLado); }
    // The ground texture's coordinate at a world x or z: x / 125 (the
    // grid's last index), so the terrain's 100 units span 0 to 0.8 of the
    // picture.
    static float coordenadaTextura(float mundo) { return mundo / static_cast<float>(kN - 1); }
    float altura(int i, int j) const { return alturas_[indice(i, j)]; }
    void setAltura(int i, int j, float h);

    // The ground's unit normal at grid point (i, j), from the slopes to its
    // neighbours (one-sided at the grid's edges). The lighting needs it: a
    // ground drawn without normals is as bright in a crater as on the plain
    // around it.
    CVector normal(int i, int j) const;

    // What the display lists draw: every grid point (vertex (i, j) at index
    // i * kN + j) with its position, normal and texture coordinates, and
    // the quads (i, j), (i, j + 1), (i + 1, j + 1), (i + 1, j), four
    // indices each, i and j from 0 to kN - 2, listed block by block: the
    // grid's 125 x 125 quads in 5 x 5 blocks of 25 x 25, each with the
    // box it fills, so that a block out of sight can be left out.
    static constexpr int kBloque = 25;
    struct Bloque {
        std::size_t primero, cuenta; // its quads' indices in `indices`
        float x0, x1, y0, y1, z0, z1; // its box in world units
    };
    struct Malla {
        std::vector<float> posiciones; // x, y, z
        std::vector<float> normales;   // x, y, z
        std::vector<float> texturas;   // u, v
        std::vector<unsigned> indices;
        std::vector<Bloque> bloques;
    };
    void construirMalla(Malla& m) const;

    // Fills the grid from a height image with the messages the game prints:
    // the format from the file name, the load, the grid size. A file that
    // cannot be read (a name of no picture format; a file that is missing,
    // not a PNG, BMP or JPEG, too large or broken, see LectorImagen.h), or
    // an image without colours to read (8-bit or other formats with no red
    // byte), is reported and leaves the ground flat. Answers whether the
    // heights come from the image.
    bool leerMapa(const std::string& archivo, std::ostream& out, std::ostream& err);
    // The same from bytes in memory (the format from the contents).
    bool leerMapaMemoria(const std::uint8_t* datos, std::size_t tam, std::ostream& out, std::ostream& err);
    // Heights from an image already loaded (4 x getHeight at every sample).
    void cargarAlturas(FIBITMAP* imagen);

    // Graphics: the ground texture (310) and the display lists of quads:
    // one per block, and list 310 calling them all.
    void prepararGL();
    void generarDisplaylistTerreno(int id);
    // The blocks in sight (the picture of renderCompleto, for less work).
    void render();
    // Every block: list 310.
    void renderCompleto();
    // How many blocks the last render drew.
    int bloquesDibujados() const { return bloquesDibujados_; }
    void reloadTextures();

private:
    static std::size_t indice(int i, int j) { return static_cast<std::size_t>(i) * kN + static_cast<std::size_t>(j); }
    // Keeps the image (or its absence, reported with `error`) and fills
    // the grid from it.
    bool tomarImagen(BitmapFI imagen, const std::string& error, std::ostream& out, std::ostream& err);
    bool alturasDeImagen(FIBITMAP* imagen, std::ostream& err);

    int id_ = 310;
    std::string archivoTextura_ = "textures/textureMoon.jpg";
    std::string archivoMapa_ = "textures/defaulImgGen.png";
    std::vector<float> alturas_;
    int n_ = kN;
    BitmapFI imagen_; // kept for the run
    std::vector<Bloque> bloques_;  // as the lists were compiled
    unsigned listaBloques_ = 0;     // the first block's list
    int bloquesDibujados_ = 0;
    bool listaHecha_ = false;
    bool listaPendiente_ = false; // heights changed since the list was compiled
};
