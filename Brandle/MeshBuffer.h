// One mesh: interleaved vertices (position, texture coordinate, normal:
// 32 bytes each) and 32-bit triangle indices, kept in memory and copied into
// GL buffer objects on the main thread at first draw.
#pragma once

#include <GL/glew.h>
#include <cstdint>
#include <vector>

struct Vertex {
    float position[3];
    float uv[2];
    float normal[3];
};
static_assert(sizeof(Vertex) == 32, "vertex buffers use a 32-byte stride");

class MeshBuffer {
public:
    MeshBuffer() = default;
    ~MeshBuffer();
    MeshBuffer(const MeshBuffer&) = delete;
    MeshBuffer& operator=(const MeshBuffer&) = delete;

    void upload();

    GLuint vbo = 0;
    GLuint ibo = 0;
    bool hasBuffers = false;
    int indexCount = 0;
    int materialIndex = -1;
    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;
    bool needsUpload = true;
};
