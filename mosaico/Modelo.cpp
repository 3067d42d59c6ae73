/*
 * Loads a model through Assimp and records its drawing commands in one OpenGL display list. The
 * constructor imports the scene, then compilarNodo walks the node tree, setting each mesh's
 * material before sending its faces vertex by vertex. Drawing later needs just the list number. A
 * GL context must be current both when a Modelo is built and when it is destroyed, as both ends
 * call GL.
 */
#include "Modelo.h"

#include <GL/gl.h>
#include <assimp/Importer.hpp>
#include <assimp/material.h>
#include <assimp/scene.h>

#include <cstdio>
#include <iostream>

// The importer owns the scene it returns, so it lives as long as the Modelo that keeps the
// pointer.
struct Modelo::Importador {
    Assimp::Importer importer;
};

namespace {

void color(const aiMaterial* m, const char* clave, float r, float g, float b, float a, float out[4])
{
    aiColor4D c;
    // The material keys are (name, type, index) triples; the colour keys use 0, 0.
    if (aiGetMaterialColor(m, clave, 0, 0, &c) == AI_SUCCESS) {
        out[0] = c.r;
        out[1] = c.g;
        out[2] = c.b;
        out[3] = c.a;
    } else {
        out[0] = r;
        out[1] = g;
        out[2] = b;
        out[3] = a;
    }
}

void aplicarMaterial(const aiMaterial* m)
{
    float difusa[4], especular[4], ambiente[4], emision[4];
    // The fallback colours are OpenGL's own initial material values.
    color(m, "$clr.diffuse", 0.8f, 0.8f, 0.8f, 1.0f, difusa);
    color(m, "$clr.specular", 0.0f, 0.0f, 0.0f, 1.0f, especular);
    color(m, "$clr.ambient", 0.2f, 0.2f, 0.2f, 1.0f, ambiente);
    color(m, "$clr.emissive", 0.0f, 0.0f, 0.0f, 1.0f, emision);
    glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, difusa);
    glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, ambiente);
    glMaterialfv(GL_FRONT_AND_BACK, GL_EMISSION, emision);
    float brillo = 0.0f, fuerza = 1.0f;
    // n carries the room in the array in and the number of values written out, so it is set to 1
    // again before each call.
    unsigned n = 1;
    if (aiGetMaterialFloatArray(m, "$mat.shininess", 0, 0, &brillo, &n) == AI_SUCCESS) {
        n = 1;
        // Strength scales the exponent: 64 with a strength of 0.5 gives 32. Without a shininess
        // value the specular colour is set to zero, so there is no highlight.
        if (aiGetMaterialFloatArray(m, "$mat.shinpercent", 0, 0, &fuerza, &n) == AI_SUCCESS)
            brillo *= fuerza;
        glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, especular);
    } else {
        brillo = 0.0f;
        const float nada[4] = {0, 0, 0, 0};
        glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, nada);
    }
    // GL takes shininess in 0..128.
    glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, brillo < 0 ? 0 : (brillo > 128 ? 128 : brillo));
    int dosCaras = 0;
    n = 1;
    // Both branches set culling, because the choice made for one mesh stays in force for the next.
    if (aiGetMaterialIntegerArray(m, "$mat.twosided", 0, 0, &dosCaras, &n) == AI_SUCCESS && dosCaras)
        glDisable(GL_CULL_FACE);
    else
        glEnable(GL_CULL_FACE);
}

void compilarNodo(const aiScene* s, const aiNode* nodo)
{
    aiMatrix4x4 m = nodo->mTransformation;
    // Assimp stores matrices by rows and OpenGL reads them by columns. Without the transpose the
    // translation, held in a4, b4 and c4, would land in the wrong place.
    m.Transpose();
    glPushMatrix();
    glMultMatrixf(&m.a1);
    for (unsigned k = 0; k < nodo->mNumMeshes; ++k) {
        if (nodo->mMeshes[k] >= s->mNumMeshes)
            continue;
        const aiMesh* malla = s->mMeshes[nodo->mMeshes[k]];
        if (malla->mMaterialIndex < s->mNumMaterials)
            aplicarMaterial(s->mMaterials[malla->mMaterialIndex]);
        for (unsigned f = 0; f < malla->mNumFaces; ++f) {
            const aiFace& cara = malla->mFaces[f];
            // The import does not split polygons, so faces with more than three corners can arrive
            // and the mode is chosen face by face.
            GLenum modo = GL_POLYGON;
            if (cara.mNumIndices == 1)
                modo = GL_POINTS;
            else if (cara.mNumIndices == 2)
                modo = GL_LINES;
            else if (cara.mNumIndices == 3)
                modo = GL_TRIANGLES;
            glBegin(modo);
            for (unsigned i = 0; i < cara.mNumIndices; ++i) {
                const unsigned v = cara.mIndices[i];
                if (v >= malla->mNumVertices)
                    continue;
                // Colour and normal come before the vertex, since glVertex takes the values
                // current at that moment.
                if (malla->mColors[0])
                    glColor4fv(&malla->mColors[0][v].r);
                if (malla->mNormals)
                    glNormal3fv(&malla->mNormals[v].x);
                glVertex3fv(&malla->mVertices[v].x);
            }
            glEnd();
        }
    }
    // Children are compiled before the pop, so their transforms build on this node's.
    for (unsigned c = 0; c < nodo->mNumChildren; ++c)
        compilarNodo(s, nodo->mChildren[c]);
    glPopMatrix();
}

} // namespace

Modelo::Modelo(const std::string& ruta) : importador_(std::make_unique<Importador>())
{
    escena_ = importador_->importer.ReadFile(ruta, 0);
    if (!escena_ || !escena_->mRootNode) {
        // A scene without a root counts as not loaded, which keeps cargado() in step with what was
        // compiled.
        escena_ = nullptr;
        std::cout << "Error cargando modelo\n";
    } else if (escena_->HasAnimations() || escena_->HasLights() || escena_->HasCameras()) {
        std::cout << "El modelo tiene cosas no soportadas.. Igual se trata de seguir.";
    }
    lista_ = glGenLists(1);
    std::cout << "genDisplayList objeto\n";
    if (escena_) {
        std::cout << "generar displaylist desde scene\n";
        glNewList(lista_, GL_COMPILE);
        compilarNodo(escena_, escena_->mRootNode);
        glEndList();
    }
}

Modelo::~Modelo()
{
    // glGenLists returns 0 when it fails, and then there is nothing to delete.
    if (lista_)
        glDeleteLists(lista_, 1);
}
