#include "Horizon.h"

#include <algorithm>
#include <cmath>

#include "HeightField.h"

namespace {
constexpr double kPi = 3.14159265358979323846;
constexpr double kBinAngle = 2 * kPi / Horizon::kBins;
// Kept between a blocked ray and a box's steepest ray (tan of elevation):
// 0.05 units at a distance of 500.
constexpr double kMargin = 1e-4;
// Where step k looks at the ground along a wedge: every unit from 2 to 65,
// then every 2 to 257, then every 4 (nearer ground blocks more of the
// view).
double stepDistance(int k) {
    if (k < 64)
        return k + 2.0;
    if (k < 160)
        return 65 + 2.0 * (k - 63);
    return 257 + 4.0 * (k - 159);
}

// How many steps look at ground strictly nearer than `d`.
int stepsBefore(double d) {
    if (d <= 65)
        return std::max(0, static_cast<int>(std::ceil(d)) - 2);
    if (d <= 257)
        return 64 + static_cast<int>(std::ceil((d - 65) / 2)) - 1;
    return 160 + static_cast<int>(std::ceil((d - 257) / 4)) - 1;
}

// Ground nearer than the near clipping plane (1 along the view's axis,
// 1.16 in its corners) is not drawn, so it hides nothing. The eye must clear
// the ground within 2 units of it by 1.5: any ray then meets the ground
// at least 1.5 from the eye.
constexpr int kClearReach = 2;
constexpr double kClearHeight = 1.5;
constexpr float kNoGround = -1e30f;
} // namespace

namespace {
// The steeper of the two triangles of cell (x, z): |(h10 - h00, h11 - h10)|
// and |(h11 - h01, h01 - h00)|; 0 for the last row and column, which have
// no cells.
double cellSteepness(const HeightField& f, int x, int z) {
    if (x + 1 >= kFieldSize || z + 1 >= kFieldSize)
        return 0;
    const double h00 = f.height(x, z), h10 = f.height(x + 1, z);
    const double h01 = f.height(x, z + 1), h11 = f.height(x + 1, z + 1);
    const double a = (h10 - h00) * (h10 - h00) + (h11 - h10) * (h11 - h10);
    const double b = (h11 - h01) * (h11 - h01) + (h01 - h00) * (h01 - h00);
    return std::sqrt(std::max(a, b));
}

// A slope held in 16 bits, rounded up to 1/32: 0xffff stands for any
// steeper than that.
constexpr double kSlopeUnit = 32.0;
std::uint16_t slopeCode(double steep) {
    const double code = std::ceil(steep * kSlopeUnit);
    return code >= 0xffff ? 0xffff : static_cast<std::uint16_t>(code);
}
float slopeOf(std::uint16_t code) { return code == 0xffff ? 1e30f : static_cast<float>(code / kSlopeUnit); }
} // namespace

Horizon::Horizon(const HeightField& field) : field_(field), cells_(static_cast<size_t>(kFieldSize) * kFieldSize) {
    for (int z = 0; z < kFieldSize; ++z)
        for (int x = 0; x < kFieldSize; ++x)
            cells_[static_cast<size_t>(z) * kFieldSize + x] = slopeCode(cellSteepness(field, x, z));
    for (int side = kFieldSize / 2; side >= 1; side /= 2) {
        std::vector<float> level(static_cast<size_t>(side) * side);
        for (int z = 0; z < side; ++z)
            for (int x = 0; x < side; ++x) {
                float steep = 0;
                if (steepest_.empty()) {
                    for (int k = 0; k < 4; ++k)
                        steep = std::max(steep, slopeOf(cells_[static_cast<size_t>(2 * z + (k >> 1)) * kFieldSize + 2 * x + (k & 1)]));
                } else {
                    const std::vector<float>& finer = steepest_.back();
                    const size_t a = static_cast<size_t>(2 * z) * (2 * side) + 2 * x;
                    steep = std::max({finer[a], finer[a + 1], finer[a + 2 * side], finer[a + 2 * side + 1]});
                }
                level[static_cast<size_t>(z) * side + x] = steep;
            }
        steepest_.push_back(std::move(level));
    }
    const int parts = kFieldSize / 8;
    highest8_.assign(static_cast<size_t>(parts) * parts, -1e30f);
    for (int z = 0; z < kFieldSize; ++z)
        for (int x = 0; x < kFieldSize; ++x) {
            // A vertex on a part's edge belongs to the cells on both sides.
            for (int pz = std::max(0, (z - 1) / 8); pz <= std::min(parts - 1, z / 8); ++pz)
                for (int px = std::max(0, (x - 1) / 8); px <= std::min(parts - 1, x / 8); ++px) {
                    float& h = highest8_[static_cast<size_t>(pz) * parts + px];
                    h = std::max(h, field.height(x, z));
                }
        }
}

double Horizon::groundAt(double x, double z) const {
    const int ix = std::min(static_cast<int>(x), kFieldSize - 2), iz = std::min(static_cast<int>(z), kFieldSize - 2);
    const double u = x - ix, v = z - iz;
    const double h00 = field_.height(ix, iz), h11 = field_.height(ix + 1, iz + 1);
    if (u >= v) {
        const double h10 = field_.height(ix + 1, iz);
        return h00 + u * (h10 - h00) + v * (h11 - h10);
    }
    const double h01 = field_.height(ix, iz + 1);
    return h00 + v * (h01 - h00) + u * (h11 - h01);
}

