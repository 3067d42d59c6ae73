/*
 * Holds a model's meshes, materials and texture slots and draws them. For each mesh, draw first
 * orders and uploads it if needsUpload is set, then binds its buffers, texture and material and
 * lets drawIndices issue the GL calls. On the fast path that step leaves out triangles that cannot
 * show, either whole blocks out of view or those orderByTexture put last. A mesh's materialIndex
 * picks both its material and its texture slot, and is range-checked before use since -1 means
 * none.
 */
#include "Model.h"

#include "ViewVolume.h"

#include <algorithm>
#include <cstdio>

Model::Model(bool lighting_, bool depthWrite_) : lighting(lighting_), depthWrite(depthWrite_) {}

Model::~Model() = default;

void Model::releaseTextures() {
    // The slots are emptied but not removed, so the meshes' indices still fit them.
    for (auto& t : textures) t.reset();
}

void Model::loadTextureSlot(int index, const std::string& path) {
    if (index < 0 || index >= static_cast<int>(textures.size())) {
        std::printf("Error loading texture '%s'\n", path.c_str());
        return;
    }
    auto texture = std::make_unique<Texture>(path);
    // The slot changes only after a successful load; a failure keeps the texture already there.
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
    // Ownership has already passed to the parameter, so on a false return the texture is
    // destroyed.
    if (index < 0 || index >= static_cast<int>(textures.size())) return false;
    textures[index] = std::move(texture);
    return true;
}

// Sorts the triangles into those that may show the picture and those that fall wholly on its
// transparent rim, and puts the latter last in drawIndices. It must run before upload, which
// copies that order. A false return leaves the mesh unchanged. The result holds only for the
// image, matrix and wrap mode the texture has now.
bool Model::orderByTexture(MeshBuffer& mesh, const Texture& texture) {
    // Under a repeating wrap, coordinates beyond 0..1 would show the picture again instead of its
    // rim.
    if (!texture.valid() || (texture.wrap != GL_CLAMP && texture.wrap != GL_CLAMP_TO_EDGE))
        return false;
    const Image& image = *texture.image;
    if (image.layout != PixelLayout::BGRA && image.layout != PixelLayout::RGBA) return false;
    const Matrix4& m = texture.matrix;
    if (m[3] != 0 || m[7] != 0 || m[15] != 1) return false; // projective: no bounds kept
    // Every texel of the first and last row and column has alpha 0.
    const int w = image.width, h = image.height;
    // Byte 3 is alpha in both accepted layouts. In a picture 4 wide, texel (1, 2) has index 9 and
    // its alpha is at byte 39.
    auto alpha = [&](int x, int y) { return image.pixels[(static_cast<size_t>(y) * w + x) * 4 + 3]; };
    for (int x = 0; x < w; ++x)
        if (alpha(x, 0) != 0 || alpha(x, h - 1) != 0) return false;
    for (int y = 0; y < h; ++y)
        if (alpha(0, y) != 0 || alpha(w - 1, y) != 0) return false;
    // With the coordinates (s, t) of all three corners at or beyond one
    // edge of 0..1, every sample of the triangle is clamped to that edge,
    // where the filter reads only rim texels and the border.
    auto st = [&](std::uint32_t k) {
        const float* uv = mesh.vertices[k].uv;
        return std::make_pair(m[0] * uv[0] + m[4] * uv[1] + m[12], m[1] * uv[0] + m[5] * uv[1] + m[13]);
    };
    std::vector<std::uint32_t> shown, hidden;
    const std::vector<std::uint32_t>& source = mesh.indices;
    for (size_t i = 0; i + 2 < source.size(); i += 3) {
        float sLo = 1e30f, sHi = -1e30f, tLo = 1e30f, tHi = -1e30f;
        for (size_t k = i; k < i + 3; ++k) {
            auto c = st(source[k]);
            sLo = std::min(sLo, c.first);
            sHi = std::max(sHi, c.first);
            tLo = std::min(tLo, c.second);
            tHi = std::max(tHi, c.second);
        }
        // All three corners must lie beyond the same edge: s of -0.5, -0.2 and 0 is outside, but s
        // of -0.5, 0.5 and 1.5 crosses the picture and does not count as outside.
        bool outside = sHi <= 0 || sLo >= 1 || tHi <= 0 || tLo >= 1;
        std::vector<std::uint32_t>& to = outside ? hidden : shown;
        to.insert(to.end(), source.begin() + static_cast<std::ptrdiff_t>(i),
                  source.begin() + static_cast<std::ptrdiff_t>(i) + 3);
    }
    mesh.shownCount = static_cast<int>(shown.size());
    // Kept for comparison: drawIndices uses the shorter count only while the slot still holds this
    // very texture.
    mesh.shownTexture = &texture;
    // The hidden triangles are appended, not dropped, because drawing without the fast path uses
    // the full count.
    shown.insert(shown.end(), hidden.begin(), hidden.end());
    mesh.drawIndices = std::move(shown);
    return true;
}

void Model::applyMaterials() const {
    for (const auto& mesh : meshes) {
        int m = mesh->materialIndex;
        if (m >= 0 && m < static_cast<int>(materials.size()) && materials[m]) materials[m]->apply();
    }
}

