/*
 * Computes procedural pictures: ground, rock, metal and star textures, and skies seen along given
 * directions. Each texture function fills a new RGB image from seeded noise, random draws or both,
 * and nothing is kept between calls. Random draws come from one sequence per call, so adding or
 * reordering them changes the picture a seed gives. renderSky asks its callback for the direction
 * behind each pixel; panoramaDirection fits that callback directly, and cubeFaceDirection does
 * once a face is chosen.
 */
#include "assetgen.h"

#include <algorithm>
#include <cmath>

namespace ag {

namespace {
constexpr float kPi = 3.14159265358979f;

// t is not limited here, so callers clamp it first; outside 0 to 1 the colour would run past a or
// b.
Rgb mix(Rgb a, Rgb b, float t)
{
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}
Rgb scale(Rgb a, float s) { return {a.r * s, a.g * s, a.b * s}; }

// Distance between two points on a torus of the given size (for tileable craters).
float wrappedDistance(float ax, float ay, float bx, float by, float size)
{
    float dx = std::fabs(ax - bx), dy = std::fabs(ay - by);
    // The shorter way round is taken: with size 256, 250 and 10 are 16 apart, not 240. This holds
    // only while both coordinates lie between 0 and size.
    dx = std::min(dx, size - dx);
    dy = std::min(dy, size - dy);
    return std::sqrt(dx * dx + dy * dy);
}
} // namespace

Image regolithTexture(int size, std::uint32_t seed)
{
    Image img(size, size, 3);
    Rng rng(seed);
    struct Crater { float x, y, r; };
    std::vector<Crater> craters;
    // One crater per 6000 pixels, but at least 4: size 256 gives 10, size 128 would give 2 and is
    // raised to 4.
    int count = std::max(4, size * size / 6000);
    // Values in braces are evaluated left to right, so x, y and radius are drawn in a fixed order.
    for (int i = 0; i < count; ++i)
        craters.push_back({rng.range(0, static_cast<float>(size)), rng.range(0, static_cast<float>(size)),
                           rng.range(2.0f, size / 14.0f)});
    const Rgb dark{0.36f, 0.35f, 0.33f}, light{0.70f, 0.68f, 0.64f};
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            float fx = static_cast<float>(x), fy = static_cast<float>(y), s = static_cast<float>(size);
            float n = fbm(fx, fy, s, 4, 5, seed, true);
            float grain = valueNoise(fx * 0.9f, fy * 0.9f, seed + 7, size) - 0.5f;
            float shade = 0.35f + 0.5f * n + 0.12f * grain;
            for (const Crater& c : craters) {
                // The distance is counted in crater radii. The floor is 0.18 darker at the centre
                // and fades to no change at 1; a rim then starts 0.12 brighter and fades out at
                // 1.3. Overlapping craters add up, hence the clamp below.
                float d = wrappedDistance(fx, fy, c.x, c.y, s) / c.r;
                if (d < 1.0f)
                    shade -= 0.18f * (1.0f - d * d);
                else if (d < 1.3f)
                    shade += 0.12f * (1.0f - (d - 1.0f) / 0.3f);
            }
            img.set(x, y, mix(dark, light, std::clamp(shade, 0.0f, 1.0f)));
        }
    return img;
}

Image rockTexture(int size, std::uint32_t seed)
{
    Image img(size, size, 3);
    const Rgb a{0.30f, 0.28f, 0.26f}, b{0.62f, 0.58f, 0.52f};
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            float s = static_cast<float>(size);
            float n = fbm(static_cast<float>(x), static_cast<float>(y), s, 6, 6, seed, true);
            // The sine is zero wherever n is a multiple of 1/9, so dark creases follow the contour
            // lines of the noise.
            float veins = std::fabs(std::sin((n * 9.0f) * kPi));
            float t = std::clamp(0.25f + 0.6f * n + 0.2f * (veins - 0.5f), 0.0f, 1.0f);
            img.set(x, y, mix(a, b, t));
        }
    return img;
}

