/*
 * Turns a grey image into a terrain mesh and answers questions about its surface. buildTerrain
 * reads and checks the image, then buildFromGrey makes vertices, normals, indices and drawing
 * blocks. Image rows run along x and columns along z, and pixel and vertex share the number row ×
 * width + column, which the height and normal lookups rely on. The collision shape is made from
 * the same indices when first asked for and kept until the next build.
 */
#include "HeightMapModel.h"

#include <algorithm>
#include <btBulletCollisionCommon.h>
#include <cmath>
#include <cstdio>

HeightMapModel::HeightMapModel() : Model(true, true) {}

// The shape refers to the triangle mesh: it goes first.
HeightMapModel::~HeightMapModel() { shape_.reset(); }

bool HeightMapModel::buildTerrain(const std::string& path) {
    releaseTextures();
    Image image = loadImage(path, ImageGrey8);
    if (!image.valid() || image.width < 2 || image.height < 2) {
        std::printf("Height map '%s' is missing or smaller than 2x2: no terrain\n", path.c_str());
        return false;
    }
    if (image.width > kMaxSide || image.height > kMaxSide) {
        std::printf("Height map '%s' is larger than %dx%d: no terrain\n", path.c_str(), kMaxSide,
                    kMaxSide);
        return false;
    }
    bool built = buildFromGrey(image.pixels, image.width, image.height);
    // Slot 0 exists only once buildFromGrey has cleared and resized the texture list, so the
    // default picture is loaded after it.
    loadTextureSlot(0, ".\\Data\\default.jpg");
    return built;
}

