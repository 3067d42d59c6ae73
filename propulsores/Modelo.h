// The craft models, imported with Assimp, and the checks the drawing
// relies on.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

struct aiScene;

struct LiberaEscena {
    void operator()(const aiScene* e) const;
};
using Escena = std::unique_ptr<const aiScene, LiberaEscena>;

// Import with the real-time quality preset. Null (and `error` set) when the
// file cannot be imported or has nothing to draw: no root node or no mesh.
Escena importarModelo(const std::string& archivo, std::string& error);
Escena importarModeloMemoria(const std::uint8_t* datos, std::size_t tam, const char* extension, std::string& error);

// Walks the node tree the way the drawing does and counts the vertices it
// would send; index and mesh references out of range are skipped.
std::size_t verticesDibujados(const aiScene* escena);
