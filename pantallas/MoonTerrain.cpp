/*
 * Turns a picture into a grid of heights, one unit between neighbours, and draws it as triangle
 * strips kept in display lists. Both constructors go through build, which must fill the heights
 * before the normals and blocks that are worked out from them. build makes no GL call; the lists
 * are compiled at the first draw. Block i, list blockLists_ + i and the ids from blocksInView
 * share one numbering, so blocks_ must not change once the lists exist.
 */
#include "MoonTerrain.h"

#include <GL/gl.h>

#include "Settings.h"

#include <algorithm>
#include <array>
#include <utility>

MoonTerrain::MoonTerrain(float heightScale)
{
    const Image bitmap = readBitmap("Terreno/terreno6.bmp");
    texture_ = TextureImage::load("Texturas/moon.jpg");
    build(bitmap, heightScale);
}

MoonTerrain::MoonTerrain(const Image& bitmap, float heightScale) { build(bitmap, heightScale); }

MoonTerrain::~MoonTerrain()
{
    // Zero means that no list was ever made, so a terrain that was never drawn makes no list call
    // here.
    if (blockLists_ != 0)
        glDeleteLists(blockLists_, static_cast<GLsizei>(blocks_.size()));
    if (wholeList_ != 0)
        glDeleteLists(wholeList_, 1);
}

void MoonTerrain::build(const Image& bitmap, float heightScale)
{
    width_ = bitmap.width;
    length_ = bitmap.height;
    const size_t cells = static_cast<size_t>(width_) * static_cast<size_t>(length_);
    // A picture with no area or too few bytes leaves an empty terrain: no heights, no blocks, and
    // nothing drawn. height and normal do not check their arguments, so they must not be called on
    // it.
    if (width_ <= 0 || length_ <= 0 || bitmap.pixels.size() < cells * 3) {
        width_ = length_ = 0;
        return;
    }
    heights_.assign(cells, 0.0f);
    normals_.assign(cells, Vec3());
    for (int z = 0; z < length_; ++z)
        for (int x = 0; x < width_; ++x) {
            const unsigned char red = bitmap.pixels[index(x, z) * 3];
            // The heights lie around zero: with a scale of 20, red 0 gives -10, red 51 gives -6
            // and red 255 gives 10.
            heights_[index(x, z)] = heightScale * (static_cast<float>(red) / 255.0f - 0.5f);
        }
    computeNormals();
    makeBlocks();
}

void MoonTerrain::computeNormals()
{
    for (int z = 0; z < length_; ++z) {
        for (int x = 0; x < width_; ++x) {
            const float h = height(x, z);
            Vec3 out, in, left, right;
            if (z > 0)
                out = Vec3(0.0f, height(x, z - 1) - h, -1.0f);
            if (z < length_ - 1)
                in = Vec3(0.0f, height(x, z + 1) - h, 1.0f);
            if (x > 0)
                left = Vec3(-1.0f, height(x - 1, z) - h, 0.0f);
            if (x < width_ - 1)
                right = Vec3(1.0f, height(x + 1, z) - h, 0.0f);
            // Each of the up to four quadrants around the vertex adds the unit normal of its two
            // edges. The order of each cross product makes it point up; swapping the operands
            // would turn it down. The sum is not scaled to length one: on flat ground an inner
            // vertex gets (0, 4, 0) and a corner (0, 1, 0).
            Vec3 sum;
            if (x > 0) {
                if (z > 0)
                    sum = sum + out.cross(left).unit();
                if (z < length_ - 1)
                    sum = sum + left.cross(in).unit();
            }
            if (x < width_ - 1) {
                if (z < length_ - 1)
                    sum = sum + in.cross(right).unit();
                if (z > 0)
                    sum = sum + right.cross(out).unit();
            }
            normals_[index(x, z)] = sum;
        }
    }
    normalsComputed_ = true;
}

