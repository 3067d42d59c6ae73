#include "Modelo.h"

#include <assimp/cimport.h>
#include <assimp/postprocess.h>
#include <assimp/scene.h>

void LiberaEscena::operator()(const aiScene* e) const { aiReleaseImport(e); }

namespace {

Escena comprobar(const aiScene* e, std::string& error)
{
    Escena escena(e);
    if (!escena) {
        const char* msg = aiGetErrorString();
        error = msg && *msg ? msg : "unknown import error";
        return nullptr;
    }
    if (!escena->mRootNode || escena->mNumMeshes == 0 || !escena->mMeshes) {
        error = "the model has no meshes";
        return nullptr;
    }
    return escena;
}

std::size_t contar(const aiScene* e, const aiNode* n, int profundidad)
{
    if (!n || profundidad > 256)
        return 0;
    std::size_t total = 0;
    for (unsigned k = 0; k < n->mNumMeshes; ++k) {
        if (n->mMeshes[k] >= e->mNumMeshes)
            continue;
        const aiMesh* m = e->mMeshes[n->mMeshes[k]];
        for (unsigned f = 0; f < m->mNumFaces; ++f)
            for (unsigned i = 0; i < m->mFaces[f].mNumIndices; ++i)
                if (m->mFaces[f].mIndices[i] < m->mNumVertices)
                    ++total;
    }
    for (unsigned c = 0; c < n->mNumChildren; ++c)
        total += contar(e, n->mChildren[c], profundidad + 1);
    return total;
}

} // namespace

Escena importarModelo(const std::string& archivo, std::string& error)
{
    return comprobar(aiImportFile(archivo.c_str(), aiProcessPreset_TargetRealtime_Quality), error);
}

Escena importarModeloMemoria(const std::uint8_t* datos, std::size_t tam, const char* extension, std::string& error)
{
    if (!datos || tam == 0 || tam > 0x7FFFFFFF) {
        error = "empty model";
        return nullptr;
    }
    return comprobar(aiImportFileFromMemory(reinterpret_cast<const char*>(datos), static_cast<unsigned>(tam),
                                            aiProcessPreset_TargetRealtime_Quality, extension),
                     error);
}

std::size_t verticesDibujados(const aiScene* escena)
{
    return escena ? contar(escena, escena->mRootNode, 0) : 0;
}
