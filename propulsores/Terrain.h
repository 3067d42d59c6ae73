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

struct FIBITMAP;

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
    float altura(int i, int j) const { return alturas_[indice(i, j)]; }
    void setAltura(int i, int j, float h);

    // Fills the grid from a height image with the messages the game prints:
    // the format from the file name, the load, the grid size. A file that
    // cannot be read, or an image without colours to read (8-bit or other
    // formats with no red byte), is reported and leaves the ground flat.
    // Answers whether the heights come from the image.
    bool leerMapa(const std::string& archivo, std::ostream& out, std::ostream& err);
    // The same from bytes in memory (the format from the contents).
    bool leerMapaMemoria(const std::uint8_t* datos, std::size_t tam, std::ostream& out, std::ostream& err);
    // Heights from an image already loaded (4 x getHeight at every sample).
    void cargarAlturas(FIBITMAP* imagen);

    // Graphics: the ground texture (310) and the display list of quads.
    void prepararGL();
    void generarDisplaylistTerreno(int id);
    void render();
    void reloadTextures();

private:
    static std::size_t indice(int i, int j) { return static_cast<std::size_t>(i) * kN + static_cast<std::size_t>(j); }
    bool alturasDeImagen(FIBITMAP* imagen, std::ostream& err);

    struct LiberaBitmap {
        void operator()(FIBITMAP* b) const;
    };

    int id_ = 310;
    std::string archivoTextura_ = "textures/textureMoon.jpg";
    std::string archivoMapa_ = "textures/defaulImgGen.png";
    std::vector<float> alturas_;
    int n_ = kN;
    std::unique_ptr<FIBITMAP, LiberaBitmap> imagen_; // kept for the run
    bool listaHecha_ = false;
    bool listaPendiente_ = false; // heights changed since the list was compiled
};

// Largest height image accepted (larger ones are refused before their
// pixels are decoded): 8192 on a side, 8 M pixels in all.
constexpr unsigned kLadoMaximoMapa = 8192;
constexpr unsigned long long kPixelesMaximosMapa = 8ull << 20;
