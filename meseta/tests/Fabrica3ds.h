// Small 3DS files built byte by byte for the reader's tests.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace fabrica3ds {

using Bytes = std::vector<std::uint8_t>;

inline void u16(Bytes& b, std::uint16_t v)
{
    b.push_back(static_cast<std::uint8_t>(v));
    b.push_back(static_cast<std::uint8_t>(v >> 8));
}

inline void u32(Bytes& b, std::uint32_t v)
{
    u16(b, static_cast<std::uint16_t>(v));
    u16(b, static_cast<std::uint16_t>(v >> 16));
}

inline void f32(Bytes& b, float f)
{
    std::uint32_t u;
    std::memcpy(&u, &f, 4);
    u32(b, u);
}

inline void str(Bytes& b, const std::string& s)
{
    b.insert(b.end(), s.begin(), s.end());
    b.push_back(0);
}

// A chunk around its body; `length` other than 0 writes that length instead.
inline Bytes chunk(std::uint16_t id, const Bytes& body, std::uint32_t length = 0)
{
    Bytes b;
    u16(b, id);
    u32(b, length ? length : static_cast<std::uint32_t>(body.size() + 6));
    b.insert(b.end(), body.begin(), body.end());
    return b;
}

// `inner` inside `depth` chunks of one id, each in the one before, written
// in one pass (each header's length counts the headers inside it).
inline Bytes anidado(std::uint16_t id, std::size_t depth, const Bytes& inner)
{
    Bytes b;
    b.reserve(depth * 6 + inner.size());
    for (std::size_t k = 0; k < depth; ++k) {
        u16(b, id);
        u32(b, static_cast<std::uint32_t>((depth - k) * 6 + inner.size()));
    }
    b.insert(b.end(), inner.begin(), inner.end());
    return b;
}

inline Bytes cat(std::initializer_list<Bytes> parts)
{
    Bytes b;
    for (const Bytes& p : parts)
        b.insert(b.end(), p.begin(), p.end());
    return b;
}

inline Bytes name(const std::string& s)
{
    Bytes b;
    str(b, s);
    return b;
}

inline Bytes colour(std::uint16_t id, std::uint8_t r, std::uint8_t g, std::uint8_t bl)
{
    return chunk(id, chunk(0x0011, Bytes{r, g, bl}));
}

inline Bytes material(const std::string& n, std::uint8_t r, std::uint8_t g, std::uint8_t b)
{
    return chunk(0xAFFF, cat({chunk(0xA000, name(n)), colour(0xA010, r / 4, g / 4, b / 4), colour(0xA020, r, g, b),
                              colour(0xA030, 255, 255, 255)}));
}

struct P {
    float x, y, z;
};

inline Bytes vertices(const std::vector<P>& ps)
{
    Bytes b;
    u16(b, static_cast<std::uint16_t>(ps.size()));
    for (const P& p : ps) {
        f32(b, p.x);
        f32(b, p.y);
        f32(b, p.z);
    }
    return chunk(0x4110, b);
}

inline Bytes group(const std::string& material, const std::vector<std::uint16_t>& faces)
{
    Bytes b = name(material);
    u16(b, static_cast<std::uint16_t>(faces.size()));
    for (std::uint16_t f : faces)
        u16(b, f);
    return chunk(0x4130, b);
}

// A face list with its groups inside, as 3D Studio writes it.
inline Bytes faces(const std::vector<std::vector<std::uint16_t>>& fs, const Bytes& inside = {})
{
    Bytes b;
    u16(b, static_cast<std::uint16_t>(fs.size()));
    for (const auto& f : fs) {
        for (std::uint16_t i : f)
            u16(b, i);
        u16(b, 7);
    }
    b.insert(b.end(), inside.begin(), inside.end());
    return chunk(0x4120, b);
}

inline Bytes object(const std::string& n, const Bytes& meshBody)
{
    return chunk(0x4000, cat({name(n), chunk(0x4100, meshBody)}));
}

inline Bytes file(const Bytes& editorBody)
{
    return chunk(0x4D4D, chunk(0x3D3D, editorBody));
}

// One red material and a triangle (1,2,3), (4,2,3), (1,2,7) plus an unused
// vertex, in z-up file coordinates.
inline Bytes triangle(const std::string& objectName = "nave")
{
    return file(cat({material("rojo", 255, 128, 0),
                     object(objectName, cat({vertices({{1, 2, 3}, {4, 2, 3}, {1, 2, 7}, {9, 9, 9}}),
                                             faces({{0, 1, 2}}, group("rojo", {0}))}))}));
}

} // namespace fabrica3ds
