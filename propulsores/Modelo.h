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

// Checks an OBJ text before it goes to the importer: it is text (no
// control characters but tabs and line ends), every line is an OBJ
// statement or a comment, and every vertex, texture and normal number of a
// face names one the file defines (1 to the count, or -1 back to minus the
// count defined so far). Empty when sound, else what is wrong and on which
// line. (The importer refuses bad faces too, but leaks what it had built,
// and it is not safe with every foreign line.)
std::string revisarCarasObj(const char* texto, std::size_t tam);

// Walks the node tree the way the drawing does and counts the vertices it
// would send; index and mesh references out of range are skipped.
std::size_t verticesDibujados(const aiScene* escena);
