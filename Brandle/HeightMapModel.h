// The mission's terrain from a grey image: a regular grid mesh 10 units a
// cell with heights from -250 (black) to +250 (white), per-vertex normals,
// a height and normal lookup and a triangle-mesh collision shape.
#pragma once

#include "Image.h"
#include "Model.h"

#include <cstdint>
#include <memory>
#include <string>

class btTriangleMesh;
class btBvhTriangleMeshShape;

class HeightMapModel : public Model {
public:
    // The largest map side: 2048 pixels give 4 million vertices.
    static constexpr int kMaxSide = 2048;
    // The mesh is drawn in square blocks of this many cells a side, so that
    // blocks out of view can be left out and the rest drawn nearest first.
    static constexpr int kBlockCells = 16;

    HeightMapModel();
    ~HeightMapModel() override;

    // Builds the terrain from the image file; false (with a message) when the
    // map cannot be read, is smaller than 2×2 or has a side over kMaxSide,
    // leaving no geometry.
    bool buildTerrain(const std::string& path);
    // The same from grey bytes already in memory (rows of `width` bytes).
    bool buildFromGrey(const std::vector<std::uint8_t>& grey, int width, int height);

    // The grid vertex at the cell's far corner; 0 and (0, 0, 0) off the map.
    float heightAt(float x, float z) const;
    Vec3 normalAt(float x, float z) const;

    btCollisionShape* getCollisionShape() override;
    // From above the surface, inside the map's extent, every line of sight
    // meets the surface first on a front face (its normal points up, as the
    // winding of every triangle does), so back faces are all hidden. The
    // surface must keep more than 2 units below the eye within 2 units
    // around it, so that the near plane (1 unit ahead, its corners about
    // 1.07 units away) cuts no face open.
    bool onlyFrontFacesShow(Vec3 eye) const override;

    Image heightImage;
    float originX = 0;
    float heightOffset = -250;
    float originZ = 0;
    float cellSize = 10;
    float heightScale = 500;

private:
    bool lookup(float x, float z, int& index) const;
    std::unique_ptr<btTriangleMesh> triangles_;
    std::unique_ptr<btBvhTriangleMeshShape> shape_;
};
