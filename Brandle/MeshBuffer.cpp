#include "MeshBuffer.h"

MeshBuffer::~MeshBuffer() {
    if (hasBuffers) {
        glDeleteBuffers(1, &vbo);
        glDeleteBuffers(1, &ibo);
    }
}

void MeshBuffer::upload() {
    indexCount = static_cast<int>(indices.size());
    glGenBuffers(1, &vbo);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)),
                 vertices.data(), GL_STATIC_DRAW);
    glGenBuffers(1, &ibo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * 4),
                 indices.data(), GL_STATIC_DRAW);
    hasBuffers = true;
    needsUpload = false;
}
