// The GL side of the scenery and the models: start state, terrain list,
// textures, sky box, fog, lights, model lists and the 2D overlay.
#pragma once

#include <GL/gl.h>

#include <string>
#include <vector>

#include "Imagen.h"
#include "Modelo.h"
#include "Terreno.h"

void initGL();

// Refills the height table from the terrain image; with start false it
// first carves a crater centred at `choque`. The mesh is then rebuilt
// from the same bytes (TerrenoGL).
void cargarTerreno(Posiciones& posiciones, const Vertex& choque, TerrenoImagen& pixels, bool start);

// Issues a model into the display list being compiled, one triangle batch
// per face.
void dibujarModelo(const ModeloDatos& modelo);

// The textures. Each returns false and sets `error` when a file cannot be
// read.
bool cargarImagen(const std::string& archivo, GLuint& textura, std::string& error);
// cargarImagen in two steps: the file read and its mipmap levels made
// without GL (so on any thread), then the texture object made from them.
struct TexturaLeida {
    bool ok = false;
    std::string error;
    std::vector<Pixeles> niveles;
};
TexturaLeida leerTextura(const std::string& archivo);
GLuint subirTextura(const TexturaLeida& leida);
bool loadImagesSkyBox(GLuint skybox[5], std::string& error);
bool inicializarTexto(GLuint fuente[38], float sizeT[38], std::string& error);

// Level 0 and every smaller level of the bound texture from the pixels
// (MODULATE textures of the game all have mipmaps built).
void construirMipmaps(const Pixeles& p);
// The same in two steps: the levels without GL (for a square power of two
// each one half the one above; any other picture stays one level, which
// gluBuild2DMipmaps scales), then their upload to the bound texture.
std::vector<Pixeles> nivelesMipmap(Pixeles p);
void subirMipmaps(const std::vector<Pixeles>& niveles);

void cargarSkyBox(const GLuint skybox[5]);
void cargarNiebla();
void cargarLuz();
void cargarLuzNave();

// The whole 2D overlay of a frame: the menu's veil, the fuel gauge, the
// text (large and centred, or small at the top left) and the menu panel;
// leaves the 3D projection in place.
void cargarTexto(const std::string& t, const GLuint fuente[38], const float sizeT[38], bool grande, float comb,
                 bool menu);