Image metalTexture(int size, std::uint32_t seed)
{
    Image img(size, size, 3);
    // Size 128 gives plates of 32, four to a side. A size that is not a multiple of the plate
    // leaves a cut plate at the right and bottom edges.
    int plate = std::max(8, size / 4);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // The noise changes slowly along x and quickly along y, which draws it out into
            // horizontal streaks.
            float brushed = valueNoise(x * 0.05f, y * 2.0f, seed, 0) * 0.08f;
            int px = x % plate, py = y % plate;
            // Integer division gives all pixels of a plate the same noise position, so each plate
            // has one shade of its own.
            float base = 0.62f + brushed + 0.05f * valueNoise(static_cast<float>(x / plate), static_cast<float>(y / plate), seed + 3);
            if (px == 0 || py == 0)
                base = 0.35f; // seam between plates
            else if (px == 1 || py == 1)
                base += 0.12f;
            // For a plate of 32 the rivets are centred at x = 4 and x = 27, both at y = 4. A
            // squared distance of up to 3 makes each a 3 by 3 block.
            int rx = px - 4, ry = py - 4;
            if ((rx * rx + ry * ry <= 3) || ((px - (plate - 5)) * (px - (plate - 5)) + ry * ry <= 3))
                base = 0.85f; // rivets
            img.set(x, y, {base, base, base * 1.03f});
        }
    return img;
}

Image starField(int w, int h, std::uint32_t seed, float density)
{
    Image img(w, h, 3);
    Rng rng(seed);
    int count = static_cast<int>(static_cast<float>(w) * h * density);
    for (int i = 0; i < count; ++i) {
        int x = rng.below(w), y = rng.below(h);
        // Multiplying two draws favours dim stars: the average is about 0.51, and passing 0.85
        // needs a product above 0.77.
        float b = 0.35f + 0.65f * rng.uniform() * rng.uniform();
        float tint = rng.range(-0.1f, 0.1f);
        Rgb c{b * (1 + tint), b, b * (1 - tint)};
        img.set(x, y, c);
        if (b > 0.85f) {
            // A bright star gets a small cross of light (wrapping, so it still tiles).
            for (int k = -1; k <= 1; k += 2) {
                // Adding w first keeps the remainder from going negative: x = 0 with k = -1 gives
                // w - 1.
                img.set((x + k + w) % w, y, scale(c, 0.45f));
                img.set(x, (y + k + h) % h, scale(c, 0.45f));
            }
        }
    }
    return img;
}

Vec3 cubeFaceDirection(int face, float s, float t)
{
    // Maps 0..1 to -1..1. Faces run +x, -x, +y, -y, +z, -z as in OpenGL cube maps, and any number
    // outside 0 to 4 gives -z.
    float sc = 2 * s - 1, tc = 2 * t - 1;
    switch (face) {
    case 0: return normalize({1, -tc, -sc});
    case 1: return normalize({-1, -tc, sc});
    case 2: return normalize({sc, 1, tc});
    case 3: return normalize({sc, -1, -tc});
    case 4: return normalize({sc, -tc, 1});
    default: return normalize({-sc, -tc, -1});
    }
}

Vec3 panoramaDirection(float u, float v)
{
    // v = 0 looks straight up, 0.5 at the horizon and 1 straight down. u = 0 and u = 1 both face
    // +x, so the picture's sides meet.
    float lon = u * 2 * kPi, lat = (0.5f - v) * kPi;
    return {std::cos(lat) * std::cos(lon), std::sin(lat), std::cos(lat) * std::sin(lon)};
}

