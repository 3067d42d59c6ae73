// Small helpers of the wrap-around world: remainders that wrap grid
// indices and positions, the random source, the blur's weight function and
// two vector helpers.
#pragma once

namespace vessel3d {

// The remainder of i by j in [0, j): -1 gives j - 1, -j gives 0.
int mod(int i, int j);

// f - floor(f / j) * j, in [0, j) (worked out in double precision). A tiny
// negative f whose remainder rounds up to j as a float wraps to 0, so a
// position never leaves the ring.
float ufmod(float f, int j);

// A float in [0, 1]: rand() / RAND_MAX. The generator is never seeded, so
// every run draws the same sequence and a restart continues it.
float random();

// The normal density at squared distance sqd: e^(-0.5 sqd / dev^2) / (dev sqrt(2 pi)).
float normalcdf(float dev, float sqd);

// Divides a 3-vector by its length; a zero vector stays as it is.
void normalize(float v[3]);

// out = a x b, normalised.
void normcrossprod(const float a[3], const float b[3], float out[3]);

} // namespace vessel3d
