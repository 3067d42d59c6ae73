// The drawable shared by render components: meshes in GL buffer objects, one
// texture slot and one material per material index, a translation applied
// before drawing and per-model lighting and depth-write switches.
#pragma once

#include "Material.h"
#include "MathHelpers.h"
#include "MeshBuffer.h"
#include "Texture.h"

#include <memory>
#include <string>
#include <vector>

class btCollisionShape;

class Model {
public:
    Model(bool lighting, bool depthWrite);
    virtual ~Model();
    Model(const Model&) = delete;
    Model& operator=(const Model&) = delete;

    virtual btCollisionShape* getCollisionShape() { return nullptr; }

    // Main thread only.
    void draw();
    // Replaces one texture slot from an image file; a file that does not load
    // keeps the slot's texture. A slot past the end is reported and ignored.
    void loadTextureSlot(int index, const std::string& path);
    // Puts `texture` into the slot even when its image did not load (the sky
    // layers); false for a slot the model does not have.
    bool replaceTextureSlot(int index, std::unique_ptr<Texture> texture);
    void releaseTextures();

    std::vector<std::unique_ptr<MeshBuffer>> meshes;
    std::vector<std::unique_ptr<Texture>> textures;
    std::vector<std::unique_ptr<Material>> materials;
    Vec3 offset;
    bool lighting;
    bool depthWrite;
};