bool HeightMapModel::buildFromGrey(const std::vector<std::uint8_t>& grey, int W, int H) {
    meshes.clear();
    textures.clear();
    materials.clear();
    // The shape refers to the triangles, so it is released before them.
    shape_.reset();
    triangles_.reset();
    if (W > kMaxSide || H > kMaxSide) {
        std::printf("Height map of %dx%d pixels is larger than %dx%d: no terrain\n", W, H,
                    kMaxSide, kMaxSide);
        heightImage = Image();
        return false;
    }
    // The buffer must hold at least W × H bytes; surplus bytes are left out of the copy below.
    if (W < 2 || H < 2 || grey.size() < static_cast<size_t>(W) * H) {
        std::printf("Height map of %dx%d pixels is smaller than 2x2: no terrain\n", W, H);
        heightImage = Image();
        return false;
    }
    heightImage.width = W;
    heightImage.height = H;
    heightImage.layout = PixelLayout::Grey;
    heightImage.pixels.assign(grey.begin(), grey.begin() + static_cast<size_t>(W) * H);
    // A square map of 256 pixels starts at -1280 and its last vertex lies at -1280 + 255 × 10 =
    // 1270.
    originX = -W * 10 * 0.5f;
    heightOffset = -250;
    originZ = -H * 10 * 0.5f;
    cellSize = 10;
    heightScale = 500;

    auto mesh = std::make_unique<MeshBuffer>();
    auto& verts = mesh->vertices;
    verts.resize(static_cast<size_t>(W) * H);
    for (int r = 0; r < H; ++r)
        for (int c = 0; c < W; ++c) {
            Vertex& v = verts[static_cast<size_t>(r) * W + c];
            float g = heightImage.pixels[static_cast<size_t>(r) * W + c];
            v.position[0] = originX + r * cellSize;
            // Grey 0 gives -250, 255 gives 250, and 128 gives about 0.98.
            v.position[1] = g / 255.0f * heightScale + heightOffset;
            v.position[2] = originZ + c * cellSize;
            // The texture coordinate grows by 1 every 50 cells, or 500 units.
            v.uv[0] = c / 50.0f;
            v.uv[1] = r / 50.0f;
            v.normal[0] = v.normal[1] = v.normal[2] = 0;
        }
    auto pos = [&](int r, int c) {
        const Vertex& v = verts[static_cast<size_t>(r) * W + c];
        return Vec3(v.position[0], v.position[1], v.position[2]);
    };
    // The cross product is left unnormalised: its length is twice the triangle's area, so larger
    // triangles weigh more in a vertex normal. The corner order used here makes it point up.
    auto face = [&](int r0, int c0, int r1, int c1, int r2, int c2) {
        Vec3 p0 = pos(r0, c0);
        return cross(pos(r1, c1) - p0, pos(r2, c2) - p0);
    };
    for (int r = 0; r < H; ++r)
        for (int c = 0; c < W; ++c) {
            Vec3 sum;
            if (c == 0 || c == W - 1 || r == H - 1) {
                // Borders stay without a normal.
            } else if (r == 0) {
                // The first row has triangles on one side only: both of cell (0, c-1) and the
                // first of cell (0, c).
                sum = face(0, c - 1, 0, c, 1, c - 1) + face(0, c, 1, c, 1, c - 1) +
                      face(0, c, 0, c + 1, 1, c);
            } else {
                // The six triangles around (r, c): from cell (r-1, c-1) the second,
                // from (r-1, c) both, from (r, c-1) both, from (r, c) the first.
                sum = face(r - 1, c, r, c, r, c - 1);
                sum = sum + face(r - 1, c, r - 1, c + 1, r, c);
                sum = sum + face(r - 1, c + 1, r, c + 1, r, c);
                sum = sum + face(r, c - 1, r, c, r + 1, c - 1);
                sum = sum + face(r, c, r + 1, c, r + 1, c - 1);
                sum = sum + face(r, c, r, c + 1, r + 1, c);
            }
            normalize(sum);
            Vertex& v = verts[static_cast<size_t>(r) * W + c];
            v.normal[0] = sum.x;
            v.normal[1] = sum.y;
            v.normal[2] = sum.z;
        }
    auto& idx = mesh->indices;
    idx.reserve(static_cast<size_t>(W - 1) * (H - 1) * 6);
    for (int r = 0; r < H - 1; ++r)
        for (int c = 0; c < W - 1; ++c) {
            auto at = [W](int rr, int cc) { return static_cast<std::uint32_t>(rr * W + cc); };
            // Two triangles share the diagonal from (r, c+1) to (r+1, c). With W = 3, cell (0, 0)
            // gives 0, 1, 3 and 1, 4, 3. The normals above and the block copy below depend on this
            // order.
            idx.push_back(at(r, c));
            idx.push_back(at(r, c + 1));
            idx.push_back(at(r + 1, c));
            idx.push_back(at(r, c + 1));
            idx.push_back(at(r + 1, c + 1));
            idx.push_back(at(r + 1, c));
        }
    // The same triangles block by block for drawing, each block with the
    // box its vertices fill.
    for (int br = 0; br < H - 1; br += kBlockCells)
        for (int bc = 0; bc < W - 1; bc += kBlockCells) {
            // The last block of a row or column may be smaller: 40 vertices make 39 cells, split
            // into 16, 16 and 7.
            int rEnd = std::min(br + kBlockCells, H - 1), cEnd = std::min(bc + kBlockCells, W - 1);
            IndexBlock block;
            block.first = static_cast<std::uint32_t>(mesh->drawIndices.size());
            for (int r = br; r < rEnd; ++r)
                for (int c = bc; c < cEnd; ++c) {
                    // Finds a cell's six indices from the order they were pushed in, W - 1 cells
                    // to a row. With W = 3, cell (1, 0) starts at index 12.
                    size_t cell = (static_cast<size_t>(r) * (W - 1) + c) * 6;
                    mesh->drawIndices.insert(mesh->drawIndices.end(), idx.begin() + cell,
                                             idx.begin() + cell + 6);
                }
            block.count = static_cast<std::uint32_t>(mesh->drawIndices.size()) - block.first;
            // Vertices are numbered row by row, so the block's first and last corners carry its
            // smallest and largest vertex numbers.
            block.lowest = static_cast<std::uint32_t>(br * W + bc);
            block.highest = static_cast<std::uint32_t>(rEnd * W + cEnd);
            float yLo = verts[block.lowest].position[1], yHi = yLo;
            // Both ends are included because a block of n cells has n + 1 vertices a side; the
            // outer ones are shared with its neighbours.
            for (int r = br; r <= rEnd; ++r)
                for (int c = bc; c <= cEnd; ++c) {
                    float y = verts[static_cast<size_t>(r) * W + c].position[1];
                    yLo = std::min(yLo, y);
                    yHi = std::max(yHi, y);
                }
            block.lo = Vec3(originX + br * cellSize, yLo, originZ + bc * cellSize);
            block.hi = Vec3(originX + rEnd * cellSize, yHi, originZ + cEnd * cellSize);
            mesh->blocks.push_back(block);
        }
    mesh->materialIndex = 0;
    mesh->indexCount = static_cast<int>(idx.size());
    meshes.push_back(std::move(mesh));
    auto material = std::make_unique<Material>();
    material->useAmbient = material->useDiffuse = material->useSpecular = true;
    material->useShininess = true;
    material->shininess = 5;
    materials.push_back(std::move(material));
    textures.resize(1);
    return true;
}

