// One mesh: interleaved vertices (position, texture coordinate, normal:
// 32 bytes each) and 32-bit triangle indices, kept in memory and copied into
// GL buffer objects on the main thread at first draw.
#pragma once

#include "MathHelpers.h"

#include <GL/glew.h>
#include <cstdint>
#include <vector>

struct Vertex {
    float position[3];
    float uv[2];
    float normal[3];
};
static_assert(sizeof(Vertex) == 32, "vertex buffers use a 32-byte stride");

// A run of the GL index buffer drawn on its own: `count` indices from
// `first`, naming vertices `lowest` to `highest`, whose triangles lie in the
// box `lo`..`hi` of the model's frame.
struct IndexBlock {
    std::uint32_t first = 0;
    std::uint32_t count = 0;
    std::uint32_t lowest = 0;
    std::uint32_t highest = 0;
    Vec3 lo;
    Vec3 hi;
};

class MeshBuffer {
public:
    MeshBuffer() = default;
    ~MeshBuffer();
    MeshBuffer(const MeshBuffer&) = delete;
    MeshBuffer& operator=(const MeshBuffer&) = delete;

    // The GL index buffer gets `drawIndices` when there are any, else `indices`.
    void upload();
    // The indices that go into the GL index buffer.
    const std::vector<std::uint32_t>& bufferIndices() const {
        return drawIndices.empty() ? indices : drawIndices;
    }

    GLuint vbo = 0;
    GLuint ibo = 0;
    bool hasBuffers = false;
    int indexCount = 0;
    int materialIndex = -1;
    std::vector<Vertex> vertices;
    // The triangles in the order of the model's source (the collision
    // shape is built from them).
    std::vector<std::uint32_t> indices;
    // The same triangles in the order they are drawn in, when that differs:
    // block by block for the terrain, those that can show first for a layer
    // of the sky.
    std::vector<std::uint32_t> drawIndices;
    // When not empty: the runs of the index buffer that together hold every
    // triangle once, so those out of view can be left out.
    std::vector<IndexBlock> blocks;
    // When not negative: only the first `shownCount` indices of the buffer
    // can colour a pixel while `shownTexture` is drawn on them (see
    // Model::orderByTexture).
    int shownCount = -1;
    const class Texture* shownTexture = nullptr;
    bool needsUpload = true;
};
