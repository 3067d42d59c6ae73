// Helpers shared by the tests: scratch folders, files, BMP pictures.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <unistd.h>

namespace fixtures {

// A fresh folder under the system's temporary folder, removed at the end.
class ScratchDir {
public:
    explicit ScratchDir(const std::string& name)
        : path_(std::filesystem::temp_directory_path() /
                ("pantallas-" + name + "-" + std::to_string(::getpid())))
    {
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~ScratchDir() { std::filesystem::remove_all(path_); }
    std::string file(const std::string& name) const { return (path_ / name).string(); }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// Runs with the working folder changed, and changes it back.
class WorkingDir {
public:
    explicit WorkingDir(const std::filesystem::path& dir) : old_(std::filesystem::current_path())
    {
        std::filesystem::current_path(dir);
    }
    ~WorkingDir() { std::filesystem::current_path(old_); }

private:
    std::filesystem::path old_;
};

inline void writeFile(const std::string& path, const std::string& bytes)
{
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

inline void put16(std::string& b, size_t at, std::uint16_t v)
{
    b[at] = static_cast<char>(v & 0xFF);
    b[at + 1] = static_cast<char>(v >> 8);
}
inline void put32(std::string& b, size_t at, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        b[at + static_cast<size_t>(i)] = static_cast<char>((v >> (8 * i)) & 0xFF);
}

struct BmpSpec {
    int width = 4;
    int height = 3;
    int headerSize = 40; // 40 or 12 make a readable file; others only a header
    int bitsPerPixel = 24;
    int compression = 0;
    // Red value of the pixel at (column, file row); green and blue are derived.
    std::function<int(int, int)> red = [](int c, int r) { return (c * 37 + r * 11) & 0xFF; };
};

// A BMP file as bytes: 14-byte file header, info header, padded rows.
inline std::string bmpBytes(const BmpSpec& s)
{
    const int bytesPerPixel = s.bitsPerPixel / 8 > 0 ? s.bitsPerPixel / 8 : 1;
    const int rows = s.height < 0 ? -s.height : s.height;
    const size_t stride = (static_cast<size_t>(s.width) * bytesPerPixel + 3) / 4 * 4;
    const size_t offset = 14 + static_cast<size_t>(s.headerSize);
    std::string b(offset + stride * static_cast<size_t>(rows), '\0');
    b[0] = 'B';
    b[1] = 'M';
    put32(b, 2, static_cast<std::uint32_t>(b.size()));
    put32(b, 10, static_cast<std::uint32_t>(offset));
    put32(b, 14, static_cast<std::uint32_t>(s.headerSize));
    if (s.headerSize == 12) {
        put16(b, 18, static_cast<std::uint16_t>(s.width));
        put16(b, 20, static_cast<std::uint16_t>(s.height));
        put16(b, 22, 1);
        put16(b, 24, static_cast<std::uint16_t>(s.bitsPerPixel));
    } else if (s.headerSize >= 40) {
        put32(b, 18, static_cast<std::uint32_t>(s.width));
        put32(b, 22, static_cast<std::uint32_t>(s.height));
        put16(b, 26, 1);
        put16(b, 28, static_cast<std::uint16_t>(s.bitsPerPixel));
        put32(b, 30, static_cast<std::uint32_t>(s.compression));
    }
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < s.width; ++c) {
            const size_t at = offset + static_cast<size_t>(r) * stride + static_cast<size_t>(c) * bytesPerPixel;
            const int red = s.red(c, r);
            if (bytesPerPixel >= 3) {
                b[at + 0] = static_cast<char>((red * 3) & 0xFF); // blue
                b[at + 1] = static_cast<char>((red + 1) & 0xFF); // green
                b[at + 2] = static_cast<char>(red);              // red
            } else {
                b[at] = static_cast<char>(red);
            }
        }
    return b;
}

} // namespace fixtures
