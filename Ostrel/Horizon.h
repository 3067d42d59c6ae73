// Ground hidden behind nearer ground. Seen from an eye above the terrain,
// a ray that passes below the surface somewhere has gone into the ground,
// so everything further along it is hidden. Round the eye, each narrow
// wedge of directions (a bin) is followed outward over the field, keeping
// the steepest elevation that is surely blocked so far: at each step the
// ground under the wedge is at least the ground under its centre less the
// steepest slope there times the wedge's half width. A block of ground
// whose every ray lies under that horizon in every wedge it spans, from
// its nearest point on, is hidden.
//
// The test is exact: it leaves out only what the depth test would paint
// over (up to a margin kept against rounding).
#pragma once

#include <cstdint>
#include <vector>

struct HeightField;

class Horizon {
public:
    static constexpr int kBins = 2048; // wedges round the eye, about 0.18 degrees each

    // The field, its cells' slopes, and the steepest slope in square blocks
    // of 2, 4, ... 1024 cells.
    explicit Horizon(const HeightField& field);

    // Starts a frame from `eye` (x, y, z). Returns false (and hides
    // nothing this frame) unless the eye is over the field and clear of the
    // ground round it.
    bool reset(const double eye[3]);

    // True when the box [x0, x1] x [z0, z1] up to `highest` lies wholly
    // behind nearer ground.
    bool hidden(double x0, double z0, double x1, double z1, double highest);
    // The same for a block of the field's cells, [x0, x1] x [z0, z1] in
    // whole units, each part of 8 x 8 cells with its own highest point.
    bool cellsHidden(int x0, int z0, int x1, int z1);

private:
    // Tan of the steepest blocked elevation in a bin by ground nearer than
    // `distance`.
    float blockedBefore(int bin, double distance);
    // The ground's height at (x, z) as the terrain's triangles have it.
    double groundAt(double x, double z) const;
    // The steepest slope of the cells that meet [x0, x1] x [z0, z1], or a
    // negative value when part of it lies off the field.
    float steepestIn(double x0, double z0, double x1, double z1) const;
    void march(int bin, double upTo);

    const HeightField& field_;
    std::vector<std::uint16_t> cells_;          // each cell's slope, rounded up to 1/32
    std::vector<std::vector<float>> steepest_; // [j - 1]: level j, (1024 >> j)^2 maxima
    std::vector<float> highest8_;              // the highest vertex of each 8 x 8 cells, 128 x 128
    double eye_[3] = {0, 0, 0};
    bool active_ = false;
    // Per bin: at step k, tan of the steepest elevation blocked by ground
    // up to there; `reached_` steps are known.
    std::vector<std::vector<float>> profile_;
    std::vector<int> reached_;
};
