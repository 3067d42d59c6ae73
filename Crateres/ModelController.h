// Reads the game's 3D assets: the ship model (a subset of the OBJ geometry
// format and its MTL material companion), its texture, and the moon's
// heightmap (a palettised BMP) as a height grid; draws models.
#pragma once

#include <FreeImage.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "CollisionShape.h"
#include "Land.h"
#include "Model.h"
#include "Point.h"

class ModelController {
public:
    // Model files and heightmaps above this size are refused.
    static constexpr std::size_t TAMANO_MAXIMO_ARCHIVO = 64u << 20;
    // Heightmaps wider or taller than this are refused.
    static constexpr int LADO_MAXIMO_MAPA = 2048;
    // Texture files above this size, and textures wider or taller than
    // this, are refused.
    static constexpr std::size_t TAMANO_MAXIMO_TEXTURA = 32u << 20;
    static constexpr std::uint32_t LADO_MAXIMO_TEXTURA = 2048;

    static ModelController* getInstance();

    // Reads filePath + fileMtl, then filePath + fileObj. None (null) when a
    // file is missing, unreadable or malformed; getError() says why. The
    // controller keeps the model.
    Model* loadModel(const char* fileObj, const char* fileMtl, const char* filePath);
    // The grid of heights of the BMP at filePath + fileObj: (index - 128) *
    // altMaxima / 256 per pixel, y = 0 the bottom row. None when the file is
    // missing, cannot be decoded or is not palettised.
    std::optional<Alturas> loadLandModel(const char* fileObj, const char* filePath, float altMaxima, int& width,
                                         int& height);
    // The same from the bytes of a BMP file.
    std::optional<Alturas> alturasDeBMP(const std::uint8_t* data, std::size_t size, float altMaxima, int& width,
                                        int& height);

    // Reading a model from memory, as loadModel does with its two files.
    Model* parseModelText(const std::string& mtl, const std::string& obj);

    static std::unique_ptr<CollisionShape> createCollisionSphere(const Point* centro, float radio);
    static std::unique_ptr<CollisionShape> createCollisionPlane() { return nullptr; }

    // Drawing (the program's drawing code).
    // Every shape in order, from a display list made at the model's first
    // draw with that texturing: the same calls, sent to GL once.
    void drawModel(const Model* model, bool textured) const;
    // The same, shape by shape: the reference drawModel is checked against.
    void dibujarFormaAForma(const Model* model, bool textured) const;
    void drawShape(const Shape* shape, bool textured) const;
    void drawCollisionModel(const Model* model, const Point* position, const Point* vertical) const;

    using Imagen = std::unique_ptr<FIBITMAP, void (*)(FIBITMAP*)>;
    // The texture picture of the PNG file at `path`: read whole, its frame
    // checked, then decoded. None, with the reason in `error`, when the file
    // cannot be read, is too big, is not a whole PNG within
    // LADO_MAXIMO_TEXTURA a side, or does not decode.
    static Imagen leerTexturaPNG(const std::string& path, std::string& error);
    // The same from the bytes of a PNG file.
    static Imagen texturaDePNG(const std::uint8_t* data, std::size_t size, std::string& error);

    // Loads and uploads a texture image, giving its GL name (0: none). The
    // program sets it; without it models have no texture.
    std::function<unsigned(const std::string& path)> cargadorDeTexturas;

    const std::string& getError() const { return error; }
    const std::string& getImageFileName() const { return imageFileName; }
    unsigned getTexture() const { return SPACE_SHIP_1_TEXTURE; }

private:
    struct Cara {
        std::vector<int> v, t, n;
        bool conTexturas = false, conNormales = false;
    };

    void limpiar();
    bool parseFile(const std::string& name, const std::string& text);
    bool parseLine(const std::string& line);
    static bool comandoReconocido(const std::string& token);
    bool paramsToModel(const std::string& token, const std::vector<std::string>& args);
    bool leerCara(const std::vector<std::string>& args);
    std::unique_ptr<Model> parseModel();
    bool fallo(const std::string& text);

    std::string path;
    std::string imageFileName;
    std::vector<Point> vertices;
    std::vector<Point> textureVertices;
    std::vector<Point> normals;
    std::vector<Cara> caras;
    std::unique_ptr<Model> model;
    unsigned SPACE_SHIP_1_TEXTURE = 0;

    // Display lists of the models drawn so far, by model and texturing;
    // they belong to the GL context, which frees them with itself.
    mutable std::map<std::pair<const Model*, bool>, unsigned> listas;

    std::string archivo; // the file being read, for messages
    int linea = 0;
    std::string error;
};

// Both files can be opened for reading.
bool existenArchivos(const std::string& fileMtl, const std::string& fileObj);
float colorToFloat(float index, float altMaxima);
