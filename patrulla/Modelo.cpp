/*
 * Loads a 3DS model through Assimp and flattens its meshes into one list of coloured triangles
 * with unit normals, plus the centroids used as ground samples. Both readers pass their scene to
 * convertir, which copies what it needs and builds the text for standard output without printing
 * it.
 */
#include "Modelo.h"

#include <assimp/Importer.hpp>
#include <assimp/material.h>
#include <assimp/postprocess.h>
#include <assimp/scene.h>

#include <cmath>
#include <cstdio>

namespace {

// Triangulate, JoinIdenticalVertices and SortByPType.
const unsigned kBanderas = aiProcess_Triangulate | aiProcess_JoinIdenticalVertices | aiProcess_SortByPType;

const float kLimiteNave = -20.0f;
const float kLimiteMeteoro = -1.0f;

Vertex aVertex(const aiVector3D& v) { return {v.x, v.y, v.z}; }

std::string formato(const char* f, double v) {
    char buf[128];
    std::snprintf(buf, sizeof buf, f, v);
    return buf;
}

ModeloDatos convertir(const aiScene* escena, const std::string& nombre, const char* error, bool esNave) {
    ModeloDatos d;
    if (!escena || !escena->mRootNode) {
        d.error = nombre + ": " + (error && *error ? error : "not a readable model");
        return d;
    }
    const float limite = esNave ? kLimiteNave : kLimiteMeteoro;
    // The count runs on across meshes and is raised before a face can be skipped. If face 2 has
    // only two corners, face 3 is still odd and the next candidate is face 4.
    unsigned k = 0;
    double sumaY = 0.0;
    for (unsigned m = 0; m < escena->mNumMeshes; ++m) {
        const aiMesh* malla = escena->mMeshes[m];
        aiColor4D ambiente(0, 0, 0, 1);
        if (malla->mMaterialIndex < escena->mNumMaterials) {
            aiColor4D c;
            if (escena->mMaterials[malla->mMaterialIndex]->Get(AI_MATKEY_COLOR_AMBIENT, c) == AI_SUCCESS)
                ambiente = c;
        }
        for (unsigned f = 0; f < malla->mNumFaces; ++f) {
            const aiFace& cara = malla->mFaces[f];
            const bool candidata = k % 2 == 0;
            ++k;
            if (cara.mNumIndices < 3)
                continue;
            // Indices are checked against the vertex count before any is used, so a damaged face
            // is dropped instead of reading outside the array.
            bool dentro = true;
            for (unsigned i = 0; i < 3; ++i)
                dentro = dentro && cara.mIndices[i] < malla->mNumVertices;
            if (!dentro)
                continue;
            TrianguloModelo t;
            for (int i = 0; i < 3; ++i)
                t.v[i] = aVertex(malla->mVertices[cara.mIndices[i]]);
            // The corner order sets the normal's side: (0,0,0), (1,0,0), (0,1,0) give edges along
            // x and y and a normal of (0,0,1).
            const aiVector3D a = malla->mVertices[cara.mIndices[1]] - malla->mVertices[cara.mIndices[0]];
            const aiVector3D b = malla->mVertices[cara.mIndices[2]] - malla->mVertices[cara.mIndices[0]];
            aiVector3D n = a ^ b;
            const float len = n.Length();
            // A face without area draws nothing; it keeps a defined normal.
            t.normal = len > 0.0f ? aVertex(n / len) : Vertex{0.0f, 0.0f, 1.0f};
            t.color[0] = ambiente.r;
            t.color[1] = ambiente.g;
            t.color[2] = ambiente.b;
            d.triangulos.push_back(t);
            if (candidata) {
                Vertex c{(t.v[0].x + t.v[1].x + t.v[2].x) / 3.0f, (t.v[0].y + t.v[1].y + t.v[2].y) / 3.0f,
                         (t.v[0].z + t.v[1].z + t.v[2].z) / 3.0f};
                // The limit, in model units before any scaling, filters the samples only; the
                // printed line and sumaY take in every candidate.
                if (c.y <= limite)
                    d.muestras.push_back(c);
                if (esNave) {
                    char buf[200];
                    std::snprintf(buf, sizeof buf, "vertices x = %f, y = %f, z = %f\n", c.x, c.y, c.z);
                    d.salida += buf;
                }
                sumaY += c.y;
            }
        }
    }
    if (esNave) {
        // Candidates at y -30 and -10 sum to -40 with one kept, so prom is 2 * -40 / 1 = -80.
        const double prom = d.muestras.empty() ? 0.0 : 2.0 * sumaY / static_cast<double>(d.muestras.size());
        d.salida += formato("prom = %f", prom);
        d.salida += formato("vertice size is =  %.0f\n", static_cast<double>(d.muestras.size()));
    }
    d.ok = true;
    return d;
}

} // namespace

ModeloDatos leerModelo(const std::string& ruta, bool esNave) {
    // The importer owns the scene and frees it when this function returns, so the result must hold
    // copies and no pointers into it.
    Assimp::Importer importador;
    const aiScene* escena = importador.ReadFile(ruta, kBanderas);
    return convertir(escena, ruta, importador.GetErrorString(), esNave);
}

ModeloDatos leerModeloMemoria(const void* datos, std::size_t tam, bool esNave) {
    Assimp::Importer importador;
    // Bytes in memory have no file extension, so the "3ds" hint tells Assimp which format to
    // expect.
    const aiScene* escena = importador.ReadFileFromMemory(datos, tam, kBanderas, "3ds");
    return convertir(escena, "model in memory", importador.GetErrorString(), esNave);
}
