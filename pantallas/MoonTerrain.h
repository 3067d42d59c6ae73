// The moon's ground: heights from the red channel of a 24-bit BMP, vertex
// normals, and a textured mesh compiled into one display list.
#pragma once

#include <string>
#include <cstddef>
#include <vector>

#include "TextureImage.h"
#include "Vec3.h"
#include "imageloader.h"

class MoonTerrain {
public:
    // Reads "Terreno/terreno6.bmp" and the ground picture "Texturas/moon.jpg";
    // throws BitmapError when the heightmap is refused.
    explicit MoonTerrain(float heightScale);
    // From a picture already read, without a ground picture.
    MoonTerrain(const Image& bitmap, float heightScale);
    ~MoonTerrain();
    MoonTerrain(const MoonTerrain&) = delete;
    MoonTerrain& operator=(const MoonTerrain&) = delete;

    int width() const { return width_; }
    int length() const { return length_; }
    float height(int column, int row) const { return heights_[index(column, row)]; }
    const Vec3& normal(int column, int row) const { return normals_[index(column, row)]; }

    // The mesh cut into square blocks of cells, each with its own display
    // list: a block wholly outside the view volume is left out. Every block
    // draws exactly the triangles that the whole mesh has there.
    static constexpr int kBlockCells = 16;
    struct Block {
        int column0, column1, row0, row1; // vertex ranges, both ends included
        float lowest, highest;            // heights inside
    };
    const std::vector<Block>& blocks() const { return blocks_; }
    // The blocks that may show through the clip matrix (projection times
    // model-view, column-major as GL keeps it, in the grid's own frame),
    // nearest first along the view.
    std::vector<unsigned> blocksInView(const float clip[16]) const;

    void compileList(); // the blocks' lists, made once
    void draw();        // the blocks in view, nearest first
    // The whole mesh from one list, the plain way: the picture the block
    // drawing is checked against.
    void drawWhole();

private:
    size_t index(int column, int row) const
    {
        return static_cast<size_t>(row) * static_cast<size_t>(width_) + static_cast<size_t>(column);
    }
    void build(const Image& bitmap, float heightScale);
    void computeNormals();
    void makeBlocks();
    // One triangle strip per row of cells over the given vertex ranges.
    void emitStrips(int column0, int column1, int row0, int row1) const;
    void drawWith(bool whole);

    int width_ = 0;
    int length_ = 0;
    std::vector<float> heights_;
    std::vector<Vec3> normals_;
    bool normalsComputed_ = false;
    TextureImage texture_;
    std::vector<Block> blocks_;
    unsigned blockLists_ = 0; // first of blocks_.size() lists
    bool listNeeded_ = true;
    unsigned wholeList_ = 0;
};
