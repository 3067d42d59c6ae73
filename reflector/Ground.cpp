#include "Ground.h"

#include "TextureManager.h"

#include <cmath>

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

void Ground::buildMesh()
{
    computeMesh();
    if (displayList == 0)
        displayList = glGenLists(1);
    const bool haveMesh = width >= 2 && height >= 2;
    if (haveMesh) {
        glEnableClientState(GL_VERTEX_ARRAY);
        glEnableClientState(GL_NORMAL_ARRAY);
        glEnableClientState(GL_TEXTURE_COORD_ARRAY);
        glVertexPointer(3, GL_FLOAT, 0, vertices.data());
        glNormalPointer(GL_FLOAT, 0, vertexNormals.data());
        glTexCoordPointer(2, GL_FLOAT, 0, texCoords.data());
    }
    glNewList(displayList, GL_COMPILE);
    const GLfloat ambientDiffuse[] = {0.9f, 0.92f, 0.95f, 1.0f};
    const GLfloat specular[] = {0.9f, 0.9f, 0.9f, 1.0f};
    glMaterialfv(GL_FRONT, GL_AMBIENT_AND_DIFFUSE, ambientDiffuse);
    glMaterialfv(GL_FRONT, GL_SPECULAR, specular);
    glMaterialf(GL_FRONT, GL_SHININESS, 128.0f);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glColor3f(1, 1, 1);
    if (haveMesh) {
        for (unsigned s = 0; s + 1 < height; ++s)
            glDrawElements(GL_QUAD_STRIP, static_cast<GLsizei>(2 * width), GL_UNSIGNED_INT,
                           &indices[static_cast<size_t>(s) * 2 * width]);
    }
    glEndList();
    if (haveMesh) {
        glDisableClientState(GL_VERTEX_ARRAY);
        glDisableClientState(GL_NORMAL_ARRAY);
        glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    }
    // Only the vertices stay, for the height queries.
    std::vector<GLuint>().swap(indices);
    std::vector<float>().swap(vertexNormals);
    std::vector<Vector3d>().swap(faceNormals);
    std::vector<float>().swap(texCoords);
}

void Ground::render()
{
    glCallList(displayList);
}
