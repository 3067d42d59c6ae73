#include "Ground.h"

#include "Settings.h"
#include "TextureManager.h"
#include "ViewVolume.h"

#include <algorithm>
#include <cmath>
#include <utility>

Ground::Ground(const char* heightMapPath)
{
    TextureManager::getInstance()->loadTexture("lunita.jpg", &texture);
    heightMap = std::make_unique<HeightMap>(heightMapPath);
    buildMesh();
}

float Ground::getXExtent() const
{
    if (!heightMap)
        return 0.0f;
    return (static_cast<float>(heightMap->getWidth()) - 1.0f) * spacing;
}

float Ground::getZExtent() const
{
    if (!heightMap)
        return 0.0f;
    return (static_cast<float>(heightMap->getHeight()) - 1.0f) * spacing;
}

double Ground::heightAt(double x, double z) const
{
    const double row = std::trunc(z / spacing);
    const double column = std::trunc(x / spacing);
    const double count = static_cast<double>(width) * height;
    const double i = static_cast<double>(width) * row + column;
    if (!(i >= 0.0) || i >= count)
        return 0.0;
    return vertices[static_cast<size_t>(i) * 3 + 1];
}

void Ground::computeMesh()
{
    width = heightMap ? heightMap->getWidth() : 0;
    height = heightMap ? heightMap->getHeight() : 0;
    indices.clear();
    vertices.clear();
    texCoords.clear();
    faceNormals.clear();
    vertexNormals.clear();
    // The heightmap refuses pictures under 2x2, so the grid has at least one quad.
    if (width < 2 || height < 2) {
        width = height = 0;
        return;
    }
    const unsigned W = width, H = height;
    vertices.resize(static_cast<size_t>(W) * H * 3);
    texCoords.resize(static_cast<size_t>(W) * H * 2);
    indices.resize(static_cast<size_t>(H - 1) * 2 * W);
    faceNormals.assign(static_cast<size_t>(W - 1) * (H - 1), Vector3d());
    vertexNormals.resize(static_cast<size_t>(W) * H * 3);

    auto vertex = [&](unsigned r, unsigned c) {
        const size_t i = (static_cast<size_t>(r) * W + c) * 3;
        return Vector3d(vertices[i], vertices[i + 1], vertices[i + 2]);
    };

    for (unsigned r = 0; r < H; ++r) {
        for (unsigned c = 0; c < W; ++c) {
            const size_t i = static_cast<size_t>(r) * W + c;
            vertices[i * 3 + 0] = static_cast<float>(c) * spacing;
            vertices[i * 3 + 1] = heightMap->getPixel(r, c) * maxHeight / 255.0f;
            vertices[i * 3 + 2] = static_cast<float>(r) * spacing;
            texCoords[i * 2 + 0] = static_cast<float>(c) * 10.0f / static_cast<float>(W - 1);
            texCoords[i * 2 + 1] = static_cast<float>(r) * 10.0f / static_cast<float>(H - 1);
        }
    }
    for (unsigned r = 0; r + 1 < H; ++r) {
        for (unsigned c = 0; c < W; ++c) {
            indices[(static_cast<size_t>(r) * W + c) * 2 + 0] = r * W + c;
            indices[(static_cast<size_t>(r) * W + c) * 2 + 1] = (r + 1) * W + c;
        }
    }
    for (unsigned r = 0; r + 1 < H; ++r) {
        for (unsigned c = 0; c + 1 < W; ++c) {
            const Vector3d origin = vertex(r, c);
            faceNormals[static_cast<size_t>(r) * (W - 1) + c] =
                (vertex(r + 1, c) - origin).unitCross(vertex(r, c + 1) - origin);
        }
    }
    // Border vertices borrow the missing faces from the opposite border.
    auto wrap = [](long value, long n) { return static_cast<unsigned>(((value % n) + n) % n); };
    const long faceRows = H - 1, faceColumns = W - 1;
    for (unsigned r = 0; r < H; ++r) {
        for (unsigned c = 0; c < W; ++c) {
            const unsigned rp = wrap(static_cast<long>(r) - 1, faceRows), rc = wrap(r, faceRows);
            const unsigned cp = wrap(static_cast<long>(c) - 1, faceColumns), cc = wrap(c, faceColumns);
            auto face = [&](unsigned fr, unsigned fc) { return faceNormals[static_cast<size_t>(fr) * (W - 1) + fc]; };
            Vector3d n = (face(rp, cp) + face(rp, cc) + face(rc, cp) + face(rc, cc)) / 4.0;
            n.normalize();
            const size_t i = (static_cast<size_t>(r) * W + c) * 3;
            vertexNormals[i + 0] = static_cast<float>(n.x);
            vertexNormals[i + 1] = static_cast<float>(n.y);
            vertexNormals[i + 2] = static_cast<float>(n.z);
        }
    }
}

