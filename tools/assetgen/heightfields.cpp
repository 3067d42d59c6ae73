/*
 * Makes height grids from fractal noise, reshapes them in place and turns them into pictures.
 * Usually a field starts in noiseHeightfield, addCrater and flattenPad then edit it, and
 * heightfieldToGrey or shadedRelief reads it at the end. The edits depend on order: a crater adds
 * to what is there, while a pad overwrites its middle. Craters can push heights outside the range
 * the noise was given.
 */
#include "assetgen.h"

#include <algorithm>
#include <cmath>

namespace ag {

Heightfield noiseHeightfield(int w, int h, std::uint32_t seed, int cells, int octaves, float lo, float hi, bool tile)
{
    Heightfield hf(w, h);
    // For tiling both ways the noise needs one period; use the larger side.
    float size = static_cast<float>(std::max(w, h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Stretches each side to the full period: in a 128 by 64 field, y = 64 maps to 128, so
            // the short side closes as well.
            float fx = tile ? x * size / w : static_cast<float>(x);
            float fy = tile ? y * size / h : static_cast<float>(y);
            hf.at(x, y) = lo + (hi - lo) * fbm(fx, fy, size, cells, octaves, seed, tile);
        }
    // Stretch to the full range so the requested lo..hi is used.
    auto [mn, mx] = std::minmax_element(hf.v.begin(), hf.v.end());
    // Copied out because mn and mx point into the values that the loop rewrites. The field needs
    // at least one sample.
    float a = *mn, b = *mx;
    // A flat field stays as it is, since stretching it would divide by zero.
    if (b - a > 1e-6f)
        for (float& v : hf.v)
            v = lo + (v - a) / (b - a) * (hi - lo);
    return hf;
}

void addCrater(Heightfield& hf, float cx, float cy, float radius, float depth, bool wrap)
{
    if (radius <= 0)
        return;
    // The rim fades out at 1.5 radii, so nothing beyond that changes.
    int r = static_cast<int>(std::ceil(radius * 1.5f));
    int x0 = static_cast<int>(std::floor(cx)) - r, x1 = static_cast<int>(std::ceil(cx)) + r;
    int y0 = static_cast<int>(std::floor(cy)) - r, y1 = static_cast<int>(std::ceil(cy)) + r;
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            int sx = x, sy = y;
            // The distance below uses the unwrapped x and y; only the sample written is wrapped,
            // so a crater across an edge continues on the opposite side.
            if (wrap) {
                sx = ((x % hf.w) + hf.w) % hf.w;
                sy = ((y % hf.h) + hf.h) % hf.h;
            } else if (x < 0 || y < 0 || x >= hf.w || y >= hf.h) {
                continue;
            }
            float d = std::hypot(x - cx, y - cy) / radius;
            // The two curves meet at the rim. With depth 8 the centre sinks by 6, the rim at d = 1
            // rises by 2, d = 1.25 rises by 0.5 and d = 1.5 by 0.
            float dz = 0;
            if (d < 1.0f)
                dz = -depth * (1.0f - d * d) + depth * 0.25f;
            else if (d < 1.5f)
                dz = depth * 0.25f * (1.0f - (d - 1.0f) / 0.5f) * (1.0f - (d - 1.0f) / 0.5f);
            hf.at(sx, sy) += dz;
        }
}

void flattenPad(Heightfield& hf, int cx, int cy, int half, float height, int blend)
{
    int reach = half + std::max(0, blend);
    for (int y = cy - reach; y <= cy + reach; ++y)
        for (int x = cx - reach; x <= cx + reach; ++x) {
            if (x < 0 || y < 0 || x >= hf.w || y >= hf.h)
                continue;
            // The larger of the two offsets makes the pad square instead of round.
            int d = std::max(std::abs(x - cx), std::abs(y - cy));
            if (d <= half) {
                hf.at(x, y) = height;
            } else {
                // Dividing by blend + 1 leaves the full old height to the first sample outside the
                // reach: with blend 4, t runs 0.2, 0.4, 0.6, 0.8.
                float t = static_cast<float>(d - half) / static_cast<float>(blend + 1);
                t = t * t * (3 - 2 * t);
                hf.at(x, y) = height + (hf.at(x, y) - height) * t;
            }
        }
}

Image heightfieldToGrey(const Heightfield& hf, float lo, float hi)
{
    Image img(hf.w, hf.h, 1);
    for (int y = 0; y < hf.h; ++y)
        for (int x = 0; x < hf.w; ++x) {
            // An empty or reversed range gives an all-black picture.
            float t = hi > lo ? (hf.at(x, y) - lo) / (hi - lo) : 0;
            img.at(x, y)[0] = static_cast<std::uint8_t>(std::lround(std::clamp(t, 0.0f, 1.0f) * 255.0f));
        }
    return img;
}

Image shadedRelief(const Heightfield& hf, float heightScale, Rgb low, Rgb high)
{
    Image img(hf.w, hf.h, 3);
    auto [mn, mx] = std::minmax_element(hf.v.begin(), hf.v.end());
    float a = *mn, b = *mx;
    Vec3 light = normalize({-0.5f, 0.8f, -0.4f});
    for (int y = 0; y < hf.h; ++y)
        for (int x = 0; x < hf.w; ++x) {
            // At the borders the sample itself stands in for the missing neighbour, which halves
            // the slope there.
            float l = hf.at(std::max(0, x - 1), y), r = hf.at(std::min(hf.w - 1, x + 1), y);
            float u = hf.at(x, std::max(0, y - 1)), d = hf.at(x, std::min(hf.h - 1, y + 1));
            // The neighbours are two samples apart, hence the 2 as the upward part.
            Vec3 n = normalize({(l - r) * heightScale, 2.0f, (u - d) * heightScale});
            // Level ground gets about 0.94; set clamps colours that end up above 1.
            float lit = std::clamp(0.35f + 0.75f * dot(n, light), 0.0f, 1.2f);
            float t = b > a ? (hf.at(x, y) - a) / (b - a) : 0.5f;
            Rgb c{low.r + (high.r - low.r) * t, low.g + (high.g - low.g) * t, low.b + (high.b - low.b) * t};
            float grain = 0.92f + 0.16f * valueNoise(x * 0.7f, y * 0.7f, 99);
            img.set(x, y, {c.r * lit * grain, c.g * lit * grain, c.b * lit * grain});
        }
    return img;
}

} // namespace ag
