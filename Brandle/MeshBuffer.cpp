/*
 * Copies a mesh's vertices and indices into GL buffers and deletes those buffers with the mesh.
 * Both steps need a current GL context; a mesh that was never uploaded has hasBuffers false and
 * deletes nothing.
 */
#include "MeshBuffer.h"

MeshBuffer::~MeshBuffer() {
    if (hasBuffers) {
        glDeleteBuffers(1, &vbo);
        glDeleteBuffers(1, &ibo);
    }
}

void MeshBuffer::upload() {
    const std::vector<std::uint32_t>& gpu = bufferIndices();
    indexCount = static_cast<int>(gpu.size());
    glGenBuffers(1, &vbo);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)),
                 vertices.data(), GL_STATIC_DRAW);
    glGenBuffers(1, &ibo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(gpu.size() * 4), gpu.data(),
                 GL_STATIC_DRAW);
    hasBuffers = true;
    needsUpload = false;
}
