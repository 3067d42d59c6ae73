#include "Model.h"

#include <cstdio>

Model::Model(bool lighting_, bool depthWrite_) : lighting(lighting_), depthWrite(depthWrite_) {}

Model::~Model() = default;

void Model::releaseTextures() {
    for (auto& t : textures) t.reset();
}

void Model::loadTextureSlot(int index, const std::string& path) {
    if (index < 0 || index >= static_cast<int>(textures.size())) {
        std::printf("Error loading texture '%s'\n", path.c_str());
        return;
    }
    auto texture = std::make_unique<Texture>(path);
    if (texture->loadImage(path)) {
        texture->wrap = GL_REPEAT;
        texture->filter = GL_LINEAR;
        textures[index] = std::move(texture);
        std::printf("Loaded texture '%s'\n", path.c_str());
    } else {
        std::printf("Error loading texture '%s'\n", path.c_str());
    }
}

bool Model::replaceTextureSlot(int index, std::unique_ptr<Texture> texture) {
    if (index < 0 || index >= static_cast<int>(textures.size())) return false;
    textures[index] = std::move(texture);
    return true;
}

void Model::draw() {
    if (lighting) glEnable(GL_LIGHTING); else glDisable(GL_LIGHTING);
    glDepthMask(depthWrite ? GL_TRUE : GL_FALSE);
    glEnableVertexAttribArray(0);
    glTranslatef(offset.x, offset.y, offset.z);
    for (auto& mesh : meshes) {
        if (mesh->needsUpload) mesh->upload();
        glBindBuffer(GL_ARRAY_BUFFER, mesh->vbo);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 32, reinterpret_cast<void*>(0));
        glEnableClientState(GL_TEXTURE_COORD_ARRAY);
        glTexCoordPointer(2, GL_FLOAT, 32, reinterpret_cast<void*>(12));
        glEnableClientState(GL_NORMAL_ARRAY);
        glNormalPointer(GL_FLOAT, 32, reinterpret_cast<void*>(20));
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh->ibo);
        int m = mesh->materialIndex;
        bool inRange = m >= 0 && m < static_cast<int>(textures.size());
        // A slot without a valid texture draws untextured rather than with
        // whatever texture the previous mesh left bound.
        if (inRange && textures[m]) textures[m]->bind();
        else glBindTexture(GL_TEXTURE_2D, 0);
        if (m >= 0 && m < static_cast<int>(materials.size()) && materials[m]) materials[m]->apply();
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glDrawElements(GL_TRIANGLES, mesh->indexCount, GL_UNSIGNED_INT, nullptr);
    }
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glDisableClientState(GL_NORMAL_ARRAY);
    glDisableVertexAttribArray(0);
}
