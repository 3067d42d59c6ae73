/*
 * Reads a model file through Assimp and draws its node tree in GL immediate mode. A successful
 * CargarModelo leaves a scene with a root and at least one mesh, which Dibujar walks recursively;
 * with no scene it draws nothing. A mesh's texture, material and lighting switches are set before
 * its faces are sent. The GL calls, the destructor's included, need the context to be current.
 */
#include "Modelo.h"

#include <assimp/cimport.h>
#include <assimp/material.h>
#include <assimp/postprocess.h>
#include <assimp/scene.h>

#include <cstdio>
#include <cstdlib>


// The extern declarations in Modelo.h give these names external linkage; without them, a const at
// this scope would be private to this file.
const char* const NOMBRE_MODELO_NAVE = "Modelos/pondra.3ds";
const char* const NOMBRE_TEXTURA_NAVE1 = "Texturas/pondra1.png";
const char* const NOMBRE_TEXTURA_NAVE2 = "Texturas/pondra2.png";
const char* const NOMBRE_TEXTURA_NAVE3 = "Texturas/pondra3.png";
const char* const NOMBRE_MODELO_MISIL = "Modelos/bombmodel.3ds";
const char* const NOMBRE_MODELO_HUD = "Modelos/planeta.3ds";
const char* const NOMBRE_TEXTURA_HUD = "Texturas/planeta.png";
const char* const NOMBRE_TEXTURA_PISO = "Texturas/tile.bmp";

// A scene from aiImportFile must go back through aiReleaseImport, not delete.
void Modelo::Liberar::operator()(const aiScene* s) const
{
    aiReleaseImport(s);
}

Modelo::Modelo() = default;

// A name added to texturas becomes this model's to delete, so two models must not share one.
Modelo::~Modelo()
{
    for (const Texturas& t : texturas)
        glDeleteTextures(1, &t.nombre);
}

bool Modelo::CargarModelo(const std::string& archivo, std::string& error)
{
    // Triangulate leaves faces of at most three corners. SplitLargeMeshes and SortByPType can
    // divide a mesh into several, which shifts a node's mesh numbers and with them the textures
    // they pick.
    const unsigned flags = aiProcess_CalcTangentSpace | aiProcess_JoinIdenticalVertices | aiProcess_Triangulate |
                           aiProcess_GenSmoothNormals | aiProcess_SplitLargeMeshes | aiProcess_LimitBoneWeights |
                           aiProcess_ImproveCacheLocality | aiProcess_RemoveRedundantMaterials |
                           aiProcess_SortByPType | aiProcess_FindDegenerates | aiProcess_FindInvalidData |
                           aiProcess_GenUVCoords;
    // The earlier scene is released even when the new import fails.
    scene.reset(aiImportFile(archivo.c_str(), flags));
    if (!scene) {
        error = aiGetErrorString();
        return false;
    }
    if (!scene->mRootNode || scene->mNumMeshes == 0) {
        error = "the file holds no meshes";
        scene.reset();
        return false;
    }
    return true;
}

void Modelo::Dibujar() const
{
    if (scene)
        recursive_render(scene.get(), scene->mRootNode);
}

// The pop comes after the children, so a child starts from the state its parent's last mesh left,
// while siblings do not see each other's changes. Each tree level holds one entry of GL's limited
// attribute stack.
void Modelo::recursive_render(const aiScene* sc, const aiNode* nd) const
{
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    for (unsigned n = 0; n < nd->mNumMeshes; ++n) {
        if (nd->mMeshes[n] >= sc->mNumMeshes)
            continue;
        const aiMesh* mesh = sc->mMeshes[nd->mMeshes[n]];
        // n counts within this node, so a child node starts again at texture 0. A mesh past the
        // end of the list keeps the texture already bound: with three textures, mesh 3 is drawn
        // with the one bound for mesh 2.
        if (n < texturas.size())
            glBindTexture(GL_TEXTURE_2D, texturas[n].nombre);
        if (mesh->mMaterialIndex < sc->mNumMaterials)
            aplicarMaterial(sc->mMaterials[mesh->mMaterialIndex]);
        // Under GL_COLOR_MATERIAL the vertex colours override the material colours just applied.
        if (mesh->mColors[0])
            glEnable(GL_COLOR_MATERIAL);
        else
            glDisable(GL_COLOR_MATERIAL);
        if (mesh->mNormals)
            glEnable(GL_LIGHTING);
        else
            glDisable(GL_LIGHTING);
        for (unsigned f = 0; f < mesh->mNumFaces; ++f) {
            const aiFace& face = mesh->mFaces[f];
            GLenum mode = face.mNumIndices == 1   ? GL_POINTS
                          : face.mNumIndices == 2 ? GL_LINES
                          : face.mNumIndices == 3 ? GL_TRIANGLES
                                                  : GL_POLYGON;
            glBegin(mode);
            for (unsigned k = 0; k < face.mNumIndices; ++k) {
                unsigned v = face.mIndices[k];
                // Skipping a corner leaves a triangle incomplete, and GL then draws nothing for
                // it.
                if (v >= mesh->mNumVertices)
                    continue;
                if (mesh->mColors[0])
                    Color4f(&mesh->mColors[0][v]);
                if (mesh->mNormals)
                    glNormal3fv(&mesh->mNormals[v].x);
                if (mesh->mTextureCoords[0])
                    glTexCoord2f(mesh->mTextureCoords[0][v].x, mesh->mTextureCoords[0][v].y);
                // The vertex takes the current colour, normal and texture coordinate, so this call
                // must come last.
                glVertex3fv(&mesh->mVertices[v].x);
            }
            glEnd();
        }
    }
    for (unsigned c = 0; c < nd->mNumChildren; ++c)
        recursive_render(sc, nd->mChildren[c]);
    glPopAttrib();
}

