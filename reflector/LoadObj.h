// Our reader of 3DS model files (the chunks that hold meshes, mapping
// coordinates and material names) and the display-list builder on it.
#pragma once

#include <GL/gl.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// One mesh of a model file.
struct Object {
    virtual ~Object() = default;
    std::string name;                           // at most maxObjectName bytes kept
    std::vector<std::array<float, 3>> vertices; // x, y, z
    std::vector<std::array<float, 2>> texCoords; // u, v, one per vertex
    std::vector<std::array<int, 4>> faces;      // corners a, b, c and material index
    int vertexCount() const { return static_cast<int>(vertices.size()); }
    int texCoordCount() const { return static_cast<int>(texCoords.size()); }
    int faceCount() const { return static_cast<int>(faces.size()); }
    // The mapping coordinate of a vertex; (0, 0) where the file gives none.
    std::array<float, 2> texCoordOf(int vertex) const;
};

struct Material {
    std::string name;    // at most maxMaterialName bytes kept
    std::string mapName; // at most maxMapName bytes kept
    unsigned texture = 0;
};

// Everything read from one file, within the reader's capacities.
struct ObjectsArray {
    virtual ~ObjectsArray() = default;
    std::vector<Object> objects;
    std::vector<Material> materials;
    int objectCount() const { return static_cast<int>(objects.size()); }
    int materialCount() const { return static_cast<int>(materials.size()); }
};

class LoadObj {
public:
    static constexpr int maxObjects = 300;
    static constexpr int maxElements = 8000; // vertices, mapping coordinates, faces per object
    static constexpr int maxMaterials = 20;
    static constexpr size_t maxObjectName = 19;
    static constexpr size_t maxMaterialName = 63;
    static constexpr size_t maxMapName = 255;
    static constexpr size_t maxFileSize = 128u * 1024 * 1024;
    static constexpr int missingMaterial = 42;

    virtual ~LoadObj() = default;

    // Reads a model file. False when it cannot be opened or is corrupt or
    // beyond the capacities; `problem` then says why and `out` is emptied.
    static bool readFile(ObjectsArray& out, const char* path, std::string* problem = nullptr);
    static bool readBytes(ObjectsArray& out, const std::uint8_t* data, size_t size,
                          std::string* problem = nullptr);
    // Index of the first material with that name, else missingMaterial.
    static int findMaterial(const std::string& name, const ObjectsArray& store);
    // One display list of flat-shaded textured triangles ("error!" on
    // standard output and an empty list when the file cannot be used).
    static GLuint buildModel(const char* path);
};