void Ground::applyMaterial() const
{
    const GLfloat ambientDiffuse[] = {0.9f, 0.92f, 0.95f, 1.0f};
    const GLfloat specular[] = {0.9f, 0.9f, 0.9f, 1.0f};
    glMaterialfv(GL_FRONT, GL_AMBIENT_AND_DIFFUSE, ambientDiffuse);
    glMaterialfv(GL_FRONT, GL_SPECULAR, specular);
    glMaterialf(GL_FRONT, GL_SHININESS, 128.0f);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glColor3f(1, 1, 1);
}

void Ground::deleteBlocks()
{
    for (const Block& block : blocks)
        glDeleteLists(block.list, 1);
    blocks.clear();
}

Ground::~Ground()
{
    deleteBlocks();
}

void Ground::compileBlocks()
{
    const unsigned W = width, H = height;
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_NORMAL_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glVertexPointer(3, GL_FLOAT, 0, vertices.data());
    glNormalPointer(GL_FLOAT, 0, vertexNormals.data());
    glTexCoordPointer(2, GL_FLOAT, 0, texCoords.data());
    std::vector<GLuint> strip;
    for (unsigned r0 = 0; r0 + 1 < H; r0 += blockCells) {
        const unsigned r1 = std::min(r0 + blockCells, H - 1);
        for (unsigned c0 = 0; c0 + 1 < W; c0 += blockCells) {
            const unsigned c1 = std::min(c0 + blockCells, W - 1);
            Block block;
            block.low.set(c0 * spacing, maxHeight, r0 * spacing);
            block.high.set(c1 * spacing, 0.0, r1 * spacing);
            for (unsigned r = r0; r <= r1; ++r)
                for (unsigned c = c0; c <= c1; ++c) {
                    const double y = vertices[(static_cast<size_t>(r) * W + c) * 3 + 1];
                    block.low.y = std::min(block.low.y, y);
                    block.high.y = std::max(block.high.y, y);
                }
            // The same quads as the whole rows of strips, cut at the block's
            // columns; each quad keeps its corners in order.
            block.list = glGenLists(1);
            glNewList(block.list, GL_COMPILE);
            for (unsigned r = r0; r < r1; ++r) {
                strip.clear();
                for (unsigned c = c0; c <= c1; ++c) {
                    strip.push_back(r * W + c);
                    strip.push_back((r + 1) * W + c);
                }
                glDrawElements(GL_QUAD_STRIP, static_cast<GLsizei>(strip.size()), GL_UNSIGNED_INT, strip.data());
            }
            glEndList();
            blocks.push_back(block);
        }
    }
    glDisableClientState(GL_VERTEX_ARRAY);
    glDisableClientState(GL_NORMAL_ARRAY);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
}

void Ground::buildMesh()
{
    computeMesh();
    deleteBlocks();
    if (width >= 2 && height >= 2)
        compileBlocks();
    // Only the vertices stay, for the height queries.
    std::vector<GLuint>().swap(indices);
    std::vector<float>().swap(vertexNormals);
    std::vector<Vector3d>().swap(faceNormals);
    std::vector<float>().swap(texCoords);
}