void set_float4(float f[4], float a, float b, float c, float d)
{
    f[0] = a;
    f[1] = b;
    f[2] = c;
    f[3] = d;
}

void color4_to_float4(const aiColor4D* c, float f[4])
{
    set_float4(f, c->r, c->g, c->b, c->a);
}

void Color4f(const aiColor4D* color)
{
    glColor4f(color->r, color->g, color->b, color->a);
}

// A colour the material lacks is set to GL's default, so nothing carries over from the mesh drawn
// before.
void aplicarMaterial(const aiMaterial* mtl)
{
    float c[4];
    aiColor4D color;
    set_float4(c, 0.8f, 0.8f, 0.8f, 1.0f);
    if (aiGetMaterialColor(mtl, AI_MATKEY_COLOR_DIFFUSE, &color) == AI_SUCCESS)
        color4_to_float4(&color, c);
    glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, c);
    set_float4(c, 0.0f, 0.0f, 0.0f, 1.0f);
    if (aiGetMaterialColor(mtl, AI_MATKEY_COLOR_SPECULAR, &color) == AI_SUCCESS)
        color4_to_float4(&color, c);
    glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, c);
    set_float4(c, 0.2f, 0.2f, 0.2f, 1.0f);
    if (aiGetMaterialColor(mtl, AI_MATKEY_COLOR_AMBIENT, &color) == AI_SUCCESS)
        color4_to_float4(&color, c);
    glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, c);
    set_float4(c, 0.0f, 0.0f, 0.0f, 1.0f);
    if (aiGetMaterialColor(mtl, AI_MATKEY_COLOR_EMISSIVE, &color) == AI_SUCCESS)
        color4_to_float4(&color, c);
    glMaterialfv(GL_FRONT_AND_BACK, GL_EMISSION, c);

    float shininess = 0, strength = 0;
    // max goes in as the room available and comes back as the count read, hence the reset to 1
    // before the later queries.
    unsigned max = 1;
    bool hasShin = aiGetMaterialFloatArray(mtl, AI_MATKEY_SHININESS, &shininess, &max) == AI_SUCCESS;
    max = 1;
    bool hasStrength = aiGetMaterialFloatArray(mtl, AI_MATKEY_SHININESS_STRENGTH, &strength, &max) == AI_SUCCESS;
    // The strength scales the exponent: shininess 40 at strength 0.5 gives 20. If either is
    // missing, the specular colour set above is replaced with black, so no highlight shows.
    if (hasShin && hasStrength) {
        glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, shininess * strength);
    } else {
        glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, 0.0f);
        set_float4(c, 0.0f, 0.0f, 0.0f, 0.0f);
        glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, c);
    }

    int wireframe = 0, twoSided = 0;
    max = 1;
    bool hasWire = aiGetMaterialIntegerArray(mtl, AI_MATKEY_ENABLE_WIREFRAME, &wireframe, &max) == AI_SUCCESS;
    glPolygonMode(GL_FRONT_AND_BACK, hasWire && wireframe ? GL_LINE : GL_FILL);
    max = 1;
    bool hasTwo = aiGetMaterialIntegerArray(mtl, AI_MATKEY_TWOSIDED, &twoSided, &max) == AI_SUCCESS;
    if (hasTwo && twoSided)
        glEnable(GL_CULL_FACE);
    else
        glDisable(GL_CULL_FACE);
}

