// One mesh read from a model file: vertices, mapping coordinates and faces.
#pragma once

#include <array>
#include <string>
#include <vector>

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
    std::array<float, 2> texCoordOf(int vertex) const
    {
        if (vertex < 0 || vertex >= texCoordCount())
            return {0, 0};
        return texCoords[static_cast<size_t>(vertex)];
    }
};
