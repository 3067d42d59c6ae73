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
#include <utility>
#include <vector>

class btCollisionShape;

class Model {
public:
    Model(bool lighting, bool depthWrite);
    virtual ~Model();
    Model(const Model&) = delete;
    Model& operator=(const Model&) = delete;

    virtual btCollisionShape* getCollisionShape() { return nullptr; }
    // True when no back face of the model can show from `eye` (in the
    // model's frame): the fast path then leaves back faces out.
    virtual bool onlyFrontFacesShow(Vec3 /*eye*/) const { return false; }

    // Main thread only. The fast path leaves out what cannot colour a pixel:
    // blocks of a mesh outside the view volume (the rest drawn nearest
    // first) and the triangles of a layer that show only a texture's
    // transparent rim. Without it every triangle is drawn in one call, in
    // buffer order: the picture is the same (the check of the fast path).
    void draw(bool fastPath = true);
    // Replaces one texture slot from an image file; a file that does not load
    // keeps the slot's texture. A slot past the end is reported and ignored.
    void loadTextureSlot(int index, const std::string& path);
    // Puts `texture` into the slot even when its image did not load (the sky
    // layers); false for a slot the model does not have.
    bool replaceTextureSlot(int index, std::unique_ptr<Texture> texture);
    void releaseTextures();

    // For a mesh drawn without depth writes under a texture that clamps to a
    // rim of fully transparent texels (under an affine texture matrix):
    // orders the triangles so that those whose texture coordinates reach
    // into the picture come first and sets `shownCount` to their indices.
    // The others sample only the rim and the border, alpha 0, and blended
    // with (source alpha, 1 - source alpha) leave every pixel as it was.
    // Returns false and leaves the mesh as it was for any other texture.
    static bool orderByTexture(MeshBuffer& mesh, const Texture& texture);

    // Every fragment the model draws has alpha 1, so under the game's blend
    // it replaces the pixel: the model is lit, each mesh's material sets a
    // diffuse alpha of 1 and its texture, if it has a valid one, is opaque.
    bool opaque() const;
    // Sets the material of each mesh in turn, as a draw does, without
    // drawing: the GL material state the draw would leave behind (a
    // material sets only what it has, so the next model inherits the rest).
    void applyMaterials() const;
    // Neither lit nor writing depth: a layer of the sky.
    bool backdrop() const { return !lighting && !depthWrite; }

    std::vector<std::unique_ptr<MeshBuffer>> meshes;
    std::vector<std::unique_ptr<Texture>> textures;
    std::vector<std::unique_ptr<Material>> materials;
    Vec3 offset;
    bool lighting;
    bool depthWrite;

private:
    void drawIndices(MeshBuffer& mesh, bool fastPath);
    std::vector<std::pair<float, const IndexBlock*>> visible_;
};
