// Reading a large model: mdlReadOBJ against Assimp's OBJ importer on the
// same generated file (about a million triangles with texture coordinates,
// normals, groups and materials).
//
//   alunizaje_bench [--benchmark_...]     (MDL_BENCH_SIDE=n sets the grid side)
#include <benchmark/benchmark.h>

#include <assimp/Importer.hpp>
#include <assimp/scene.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <unistd.h>

#include "mdl.h"

namespace {

std::string gFolder;
std::string gObj;
// The number of faces writeModel put in the file. Both benchmarks compare their result with it, so
// a reader that drops or splits faces can't pass as a fast one.
unsigned gTriangles = 0;

// A wavy grid of side x side points: two triangles per cell, eight groups
// with four materials, every face v/t/n.
bool writeModel(const std::string& folder, int side) {
    std::string mtlPath = folder + "/grande.mtl";
    std::FILE* mtl = std::fopen(mtlPath.c_str(), "w");
    if (!mtl)
        return false;
    const char* names[] = {"roca", "polvo", "metal", "vidrio"};
    // The four materials differ in red (0.00, 0.20, 0.40, 0.60) and in Ns (100 to 400).
    for (int i = 0; i < 4; ++i)
        std::fprintf(mtl, "newmtl %s\nKa 0.2 0.2 0.2\nKd %.2f 0.5 0.5\nKs 0.1 0.1 0.1\nNs %d\nillum 2\n\n", names[i],
                     0.2 * i, 100 * (i + 1));
    std::fclose(mtl);

    gObj = folder + "/grande.obj";
    std::FILE* f = std::fopen(gObj.c_str(), "w");
    if (!f)
        return false;
    std::fprintf(f, "# generated grid, %d x %d points\nmtllib grande.mtl\n", side, side);
    for (int z = 0; z < side; ++z)
        for (int x = 0; x < side; ++x)
            std::fprintf(f, "v %.6f %.6f %.6f\n", x * 0.01, 0.2 * std::sin(x * 0.05) * std::cos(z * 0.07), z * 0.01);
    // The division by side - 1 needs at least two points a side; main rejects smaller values
    // before calling.
    for (int z = 0; z < side; ++z)
        for (int x = 0; x < side; ++x)
            std::fprintf(f, "vt %.6f %.6f\n", x / double(side - 1), z / double(side - 1));
    for (int z = 0; z < side; ++z)
        for (int x = 0; x < side; ++x) {
            // A rough upward normal, not the exact slope of the surface. ny is fixed at 1, so l is
            // at least 1 and the division never meets zero.
            double nx = -0.01 * std::cos(x * 0.05), ny = 1.0, nz = 0.014 * std::sin(z * 0.07);
            double l = std::sqrt(nx * nx + ny * ny + nz * nz);
            std::fprintf(f, "vn %.6f %.6f %.6f\n", nx / l, ny / l, nz / l);
        }
    const int groups = 8;
    gTriangles = 0;
    for (int z = 0; z + 1 < side; ++z) {
        // The band height is (side - 1) / groups rounded up, so there are never more than eight
        // groups. With side 708 it is 714 / 8 = 89 rows: bands start at z = 0, 89, ... 623 and the
        // last one has 84 rows.
        if (z % ((side - 1 + groups - 1) / groups) == 0) {
            int g = z / ((side - 1 + groups - 1) / groups);
            std::fprintf(f, "g franja_%d\nusemtl %s\n", g, names[g % 4]);
        }
        for (int x = 0; x + 1 < side; ++x) {
            // OBJ numbers start at 1. With side 708 the first cell gives a = 1, b = 2, c = 709, d
            // = 710. One number serves for v, vt and vn because the three lists were written in
            // the same grid order.
            int a = z * side + x + 1, b = a + 1, c = a + side, d = c + 1;
            std::fprintf(f, "f %d/%d/%d %d/%d/%d %d/%d/%d\n", a, a, a, c, c, c, b, b, b);
            std::fprintf(f, "f %d/%d/%d %d/%d/%d %d/%d/%d\n", b, b, b, c, c, c, d, d, d);
            gTriangles += 2;
        }
    }
    // Output is buffered, so a full disk may show up only when fclose flushes. Both results count,
    // and ferror has to be asked while the stream is still open.
    bool ok = std::ferror(f) == 0;
    ok = std::fclose(f) == 0 && ok;
    return ok;
}

void BM_mdlReadOBJ(benchmark::State& state) {
    for (auto _ : state) {
        MDLmodel* m = mdlReadOBJ(gObj.c_str());
        if (m->numtriangles != gTriangles)
            state.SkipWithError("wrong triangle count");
        benchmark::DoNotOptimize(m->vertices);
        // Freeing is part of the timed work here, as it is for Assimp, whose importer is destroyed
        // at the end of each pass.
        mdlDelete(m);
    }
    state.counters["triangles"] = gTriangles;
}

void BM_AssimpReadFile(benchmark::State& state) {
    for (auto _ : state) {
        Assimp::Importer importer;
        // Flags of 0 ask for no post-processing, which leaves the plain import to be timed. The
        // importer owns the scene, so it must not be deleted here.
        const aiScene* scene = importer.ReadFile(gObj, 0);
        if (!scene) {
            state.SkipWithError(importer.GetErrorString());
            break;
        }
        // Assimp may spread one file over several meshes, so the total is summed before comparing.
        unsigned faces = 0;
        for (unsigned i = 0; i < scene->mNumMeshes; ++i)
            faces += scene->mMeshes[i]->mNumFaces;
        if (faces != gTriangles)
            state.SkipWithError("wrong face count");
        benchmark::DoNotOptimize(scene);
    }
    state.counters["triangles"] = gTriangles;
}

BENCHMARK(BM_mdlReadOBJ)->Unit(benchmark::kMillisecond)->MinTime(3.0);
BENCHMARK(BM_AssimpReadFile)->Unit(benchmark::kMillisecond)->MinTime(3.0);

} // namespace

int main(int argc, char** argv) {
    // mkdtemp replaces the X characters in place, so this has to be a writable array and not a
    // pointer to a literal.
    char name[] = "/tmp/mdl-bench-XXXXXX";
    if (!mkdtemp(name)) {
        std::perror("mkdtemp");
        return 1;
    }
    gFolder = name;
    const char* sideText = std::getenv("MDL_BENCH_SIDE");
    const int side = sideText ? std::atoi(sideText) : 708; // 707 * 707 * 2 = 999,698 triangles
    // atoi gives 0 for text that isn't a number, so such a setting also ends here.
    if (side < 2 || !writeModel(gFolder, side)) {
        std::fprintf(stderr, "cannot write the model in %s\n", name);
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // rmdir removes only an empty folder, so both files go first.
    std::remove(gObj.c_str());
    std::remove((gFolder + "/grande.mtl").c_str());
    rmdir(gFolder.c_str());
    return 0;
}