float Horizon::steepestIn(double x0, double z0, double x1, double z1) const {
    const int ix0 = static_cast<int>(std::floor(x0)), iz0 = static_cast<int>(std::floor(z0));
    const int ix1 = static_cast<int>(std::floor(x1)), iz1 = static_cast<int>(std::floor(z1));
    if (ix0 < 0 || iz0 < 0 || x1 > kFieldSize - 1 || z1 > kFieldSize - 1)
        return -1;
    // The level whose blocks are at least as wide as the region: it meets at
    // most 2 x 2 of them.
    int level = 0;
    while ((1 << level) < std::max(ix1 - ix0, iz1 - iz0) + 1)
        ++level;
    float steep = 0;
    if (level <= 2) {
        for (int z = iz0; z <= iz1; ++z)
            for (int x = ix0; x <= ix1; ++x)
                steep = std::max(steep, slopeOf(cells_[static_cast<size_t>(z) * kFieldSize + x]));
        return steep;
    }
    const std::vector<float>& l = steepest_[level - 1];
    const int side = kFieldSize >> level;
    for (int bz = iz0 >> level; bz <= iz1 >> level; ++bz)
        for (int bx = ix0 >> level; bx <= ix1 >> level; ++bx)
            steep = std::max(steep, l[static_cast<size_t>(bz) * side + bx]);
    return steep;
}

bool Horizon::reset(const double eye[3]) {
    for (int k = 0; k < 3; ++k)
        eye_[k] = eye[k];
    // The ground round the eye: the highest vertex of the cells within reach.
    active_ = false;
    const int ix = static_cast<int>(std::floor(eye[0])), iz = static_cast<int>(std::floor(eye[2]));
    if (ix - kClearReach >= 0 && iz - kClearReach >= 0 && ix + 1 + kClearReach < kFieldSize &&
        iz + 1 + kClearReach < kFieldSize) {
        float ground = -1e30f;
        for (int z = iz - kClearReach; z <= iz + 1 + kClearReach; ++z)
            for (int x = ix - kClearReach; x <= ix + 1 + kClearReach; ++x)
                ground = std::max(ground, field_.height(x, z));
        active_ = eye[1] > ground + kClearHeight;
    }
    profile_.resize(kBins);
    reached_.assign(kBins, 0);
    return active_;
}

void Horizon::march(int bin, double upTo) {
    std::vector<float>& p = profile_[bin];
    int& k = reached_[bin];
    const double centre = (bin + 0.5) * kBinAngle - kPi;
    const double c = std::cos(centre), s = std::sin(centre);
    for (double d = stepDistance(k); d < upTo; d = stepDistance(k)) {
        float h = k > 0 ? p[k - 1] : kNoGround;
        // Every ray of the wedge at distance d lies within `half` of the
        // centre ray's point.
        const double half = d * kBinAngle / 2 + 0.01;
        const double x = eye_[0] + d * c, z = eye_[2] + d * s;
        const float steep = steepestIn(x - half, z - half, x + half, z + half);
        if (steep >= 0) {
            const double low = groundAt(x, z) - steep * half * std::sqrt(2.0);
            h = std::max(h, static_cast<float>((low - eye_[1]) / d));
        }
        if (static_cast<int>(p.size()) <= k)
            p.resize(static_cast<size_t>(k) + 64);
        p[k++] = h;
    }
}

float Horizon::blockedBefore(int bin, double distance) {
    march(bin, distance);
    // Only the steps strictly nearer than `distance` (the bin may have been
    // followed further for another box).
    const int n = std::min(reached_[bin], stepsBefore(distance));
    return n > 0 ? profile_[bin][n - 1] : kNoGround;
}

bool Horizon::hidden(double x0, double z0, double x1, double z1, double highest) {
    if (!active_)
        return false;
    const double ex = eye_[0], ez = eye_[2];
    if (ex >= x0 && ex <= x1 && ez >= z0 && ez <= z1)
        return false;
    const double dx = std::max({x0 - ex, 0.0, ex - x1}), dz = std::max({z0 - ez, 0.0, ez - z1});
    const double nearest = std::sqrt(dx * dx + dz * dz);
    const double fx = std::max(std::fabs(x0 - ex), std::fabs(x1 - ex)), fz = std::max(std::fabs(z0 - ez), std::fabs(z1 - ez));
    const double farthest = std::sqrt(fx * fx + fz * fz);
    // The steepest ray into the box.
    const double rise = highest - eye_[1];
    const double steepest = rise / (rise > 0 ? nearest : farthest);
    // The directions the box spans, round the direction of its centre.
    const double centre = std::atan2((z0 + z1) / 2 - ez, (x0 + x1) / 2 - ex);
    double lo = 0, hi = 0;
    const double xs[2] = {x0, x1}, zs[2] = {z0, z1};
    for (double x : xs)
        for (double z : zs) {
            double a = std::atan2(z - ez, x - ex) - centre;
            a -= 2 * kPi * std::round(a / (2 * kPi));
            lo = std::min(lo, a);
            hi = std::max(hi, a);
        }
    const int first = static_cast<int>(std::floor((centre + lo + kPi) / kBinAngle));
    const int last = static_cast<int>(std::floor((centre + hi + kPi) / kBinAngle));
    for (int b = first; b <= last; ++b)
        if (blockedBefore(((b % kBins) + kBins) % kBins, nearest) < steepest + kMargin)
            return false;
    return true;
}

bool Horizon::cellsHidden(int x0, int z0, int x1, int z1) {
    const int parts = kFieldSize / 8;
    for (int pz = z0 / 8; pz * 8 < z1; ++pz)
        for (int px = x0 / 8; px * 8 < x1; ++px) {
            const double highest = highest8_[static_cast<size_t>(pz) * parts + px];
            if (!hidden(px * 8, pz * 8, std::min(px * 8 + 8, x1), std::min(pz * 8 + 8, z1), highest))
                return false;
        }
    return true;
}
