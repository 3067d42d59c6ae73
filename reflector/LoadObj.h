// Our reader of 3DS model files (the chunks that hold meshes, mapping
// coordinates and material names) and the display-list builder on it.
#pragma once

#include "ObjectsArray.h"

#include <GL/gl.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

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