// Rounds up to the next grid vertex: 25 units past the origin is 2.5 cells and selects row 3.
// Points less than one cell before the origin still round to 0 and count as on the map.
bool HeightMapModel::lookup(float x, float z, int& index) const {
    if (!heightImage.valid()) return false;
    double fi = std::ceil((x - originX) / cellSize);
    double fj = std::ceil((z - originZ) / cellSize);
    // Written as a negated range test so that NaN fails too, and done before the casts so that no
    // huge value reaches int.
    if (!(fi >= 0 && fi <= heightImage.height - 1 && fj >= 0 && fj <= heightImage.width - 1))
        return false;
    index = static_cast<int>(fi) * heightImage.width + static_cast<int>(fj);
    return true;
}

// Takes the height of a single vertex without interpolation, so the result changes in steps while
// the drawn surface slopes.
float HeightMapModel::heightAt(float x, float z) const {
    int i;
    if (!lookup(x, z, i)) return 0;
    return heightImage.pixels[i] / 255.0f * heightScale + heightOffset;
}

Vec3 HeightMapModel::normalAt(float x, float z) const {
    int i;
    if (!lookup(x, z, i) || meshes.empty()) return Vec3();
    const Vertex& v = meshes[0]->vertices[i];
    return Vec3(v.normal[0], v.normal[1], v.normal[2]);
}

bool HeightMapModel::onlyFrontFacesShow(Vec3 eye) const {
    const int W = heightImage.width, H = heightImage.height;
    if (!heightImage.valid() || meshes.empty()) return false;
    const float clearance = 2;
    float x = (eye.x - originX) / cellSize, z = (eye.z - originZ) / cellSize;
    if (!(x >= 0 && x <= H - 1 && z >= 0 && z <= W - 1)) return false; // also NaN
    // Collects the vertices of every cell within 2 units of the eye. At x = 12.9 cells the reach
    // is 12.7 to 13.1, which gives rows 12 to 14.
    int r0 = std::max(0, static_cast<int>(std::floor(x - clearance / cellSize)));
    int r1 = std::min(H - 1, static_cast<int>(std::ceil(x + clearance / cellSize)));
    int c0 = std::max(0, static_cast<int>(std::floor(z - clearance / cellSize)));
    int c1 = std::min(W - 1, static_cast<int>(std::ceil(z + clearance / cellSize)));
    const std::vector<Vertex>& v = meshes[0]->vertices;
    // Testing vertices is enough, since a flat triangle never rises above its highest corner. The
    // negated comparison also rejects a NaN height.
    for (int r = r0; r <= r1; ++r)
        for (int c = c0; c <= c1; ++c)
            if (!(eye.y > v[static_cast<size_t>(r) * W + c].position[1] + clearance)) return false;
    return true;
}

// Builds the shape on the first call and returns the same one afterwards. The model keeps
// ownership, and the pointer is valid only until the next build or the model's destruction.
// Without geometry the result is null.
btCollisionShape* HeightMapModel::getCollisionShape() {
    if (shape_) return shape_.get();
    if (meshes.empty() || meshes[0]->indices.empty()) return nullptr;
    // Indices are 32-bit because a large map has far more vertices than 16 bits can number.
    triangles_ = std::make_unique<btTriangleMesh>(true, false);
    const MeshBuffer& m = *meshes[0];
    auto vec = [&](std::uint32_t k) {
        const Vertex& v = m.vertices[k];
        return btVector3(v.position[0], v.position[1], v.position[2]);
    };
    // The final false skips Bullet's search for duplicate vertices, which would be slow on a large
    // map; each triangle stores its own three corners instead.
    for (size_t i = 0; i + 2 < m.indices.size(); i += 3)
        triangles_->addTriangle(vec(m.indices[i]), vec(m.indices[i + 1]), vec(m.indices[i + 2]),
                                false);
    shape_ = std::make_unique<btBvhTriangleMeshShape>(triangles_.get(), true, true);
    return shape_.get();
}
