/*
 * Vector arithmetic, a seeded random source and lattice noise. The noise is built in layers: hash3
 * mixes integer lattice coordinates with a seed, lattice scales the hash to [0, 1], and valueNoise
 * and valueNoise3 blend the corner values around a point. fbm then sums octaves of the 2D noise.
 * The noise functions keep no state, so they may be called in any order, while an Rng depends on
 * how often it was called before.
 */
#include "assetgen.h"

#include <cmath>

namespace ag {

Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
Vec3 operator*(Vec3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
float dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
Vec3 cross(Vec3 a, Vec3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
float length(Vec3 a) { return std::sqrt(dot(a, a)); }
Vec3 normalize(Vec3 a)
{
    float l = length(a);
    return l > 0 ? a * (1.0f / l) : Vec3{};
}

std::uint32_t Rng::next()
{
    // The state only steps by an odd constant, so it runs through all 64-bit values before
    // repeating; the lines below scramble a copy of it.
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return static_cast<std::uint32_t>((z ^ (z >> 31)) >> 32);
}

// 24 bits fit a float exactly, so the largest result is 16777215/16777216 and does not round up to
// 1.
float Rng::uniform() { return static_cast<float>(next() >> 8) / 16777216.0f; }
float Rng::range(float lo, float hi) { return lo + (hi - lo) * uniform(); }
// A zero or negative n returns 0 without advancing the sequence.
int Rng::below(int n) { return n <= 0 ? 0 : static_cast<int>(next() % static_cast<std::uint32_t>(n)); }

static std::uint32_t hash3(std::int32_t x, std::int32_t y, std::int32_t z, std::uint32_t seed)
{
    std::uint32_t h = seed * 0x27D4EB2Du;
    h ^= static_cast<std::uint32_t>(x) * 0x85EBCA6Bu;
    h = (h << 13) | (h >> 19);
    h ^= static_cast<std::uint32_t>(y) * 0xC2B2AE35u;
    h = (h << 11) | (h >> 21);
    h ^= static_cast<std::uint32_t>(z) * 0x165667B1u;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    h *= 0x297A2D39u;
    h ^= h >> 15;
    return h;
}

static float lattice(std::int32_t x, std::int32_t y, std::int32_t z, std::uint32_t seed)
{
    return static_cast<float>(hash3(x, y, z, seed) & 0xFFFFFF) / 16777215.0f;
}

// The slope is zero at t = 0 and t = 1, so neighbouring cells join without a crease.
static float smooth(float t) { return t * t * t * (t * (t * 6 - 15) + 10); }

static std::int32_t wrapi(std::int32_t v, int period)
{
    if (period <= 0)
        return v;
    // The remainder keeps the sign of v: with period 4, -1 gives -1 and is moved to 3.
    std::int32_t m = v % period;
    return m < 0 ? m + period : m;
}

float valueNoise(float x, float y, std::uint32_t seed, int period)
{
    float fx = std::floor(x), fy = std::floor(y);
    auto ix = static_cast<std::int32_t>(fx), iy = static_cast<std::int32_t>(fy);
    float tx = smooth(x - fx), ty = smooth(y - fy);
    std::int32_t x0 = wrapi(ix, period), x1 = wrapi(ix + 1, period);
    std::int32_t y0 = wrapi(iy, period), y1 = wrapi(iy + 1, period);
    float a = lattice(x0, y0, 0, seed), b = lattice(x1, y0, 0, seed);
    float c = lattice(x0, y1, 0, seed), d = lattice(x1, y1, 0, seed);
    float top = a + (b - a) * tx, bottom = c + (d - c) * tx;
    return top + (bottom - top) * ty;
}

float fbm(float x, float y, float size, int cells, int octaves, std::uint32_t seed, bool tile)
{
    float sum = 0, amp = 1, norm = 0;
    int c = cells < 1 ? 1 : cells;
    for (int o = 0; o < octaves; ++o) {
        // c cells span size units and c is also the wrap period, so each octave tiles at size.
        // With 4 cells over 64 units, x = 64 lands on lattice 4, which wraps to 0.
        float scale = static_cast<float>(c) / size;
        sum += amp * valueNoise(x * scale, y * scale, seed + static_cast<std::uint32_t>(o) * 101u, tile ? c : 0);
        norm += amp;
        amp *= 0.5f;
        c *= 2;
    }
    // Dividing by the summed amplitudes, 1.75 for three octaves, keeps the result in [0, 1].
    return norm > 0 ? sum / norm : 0;
}

float valueNoise3(Vec3 p, std::uint32_t seed)
{
    float fx = std::floor(p.x), fy = std::floor(p.y), fz = std::floor(p.z);
    auto ix = static_cast<std::int32_t>(fx), iy = static_cast<std::int32_t>(fy), iz = static_cast<std::int32_t>(fz);
    float tx = smooth(p.x - fx), ty = smooth(p.y - fy), tz = smooth(p.z - fz);
    float v[2];
    for (int k = 0; k < 2; ++k) {
        float a = lattice(ix, iy, iz + k, seed), b = lattice(ix + 1, iy, iz + k, seed);
        float c = lattice(ix, iy + 1, iz + k, seed), d = lattice(ix + 1, iy + 1, iz + k, seed);
        float top = a + (b - a) * tx, bottom = c + (d - c) * tx;
        v[k] = top + (bottom - top) * ty;
    }
    return v[0] + (v[1] - v[0]) * tz;
}

} // namespace ag
