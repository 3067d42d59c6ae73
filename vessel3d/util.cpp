/*
 * Plain arithmetic on the arguments, except that random() advances the C library's shared
 * generator.
 */
#include "util.h"

#include <cmath>
#include <cstdlib>

namespace vessel3d {

int mod(int i, int j)
{
    int r = i % j;
    // % keeps the sign of i: -1 % 16 is -1, and adding 16 gives 15.
    return r < 0 ? r + j : r;
}

float ufmod(float f, int j)
{
    double d = static_cast<double>(f);
    float r = static_cast<float>(d - std::floor(d / j) * j);
    // With j = 16, f = -1e-9 leaves 15.999999999, which rounds to 16 as a float.
    return r >= static_cast<float>(j) ? 0.0f : r;
}

float random()
{
    return static_cast<float>(std::rand()) / static_cast<float>(RAND_MAX);
}

float normalcdf(float dev, float sqd)
{
    const float pi = 3.14159265358979f;
    return std::exp(-0.5f * sqd / (dev * dev)) / (dev * std::sqrt(2.0f * pi));
}

void normalize(float v[3])
{
    float len = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
    if (len == 0.0f)
        return;
    v[0] /= len;
    v[1] /= len;
    v[2] /= len;
}

void normcrossprod(const float a[3], const float b[3], float out[3])
{
    // out must not alias a or b, which are still read after out[0] is written.
    out[0] = a[1] * b[2] - a[2] * b[1];
    out[1] = a[2] * b[0] - a[0] * b[2];
    out[2] = a[0] * b[1] - a[1] * b[0];
    normalize(out);
}

} // namespace vessel3d
