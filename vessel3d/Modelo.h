// A model imported with Assimp and drawn node by node in immediate mode,
// with its list of textures (texture n goes to each node's mesh n).
// The model owns its scene and its textures.
#pragma once

#include <GL/gl.h>

#include <memory>
#include <string>
#include <vector>

#include <assimp/scene.h>

struct Texturas {
    GLuint nombre = 0;
};

class Modelo {
public:
    Modelo();
    ~Modelo();
    Modelo(const Modelo&) = delete;
    Modelo& operator=(const Modelo&) = delete;

    // Imports the file; false (with Assimp's reason in `error`) when it
    // cannot be read or holds no meshes to draw.
    bool CargarModelo(const std::string& archivo, std::string& error);
    void AgregarTextura(Texturas t) { texturas.push_back(t); }
    void Dibujar() const;

    std::vector<Texturas> texturas;

private:
    void recursive_render(const aiScene* sc, const aiNode* nd) const;
    struct Liberar {
        void operator()(const aiScene* s) const;
    };
    std::unique_ptr<const aiScene, Liberar> scene;
};

void aplicarMaterial(const aiMaterial* mtl);
void Color4f(const aiColor4D* color);
void color4_to_float4(const aiColor4D* c, float f[4]);
void set_float4(float f[4], float a, float b, float c, float d);

namespace vessel3d {

// The image at path as a GL texture. An image that cannot be loaded
// prints "No se ha encontrado la imagen" and ends the program with code 1;
// a pixel size other than 3 or 4 bytes prints "ERROR: Bytes por pixel" and
// leaves the texture without an image.
GLuint cargarTextura(const std::string& archivo);

// Loads the texture (and the craft's two further textures for the craft's
// model), then the model; a model that cannot be read is reported and
// ends the program with code 1.
void cargarModelo(const std::string& archivoModelo, const std::string& archivoTextura, Modelo& m);

} // namespace vessel3d

extern const char* const NOMBRE_MODELO_NAVE;
extern const char* const NOMBRE_TEXTURA_NAVE1;
extern const char* const NOMBRE_TEXTURA_NAVE2;
extern const char* const NOMBRE_TEXTURA_NAVE3;
extern const char* const NOMBRE_MODELO_MISIL;
extern const char* const NOMBRE_MODELO_HUD;
extern const char* const NOMBRE_TEXTURA_HUD;
extern const char* const NOMBRE_TEXTURA_PISO;