void MoonTerrain::makeBlocks()
{
    blocks_.clear();
    // Neighbouring blocks share their border vertices, so no gap opens between them: 128 columns
    // give 0 to 16, 16 to 32 and so on, the last being 112 to 127. The + 1 in the conditions keeps
    // out a block without cells, and a grid one vertex wide or long has no blocks.
    for (int row0 = 0; row0 + 1 < length_; row0 += kBlockCells)
        for (int column0 = 0; column0 + 1 < width_; column0 += kBlockCells) {
            Block b{column0, std::min(column0 + kBlockCells, width_ - 1), row0,
                    std::min(row0 + kBlockCells, length_ - 1), height(column0, row0), height(column0, row0)};
            for (int z = b.row0; z <= b.row1; ++z)
                for (int x = b.column0; x <= b.column1; ++x) {
                    b.lowest = std::min(b.lowest, height(x, z));
                    b.highest = std::max(b.highest, height(x, z));
                }
            blocks_.push_back(b);
        }
}

std::vector<unsigned> MoonTerrain::blocksInView(const float clip[16]) const
{
    // Row r of the column-major matrix: clip[r], clip[4 + r], clip[8 + r], clip[12 + r].
    auto row = [clip](int r) { return std::array<float, 4>{clip[r], clip[4 + r], clip[8 + r], clip[12 + r]}; };
    const std::array<float, 4> x = row(0), y = row(1), z = row(2), w = row(3);
    // A point (p, 1) is inside when -w <= x, y, z <= w: six planes w +- x, w +- y, w +- z.
    std::array<std::array<float, 4>, 6> planes;
    for (int k = 0; k < 4; ++k) {
        planes[0][k] = w[k] + x[k];
        planes[1][k] = w[k] - x[k];
        planes[2][k] = w[k] + y[k];
        planes[3][k] = w[k] - y[k];
        planes[4][k] = w[k] + z[k];
        planes[5][k] = w[k] - z[k];
    }
    std::vector<std::pair<float, unsigned>> shown;
    for (size_t i = 0; i < blocks_.size(); ++i) {
        const Block& b = blocks_[i];
        const float lo[3] = {static_cast<float>(b.column0), b.lowest, static_cast<float>(b.row0)};
        const float hi[3] = {static_cast<float>(b.column1), b.highest, static_cast<float>(b.row1)};
        bool outside = false;
        for (const auto& p : planes) {
            // The box's corner furthest to the inside of the plane.
            float d = p[3];
            for (int k = 0; k < 3; ++k)
                d += p[k] * (p[k] >= 0.0f ? hi[k] : lo[k]);
            // If even this corner is outside, the whole box is. For the plane (1, 0, 0, -20),
            // columns 0 to 16 give 16 - 20 = -4 and are dropped, while 16 to 32 give 12 and stay.
            // A box outside the view but not wholly beyond any single plane is kept, which costs
            // time but loses no ground.
            if (d < 0.0f) {
                outside = true;
                break;
            }
        }
        if (outside)
            continue;
        // Clip w of the box's centre: its depth along the view.
        float depth = w[3];
        for (int k = 0; k < 3; ++k)
            depth += w[k] * 0.5f * (lo[k] + hi[k]);
        shown.emplace_back(depth, static_cast<unsigned>(i));
    }
    // Nearest first: nearer ground hides what lies behind it before that is shaded.
    std::stable_sort(shown.begin(), shown.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<unsigned> ids;
    ids.reserve(shown.size());
    for (const auto& s : shown)
        ids.push_back(s.second);
    return ids;
}

void MoonTerrain::emitStrips(int column0, int column1, int row0, int row1) const
{
    glColor3f(1.0f, 1.0f, 1.0f);
    for (int z = row0; z < row1; ++z) {
        glBegin(GL_TRIANGLE_STRIP);
        for (int x = column0; x <= column1; ++x) {
            const Vec3& n0 = normal(x, z);
            glNormal3f(n0.x, n0.y, n0.z);
            // The picture repeats every 50 cells. The coordinates come from the grid position and
            // not from the block, so the texture runs on across block borders.
            glTexCoord2f(0.02f * x, 0.02f * z);
            glVertex3f(static_cast<float>(x), height(x, z), static_cast<float>(z));
            const Vec3& n1 = normal(x, z + 1);
            glNormal3f(n1.x, n1.y, n1.z);
            glTexCoord2f(0.02f * x, 0.02f * (z + 1));
            glVertex3f(static_cast<float>(x), height(x, z + 1), static_cast<float>(z + 1));
        }
        glEnd();
    }
}

void MoonTerrain::compileList()
{
    // The flag is cleared even when there are no blocks, so later draws return here at once.
    if (!listNeeded_)
        return;
    if (!blocks_.empty()) {
        blockLists_ = glGenLists(static_cast<GLsizei>(blocks_.size()));
        for (size_t i = 0; i < blocks_.size(); ++i) {
            const Block& b = blocks_[i];
            glNewList(blockLists_ + static_cast<unsigned>(i), GL_COMPILE);
            // Each block starts at an even vertex of its rows' strips, so its
            // triangles keep the winding they have in the whole strip.
            emitStrips(b.column0, b.column1, b.row0, b.row1);
            glEndList();
        }
    }
    listNeeded_ = false;
}

void MoonTerrain::draw() { drawWith(false); }

void MoonTerrain::drawWhole() { drawWith(true); }

void MoonTerrain::drawWith(bool whole)
{
    compileList();
    const bool textured = settings().textures;
    texture_.bind();
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glPushMatrix();
    if (textured) {
        glEnable(GL_TEXTURE_2D);
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    }
    // Puts the middle of the columns at x = 0 and the last row at z = 99: a 128 by 128 grid moves
    // by -63.5 and -28. It has to come before the model-view matrix is read below, because
    // blocksInView works in grid coordinates.
    glTranslatef(-(width_ - 1) * 0.5f, 0.0f, -static_cast<float>(length_ - 100));
    // The ground is white under its texture: it shows the picture under the
    // light as set. Its material is set here rather than left to the colour
    // it tracks, which can still hold the last object's colour: the sky puts
    // back the material it found, and a colour equal to the current one
    // (white, the sky's) does not update the tracked material again.
    static const GLfloat white[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    glPushAttrib(GL_ENABLE_BIT);
    glDisable(GL_COLOR_MATERIAL);
    glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE, white);
    if (whole) {
        // This list is compiled only if the whole mesh is asked for, and then kept for later
        // calls.
        if (wholeList_ == 0) {
            wholeList_ = glGenLists(1);
            glNewList(wholeList_, GL_COMPILE);
            emitStrips(0, width_ - 1, 0, length_ - 1);
            glEndList();
        }
        glCallList(wholeList_);
    } else {
        GLfloat modelView[16], projection[16], clip[16];
        glGetFloatv(GL_MODELVIEW_MATRIX, modelView);
        glGetFloatv(GL_PROJECTION_MATRIX, projection);
        for (int c = 0; c < 4; ++c)
            for (int r = 0; r < 4; ++r) {
                // Projection times model-view, so that a grid point passes through the model-view
                // matrix first; the other order would give wrong planes.
                float sum = 0.0f;
                for (int k = 0; k < 4; ++k)
                    sum += projection[k * 4 + r] * modelView[c * 4 + k];
                clip[c * 4 + r] = sum;
            }
        for (unsigned i : blocksInView(clip))
            glCallList(blockLists_ + i);
    }
    // Brings back the enables, GL_COLOR_MATERIAL among them, but the white material stays set.
    // Texturing was enabled before the push, so the pop leaves it on and it is switched off
    // separately.
    glPopAttrib();
    if (textured)
        glDisable(GL_TEXTURE_2D);
    glPopMatrix();
}
