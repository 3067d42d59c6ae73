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

    void compileList();
    void draw();

private:
    size_t index(int column, int row) const
    {
        return static_cast<size_t>(row) * static_cast<size_t>(width_) + static_cast<size_t>(column);
    }
    void build(const Image& bitmap, float heightScale);
    void computeNormals();

    int width_ = 0;
    int length_ = 0;
    std::vector<float> heights_;
    std::vector<Vec3> normals_;
    bool normalsComputed_ = false;
    TextureImage texture_;
    unsigned list_ = 0;
    bool listNeeded_ = true;
};
