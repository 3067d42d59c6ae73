// The terrain: a grid of vertices 10 units apart whose heights come from
// the grey heightmap, compiled into one textured display list.
#pragma once

#include "HeightMap.h"
#include "RenderableObject.h"
#include "Vector3d.h"

#include <GL/gl.h>

#include <memory>
#include <vector>

class Ground : public RenderableObject {
public:
    static constexpr float spacing = 10.0f;
    static constexpr float maxHeight = 700.0f;

    explicit Ground(const char* heightMapPath = "hmap.bmp");

    // (W - 1) x 10 and (H - 1) x 10; -10 when the heightmap is missing.
    float getXExtent() const;
    float getZExtent() const;
    // The height of the grid vertex at or below (x, z) towards the origin;
    // 0 outside the grid.
    double heightAt(double x, double z) const;

    void update(double) override {}
    void render() override;
    // Builds the arrays and compiles the display list (again after a
    // video-mode switch).
    void buildMesh();

    unsigned getWidth() const { return width; }
    unsigned getHeight() const { return height; }
    const std::vector<float>& getVertices() const { return vertices; }
    const std::vector<float>& getTexCoords() const { return texCoords; }
    const std::vector<float>& getVertexNormals() const { return vertexNormals; }
    const std::vector<GLuint>& getIndices() const { return indices; }
    // Fills the arrays without touching OpenGL; they stay until the next
    // compile frees them.
    void computeMesh();

private:
    GLuint displayList = 0;
    std::vector<GLuint> indices;
    std::vector<float> vertices;
    std::vector<float> texCoords;
    std::vector<Vector3d> faceNormals;
    std::vector<float> vertexNormals;
    GLuint texture = 0;
    std::unique_ptr<HeightMap> heightMap;
    unsigned width = 0, height = 0;
};
