/*
 * Builds the height grid of a round and answers questions about it. The constructor fills a
 * scratch matrix from the picture or from noise and craters, gaussianBlur writes the smoothed
 * result into map, and buildArrays derives vertices, normals and block height ranges from map.
 * That order matters, and a later change to map would leave the derived arrays stale. planar reads
 * the heights directly, while parches combines the ranges of copias with the block data to list
 * what to draw. Neighbour reads run past the grid's edges and rely on matrix wrapping the indices.
 */
#include "GameLevel.h"

#include <algorithm>
#include <cmath>

#include "util.h"

namespace vessel3d {

namespace {

// The cells of a disc of radius r round (0, 0): i from -ceil(r) to
// ceil(r) - 1 (or to ceil(r) with lastRow), j from -u to u - 1 with
// u = ceil(sqrt(r^2 - i^2)); none for an i where r^2 - i^2 is not positive.
template <typename F>
bool forDisc(float r, bool lastRow, F&& f)
{
    int c = static_cast<int>(std::ceil(r));
    for (int i = -c; i < c + (lastRow ? 1 : 0); ++i) {
        // With r = 5, row i = 3 leaves q = 16, so u = 4 and j runs from -4 to 3: the disc reaches
        // one cell further on its negative side.
        float q = r * r - static_cast<float>(i) * i;
        if (q <= 0.0f)
            continue;
        int u = static_cast<int>(std::ceil(std::sqrt(q)));
        // A callback that returns true ends the scan, which planar uses to stop at the first
        // uneven cell; the crater and blur callbacks return false to visit the whole disc.
        for (int j = -u; j < u; ++j)
            if (f(i, j))
                return true;
    }
    return false;
}

} // namespace

GameLevel::GameLevel(int sizex, int sizey, float visib, const BlueChannel* bmp)
    : map(static_cast<unsigned>(sizex), static_cast<unsigned>(sizey)), x(sizex), y(sizey),
      visibility(static_cast<int>(std::ceil(visib)))
{
    // Kept apart from map because the blur must read unblurred neighbours while it writes its
    // results.
    matrix tmp(static_cast<unsigned>(x), static_cast<unsigned>(y));
    if (bmp) {
        // Terrain x runs along the picture's rows from the bottom, y along
        // its columns; blue 255 is height 10.
        for (int i = 0; i < x; ++i)
            for (int j = 0; j < y; ++j)
                tmp(i, j) = bmp->at(i, j) * 10.0f / 255.0f;
        gaussianBlur(5, 0.3f, tmp);
    } else {
        for (int i = 0; i < x; ++i)
            for (int j = 0; j < y; ++j)
                tmp(i, j) = (random() - 0.5f) * 10.0f;
        // A few wide craters, then many small ones, all add to the same noise; the blur comes last
        // because only it writes map.
        meteors(20, 4, 10, 1, 3, tmp);
        meteors(3000, 2.5f, 5, 0.1f, 0.3f, tmp);
        gaussianBlur(5, 5, tmp);
    }
    buildArrays();
}

void GameLevel::buildArrays()
{
    // One vertex more than cells each way, so the last cell has a far edge; vertex x takes its
    // height from beyond the grid, which is column 0 again.
    const size_t n = static_cast<size_t>(x + 1) * static_cast<size_t>(y + 1) * 3;
    vertex_array.assign(n, 0.0f);
    normal_array.assign(n, 0.0f);
    indexing_array.assign(static_cast<size_t>(2 * (y + 1)), 0);
    lowest = highest = map.vs.empty() ? 0.0f : map.vs[0];
    for (float h : map.vs) {
        lowest = std::min(lowest, h);
        highest = std::max(highest, h);
    }
    // Rounds up: 40 cells give (40 + 15) / 16 = 3 blocks, the last 8 cells wide.
    bloquesX = (x + kBloque - 1) / kBloque;
    bloquesY = (y + kBloque - 1) / kBloque;
    bloqueLo.assign(static_cast<size_t>(bloquesX) * static_cast<size_t>(bloquesY), 0.0f);
    bloqueHi = bloqueLo;
    for (int by = 0; by < bloquesY; ++by)
        for (int bx = 0; bx < bloquesX; ++bx) {
            // The block's vertices, its far edges included.
            float lo = map(bx * kBloque, by * kBloque), hi = lo;
            // Neighbouring blocks both count their shared edge, so the range covers each vertex
            // that a block's cells touch.
            for (int j = by * kBloque; j <= std::min((by + 1) * kBloque, y); ++j)
                for (int i = bx * kBloque; i <= std::min((bx + 1) * kBloque, x); ++i) {
                    lo = std::min(lo, map(i, j));
                    hi = std::max(hi, map(i, j));
                }
            bloqueLo[static_cast<size_t>(bx + by * bloquesX)] = lo;
            bloqueHi[static_cast<size_t>(bx + by * bloquesX)] = hi;
        }
    for (int j = 0; j <= y; ++j)
        for (int i = 0; i <= x; ++i) {
            // Has to follow index(), as each vertex is found by that number.
            float* v = &vertex_array[static_cast<size_t>(index(i, j)) * 3];
            v[0] = static_cast<float>(i);
            v[1] = static_cast<float>(j);
            v[2] = map(i, j);
            const float h = map(i, j);
            // The two pairs take the slopes on both sides of the vertex and turn the same way: on
            // flat ground both cross products are (0, 0, 1). Their normalized sum is the normal,
            // and the wrapped reads make it agree across the seam.
            float east[3] = {1, 0, h - map(i - 1, j)};
            float north[3] = {0, 1, map(i, j + 1) - h};
            float west[3] = {-1, 0, h - map(i + 1, j)};
            float south[3] = {0, -1, map(i, j - 1) - h};
            float a[3], b[3];
            normcrossprod(east, north, a);
            normcrossprod(west, south, b);
            float* nv = &normal_array[static_cast<size_t>(index(i, j)) * 3];
            nv[0] = a[0] + b[0];
            nv[1] = a[1] + b[1];
            nv[2] = a[2] + b[2];
            normalize(nv);
        }
}

// Compares each cell of the disc with the centre; a difference of exactly 1 still counts as flat,
// and so does a disc with no cells.
int GameLevel::planar(int cx, int cy, float r) const
{
    const float h = map(cx, cy);
    bool uneven = forDisc(r, false, [&](int i, int j) { return std::fabs(h - map(cx - i, cy - j)) > 1.0f; });
    return uneven ? -1 : 1;
}

float GameLevel::impact(float d, float r, float s)
{
    // Zero at the centre and growing with the square of the distance, which leaves a bowl with a
    // raised rim: r = 10 and s = 2 give 0.5 at d = 5 and 2 at d = 10.
    return r * (d * d * 0.001f) * s;
}

void GameLevel::meteors(int q, float maxdev, float mean, float maxstrdev, float meanstr, matrix& tmp) const
{
    for (int k = 0; k < q; ++k) {
        int cx = static_cast<int>(std::floor(random() * x));
        int cy = static_cast<int>(std::floor(random() * y));
        float r = random() * maxdev + mean;
        float s = random() * maxstrdev + meanstr;
        forDisc(r, true, [&](int i, int j) {
            tmp(cx + i, cy + j) += impact(std::sqrt(static_cast<float>(i * i + j * j)), r, s);
            return false;
        });
    }
}

// The weights depend only on the offset, so they are worked out once for the whole grid. Dividing
// by their sum keeps level ground at its height whatever the scale of normalcdf. tmp must not be
// map itself.
void GameLevel::gaussianBlur(float radius, float dev, const matrix& tmp)
{
    struct Peso {
        int i, j;
        float w;
    };
    std::vector<Peso> disc;
    forDisc(radius, true, [&](int i, int j) {
        disc.push_back({i, j, normalcdf(dev, static_cast<float>(i * i + j * j))});
        return false;
    });
    for (int l = 0; l < x; ++l)
        for (int m = 0; m < y; ++m) {
            float sum = 0.0f, weights = 0.0f;
            for (const Peso& p : disc) {
                sum += p.w * tmp(l + p.i, m + p.j);
                weights += p.w;
            }
            map(l, m) = sum / weights;
        }
}

// Splits the span from s - V to s + V at the grid's borders. With n = 100, V = 30 and s = 10 it
// runs from -20 to 40: behind is 1, ahead is 0, and the ranges are [80, 100) and [0, 40). With s =
// 50 it is the single range [20, 80).
std::vector<Rango> GameLevel::copias(int s, int V, int n, bool rows, int& behind)
{
    const int lo = s - V, hi = s + V;
    const int end = rows ? n + 1 : n;
    behind = static_cast<int>(std::ceil(static_cast<float>(V - s) / n + 0.1f));
    int ahead = static_cast<int>(std::floor(static_cast<float>(s + V) / n + 0.1f));
    int count = behind + ahead + 1;
    std::vector<Rango> out;
    if (count <= 1) {
        out.push_back({mod(lo, n), mod(hi, n)});
        return out;
    }
    out.push_back({mod(lo, n), end});
    // Copies strictly between the first and the last are drawn whole, which happens when the
    // drawing radius is large against the grid.
    for (int k = 1; k + 1 < count; ++k)
        out.push_back({0, end});
    out.push_back({0, mod(hi, n)});
    return out;
}

std::vector<Parche> GameLevel::parches(int sx, int sy) const
{
    int behindX = 0, behindY = 0;
    const std::vector<Rango> xs = copias(sx, visibility, x, false, behindX);
    const std::vector<Rango> ys = copias(sy, visibility, y, true, behindY);
    std::vector<Parche> out;
    for (size_t kx = 0; kx < xs.size(); ++kx) {
        // The craft's own copy gets offset 0; with one copy behind and x = 100, the first lies at
        // -100.
        const float ox = static_cast<float>((static_cast<int>(kx) - behindX) * x);
        const int cx0 = xs[kx].lo, cx1 = xs[kx].hi;
        for (size_t ky = 0; ky < ys.size(); ++ky) {
            const float oy = static_cast<float>((static_cast<int>(ky) - behindY) * y);
            // A range of vertex rows holds one cell fewer than rows, hence the - 1.
            const int cy0 = ys[ky].lo, cy1 = ys[ky].hi - 1;
            for (int by = std::max(cy0, 0) / kBloque; by * kBloque < cy1; ++by)
                for (int bx = std::max(cx0, 0) / kBloque; bx * kBloque < cx1; ++bx) {
                    Parche p;
                    // Trims the block to the range: a range from cell 82 starts in block 5 (80 to
                    // 95) and its patch begins at 82.
                    p.x0 = std::max(cx0, bx * kBloque);
                    p.x1 = std::min(cx1, (bx + 1) * kBloque);
                    p.y0 = std::max(cy0, by * kBloque);
                    p.y1 = std::min(cy1, (by + 1) * kBloque);
                    if (p.x0 >= p.x1 || p.y0 >= p.y1)
                        continue;
                    p.ox = ox;
                    p.oy = oy;
                    p.copia = static_cast<int>(kx * ys.size() + ky);
                    p.lo = bloqueLo[static_cast<size_t>(bx + by * bloquesX)];
                    p.hi = bloqueHi[static_cast<size_t>(bx + by * bloquesX)];
                    out.push_back(p);
                }
        }
    }
    return out;
}

} // namespace vessel3d
