// The terrain: a grid of vertices 10 units apart whose heights come from
// the grey heightmap, compiled into textured display lists, one per square
// block of cells, so a view draws only the blocks it can show, nearest
// first.
#pragma once

#include "HeightMap.h"
#include "RenderableObject.h"
#include "Vector3d.h"

#include <GL/gl.h>

#include <array>
#include <memory>
#include <vector>

class Ground : public RenderableObject {
public:
    static constexpr float spacing = 10.0f;
    static constexpr float maxHeight = 700.0f;

    explicit Ground(const char* heightMapPath = "hmap.bmp");
    ~Ground() override;
    Ground(const Ground&) = delete;
    Ground& operator=(const Ground&) = delete;

    // (W - 1) x 10 and (H - 1) x 10; -10 when the heightmap is missing.
    float getXExtent() const;
    float getZExtent() const;
    // The height of the grid vertex at or below (x, z) towards the origin;
    // 0 outside the grid.
    double heightAt(double x, double z) const;

    // Cells along each side of a block (the last block of a row or column
    // may be narrower).
    static constexpr unsigned blockCells = 20;

    // A block of the grid: its display list and the box round it.
    struct Block {
        GLuint list = 0;
        Vector3d low, high;
    };

    void update(double) override {}
    // Only the blocks inside the view volume, nearest first (in wireframe,
    // in the rows' order). The picture is the one of the whole grid: a
    // block left out has no pixel on screen, and the order of filled
    // blocks changes only which of two surfaces at exactly the same depth
    // wins. The texture is sampled from the nearest mipmap level only,
    // which moves a shrunk texel's colour by a few levels at most.
    void render() override;
    // Every block in row order from z = 0, as the single list of strips
    // drew them (the check of the faster drawing).
    void renderWhole() const;
    // The front material, texture and colour the ground is drawn with.
    void applyMaterial() const;
    // Builds the arrays and compiles the blocks (again after a video-mode
    // switch).
    void buildMesh();
    const std::vector<Block>& getBlocks() const { return blocks; }
    // The blocks a view with these matrices can show (indices into
    // getBlocks()), nearest first or in the rows' order.
    std::vector<size_t> blocksInView(const std::array<float, 16>& projection,
                                     const std::array<float, 16>& modelView, bool nearestFirst = true) const;

    unsigned getWidth() const { return width; }
    unsigned getHeight() const { return height; }
    const std::vector<float>& getVertices() const { return vertices; }
    const std::vector<float>& getTexCoords() const { return texCoords; }
    const std::vector<float>& getVertexNormals() const { return vertexNormals; }
    const std::vector<GLuint>& getIndices() const { return indices; }
    // Fills the arrays without touching OpenGL; they stay until the next
    // compile frees them.
    void computeMesh();

    // The square of the distance from the eye to the farthest corner of a
    // block's box.
    static double farthestSquared(const Block& block, const Vector3d& eye);

private:
    void compileBlocks();
    void deleteBlocks();

    std::vector<Block> blocks;
    std::vector<GLuint> indices;
    std::vector<float> vertices;
    std::vector<float> texCoords;
    std::vector<Vector3d> faceNormals;
    std::vector<float> vertexNormals;
    GLuint texture = 0;
    std::unique_ptr<HeightMap> heightMap;
    unsigned width = 0, height = 0;
};