Image renderSky(int w, int h, const Sky& sky, const std::function<Vec3(float u, float v)>& dirOf)
{
    // Stars as fixed directions, each lit where a pixel's direction comes
    // within the star's angular radius; a grid of buckets keeps it quick.
    Rng rng(sky.seed);
    struct Star { Vec3 d; float b; Rgb c; };
    std::vector<Star> stars;
    stars.reserve(static_cast<size_t>(sky.stars));
    for (int i = 0; i < sky.stars; ++i) {
        // An even height with an even angle spreads stars evenly over the sphere; an even latitude
        // would crowd the poles.
        float z = rng.range(-1, 1), a = rng.range(0, 2 * kPi), r = std::sqrt(1 - z * z);
        float b = 0.3f + 0.7f * std::pow(rng.uniform(), 3.0f);
        float tint = rng.range(-0.15f, 0.15f);
        stars.push_back({{r * std::cos(a), z, r * std::sin(a)}, b, {1 + tint, 1, 1 - tint}});
    }
    const int cells = 24;
    auto cellOf = [&](Vec3 d) {
        // A coordinate of exactly 1 would give cell 24, so it is clamped to 23.
        int cx = std::clamp(static_cast<int>((d.x * 0.5f + 0.5f) * cells), 0, cells - 1);
        int cy = std::clamp(static_cast<int>((d.y * 0.5f + 0.5f) * cells), 0, cells - 1);
        int cz = std::clamp(static_cast<int>((d.z * 0.5f + 0.5f) * cells), 0, cells - 1);
        return (cx * cells + cy) * cells + cz;
    };
    std::vector<std::vector<int>> bucket(static_cast<size_t>(cells) * cells * cells);
    for (size_t i = 0; i < stars.size(); ++i)
        bucket[static_cast<size_t>(cellOf(stars[i].d))].push_back(static_cast<int>(i));

    // Angular size of one pixel, so stars stay about a pixel wide.
    float pixelAngle = std::max(0.0015f, 2.0f / static_cast<float>(std::max(w, h)));
    Image img(w, h, 3);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            Vec3 d = normalize(dirOf((x + 0.5f) / w, (y + 0.5f) / h));
            Rgb c{0.004f, 0.004f, 0.012f};
            if (sky.nebula > 0) {
                float n = valueNoise3(d * 2.5f, sky.seed + 11) * 0.6f + valueNoise3(d * 6.0f, sky.seed + 12) * 0.4f;
                // The glow is strongest along a wavy line near the horizon and falls off as a bell
                // curve above and below it.
                float band = std::exp(-std::pow(d.y * 3.0f - 0.4f * std::sin(d.x * 3.0f), 2.0f));
                float glow = std::clamp((n - 0.45f) * 2.2f, 0.0f, 1.0f) * band * sky.nebula;
                c = {c.r + sky.nebulaTint.r * glow, c.g + sky.nebulaTint.g * glow, c.b + sky.nebulaTint.b * glow};
            }
            // These must use the same formula as cellOf, or pixels would search the wrong buckets.
            int cx = std::clamp(static_cast<int>((d.x * 0.5f + 0.5f) * cells), 0, cells - 1);
            int cy = std::clamp(static_cast<int>((d.y * 0.5f + 0.5f) * cells), 0, cells - 1);
            int cz = std::clamp(static_cast<int>((d.z * 0.5f + 0.5f) * cells), 0, cells - 1);
            // A star near a cell's border can light pixels in the next cell. One cell each way
            // suffices while the largest radius, 1.6 * pixelAngle, stays below a cell's width of
            // 1/12, which holds once the longer side has 39 pixels.
            for (int i = -1; i <= 1; ++i)
                for (int j = -1; j <= 1; ++j)
                    for (int k = -1; k <= 1; ++k) {
                        int a = cx + i, b = cy + j, e = cz + k;
                        if (a < 0 || b < 0 || e < 0 || a >= cells || b >= cells || e >= cells)
                            continue;
                        for (int si : bucket[static_cast<size_t>((a * cells + b) * cells + e)]) {
                            const Star& s = stars[static_cast<size_t>(si)];
                            // This is the straight distance between unit vectors, practically
                            // equal to the angle at such small sizes.
                            float ang = length(d - s.d);
                            float radius = pixelAngle * (0.6f + s.b);
                            if (ang < radius) {
                                float f = s.b * (1.0f - ang / radius);
                                c = {c.r + s.c.r * f, c.g + s.c.g * f, c.b + s.c.b * f};
                            }
                        }
                    }
            // The ground comes last and replaces the colour, hiding stars and nebula below the
            // horizon.
            if (sky.groundBelowHorizon && d.y < 0) {
                float g = 0.18f + 0.08f * valueNoise3(d * 20.0f, sky.seed + 5);
                c = {g, g * 0.97f, g * 0.92f};
            }
            img.set(x, y, c);
        }
    return img;
}

} // namespace ag