std::vector<size_t> Ground::blocksInView(const std::array<float, 16>& projection,
                                         const std::array<float, 16>& modelView, bool nearestFirst) const
{
    // Widened by 2 % of the half view (over 6 pixels of a 640-pixel window).
    constexpr double margin = 0.02;
    const ViewVolume volume(projection, modelView);
    const Vector3d& eye = volume.getEye();
    std::vector<std::pair<double, size_t>> near;
    for (size_t i = 0; i < blocks.size(); ++i) {
        const Block& b = blocks[i];
        if (volume.outside(b.low, b.high, margin))
            continue;
        // Distance from the eye to the nearest point of the box, squared.
        const double dx = std::max({b.low.x - eye.x, 0.0, eye.x - b.high.x});
        const double dy = std::max({b.low.y - eye.y, 0.0, eye.y - b.high.y});
        const double dz = std::max({b.low.z - eye.z, 0.0, eye.z - b.high.z});
        near.emplace_back(dx * dx + dy * dy + dz * dz, i);
    }
    if (nearestFirst)
        std::sort(near.begin(), near.end());
    std::vector<size_t> order;
    order.reserve(near.size());
    for (const auto& entry : near)
        order.push_back(entry.second);
    return order;
}

double Ground::farthestSquared(const Block& block, const Vector3d& eye)
{
    const double dx = std::max(eye.x - block.low.x, block.high.x - eye.x);
    const double dy = std::max(eye.y - block.low.y, block.high.y - eye.y);
    const double dz = std::max(eye.z - block.low.z, block.high.z - eye.z);
    return dx * dx + dy * dy + dz * dz;
}

void Ground::render()
{
    std::array<float, 16> projection{}, modelView{};
    glGetFloatv(GL_PROJECTION_MATRIX, projection.data());
    glGetFloatv(GL_MODELVIEW_MATRIX, modelView.data());
    applyMaterial();
    // Where the texture is shrunk, the texels of the one nearest mipmap
    // level in place of a blend of the two nearest: on the grey lunar
    // texture the colours differ by at most a few levels, and the
    // rasterizer samples four texels a pixel instead of eight (2-3 ms
    // of a 16 ms frame in software).
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
    // Filled, nearest first: nearer ground hides what lies behind it before
    // that is shaded. Smoothed lines are blended with what is under them,
    // so in wireframe the blocks keep the rows' order.
    const bool nearestFirst = !Settings::getInstance()->getWireframe();
    // Linear fog leaves a colour as it is up to its start distance (taken
    // along the view axis, never longer than the way from the eye): a block
    // wholly nearer than that is drawn without fog, at less cost per pixel
    // and with the same colours.
    GLint fogMode = 0;
    GLfloat fogStart = 0;
    glGetIntegerv(GL_FOG_MODE, &fogMode);
    glGetFloatv(GL_FOG_START, &fogStart);
    const bool fogOn = glIsEnabled(GL_FOG);
    const double clearOfFog = fogOn && fogMode == GL_LINEAR ? static_cast<double>(fogStart) * fogStart : -1.0;
    const Vector3d eye = ViewVolume(projection, modelView).getEye();
    bool fogged = fogOn;
    for (size_t i : blocksInView(projection, modelView, nearestFirst)) {
        const bool needsFog = fogOn && farthestSquared(blocks[i], eye) >= clearOfFog;
        if (needsFog != fogged) {
            if (needsFog)
                glEnable(GL_FOG);
            else
                glDisable(GL_FOG);
            fogged = needsFog;
        }
        glCallList(blocks[i].list);
    }
    if (fogOn && !fogged)
        glEnable(GL_FOG);
}

void Ground::renderWhole() const
{
    applyMaterial();
    // Blended between the two nearest mipmap levels, as loaded.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    for (const Block& block : blocks)
        glCallList(block.list);
}
