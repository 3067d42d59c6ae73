// Everything read from one model file: its meshes and material names.
#pragma once

#include "Object.h"

#include <string>
#include <vector>

struct Material {
    std::string name;    // at most maxMaterialName bytes kept
    std::string mapName; // at most maxMapName bytes kept
    unsigned texture = 0;
};

// Within the reader's capacities.
struct ObjectsArray {
    virtual ~ObjectsArray() = default;
    std::vector<Object> objects;
    std::vector<Material> materials;
    int objectCount() const { return static_cast<int>(objects.size()); }
    int materialCount() const { return static_cast<int>(materials.size()); }
};