// True when every mesh has a diffuse alpha of 1 and no valid texture that is not opaque.
// useDiffuse is required because otherwise the alpha would be whatever an earlier material left in
// GL. A lit model without meshes gives true.
bool Model::opaque() const {
    if (!lighting) return false; // its alpha would be the current colour's
    for (const auto& mesh : meshes) {
        int m = mesh->materialIndex;
        if (m < 0 || m >= static_cast<int>(materials.size()) || !materials[m]) return false;
        const Material& material = *materials[m];
        if (!material.useDiffuse || material.diffuse[3] != 1.0f) return false;
        if (m < static_cast<int>(textures.size()) && textures[m] && textures[m]->valid() &&
            !textures[m]->opaque())
            return false;
    }
    return true;
}

void Model::drawIndices(MeshBuffer& mesh, bool fastPath) {
    if (fastPath && !mesh.blocks.empty()) {
        ViewVolume volume = ViewVolume::current();
        // Back faces go only where they cannot show, and only filled: in
        // wireframe the edges of hidden faces show through.
        GLint polygonMode[2] = {GL_FILL, GL_FILL};
        // GL returns two values here, the front mode and the back mode.
        glGetIntegerv(GL_POLYGON_MODE, polygonMode);
        bool cull = polygonMode[0] == GL_FILL && polygonMode[1] == GL_FILL &&
                    onlyFrontFacesShow(volume.eye());
        if (cull) {
            glCullFace(GL_BACK);
            glEnable(GL_CULL_FACE);
        }
        // Blocks in view, nearest first: hidden ground then fails the depth
        // test before it is textured.
        visible_.clear();
        for (const IndexBlock& block : mesh.blocks)
            if (volume.mayShow(block.lo, block.hi))
                visible_.emplace_back(volume.distanceSquared((block.lo + block.hi) * 0.5f), &block);
        std::sort(visible_.begin(), visible_.end(),
                  [](const auto& a, const auto& b) { return a.first < b.first; });
        for (const auto& entry : visible_) {
            const IndexBlock& b = *entry.second;
            // lowest and highest promise GL which vertices the block names, so they must cover all
            // its indices. first counts indices of 4 bytes each: 300 becomes byte offset 1200.
            glDrawRangeElements(GL_TRIANGLES, b.lowest, b.highest, static_cast<GLsizei>(b.count),
                                GL_UNSIGNED_INT,
                                reinterpret_cast<void*>(static_cast<std::uintptr_t>(b.first) * 4));
        }
        // Left enabled, culling would also remove back faces from whatever is drawn next.
        if (cull) glDisable(GL_CULL_FACE);
        return;
    }
    int count = mesh.indexCount;
    // With texturing off, the transparent rim hides nothing, so the full count is drawn.
    if (fastPath && mesh.shownCount >= 0 && glIsEnabled(GL_TEXTURE_2D)) {
        int m = mesh.materialIndex;
        bool inRange = m >= 0 && m < static_cast<int>(textures.size());
        if (inRange && textures[m].get() == mesh.shownTexture) count = mesh.shownCount;
    }
    if (count > 0) glDrawElements(GL_TRIANGLES, count, GL_UNSIGNED_INT, nullptr);
}

void Model::draw(bool fastPath) {
    if (lighting) glEnable(GL_LIGHTING); else glDisable(GL_LIGHTING);
    glDepthMask(depthWrite ? GL_TRUE : GL_FALSE);
    glEnableVertexAttribArray(0);
    // Multiplies onto the current matrix and is not undone here, so a caller that needs the old
    // matrix must save and restore it.
    glTranslatef(offset.x, offset.y, offset.z);
    for (auto& mesh : meshes) {
        int m = mesh->materialIndex;
        bool inRange = m >= 0 && m < static_cast<int>(textures.size());
        if (mesh->needsUpload) {
            // A fully transparent triangle can still write depth, so triangles may be left out
            // only when the model writes none.
            if (!depthWrite && inRange && textures[m]) orderByTexture(*mesh, *textures[m]);
            mesh->upload();
        }
        glBindBuffer(GL_ARRAY_BUFFER, mesh->vbo);
        // The stride is sizeof(Vertex): position at byte 0, texture coordinate at 12 after three
        // floats, normal at 20 after two more.
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 32, reinterpret_cast<void*>(0));
        glEnableClientState(GL_TEXTURE_COORD_ARRAY);
        glTexCoordPointer(2, GL_FLOAT, 32, reinterpret_cast<void*>(12));
        glEnableClientState(GL_NORMAL_ARRAY);
        glNormalPointer(GL_FLOAT, 32, reinterpret_cast<void*>(20));
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh->ibo);
        // A slot without a valid texture draws untextured rather than with
        // whatever texture the previous mesh left bound.
        if (inRange && textures[m]) textures[m]->bind();
        else glBindTexture(GL_TEXTURE_2D, 0);
        if (m >= 0 && m < static_cast<int>(materials.size()) && materials[m]) materials[m]->apply();
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        drawIndices(*mesh, fastPath);
    }
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glDisableClientState(GL_NORMAL_ARRAY);
    glDisableVertexAttribArray(0);
}
