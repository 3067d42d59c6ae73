/*
 * Turns a height file into grids and serves them as world positions, as a contact test and as a
 * triangle mesh. leer checks a file in full before storing its raw byte heights, 0 to 255.
 * precalcularPosiciones must follow once per successful load, since it scales those heights in
 * place. After that colision answers for points in grid units, and malla builds a mesh for one
 * lift and keeps it until another is asked for.
 */
#include "Terreno.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>

Terreno::Terreno(const char* mapa) {
    puntos_ancho = 20;
    puntos_largo = 20;
    cargarMapa(mapa);
    plano = false;
}

bool Terreno::cargarMapa(const char* archivo) { return leer(archivo, true); }

bool Terreno::resetearMapa(const char* archivo) { return leer(archivo, false); }

namespace {
std::int32_t leerInt32(const unsigned char* b) {
    // Each byte is widened to unsigned before its shift, because a top byte of 128 or more moved
    // up 24 bits would not fit a signed int. Bytes 0, 1, 0, 0 give 256.
    std::uint32_t v = static_cast<std::uint32_t>(b[0]) | static_cast<std::uint32_t>(b[1]) << 8 |
                      static_cast<std::uint32_t>(b[2]) << 16 | static_cast<std::uint32_t>(b[3]) << 24;
    return static_cast<std::int32_t>(v);
}
} // namespace

// With reservar set the grids are sized anew and a failure empties altura, so cargado() turns
// false. Without it the arrays keep their size and a refused file leaves the loaded ground as it
// was.
bool Terreno::leer(const char* archivo, bool reservar) {
    std::FILE* f = std::fopen(archivo, "rb");
    if (!f) {
        std::printf("no se cargo el mapa en %s\n", archivo);
        if (reservar) {
            puntos_ancho = puntos_largo = 0;
            altura.clear();
        }
        return false;
    }
    auto rechazar = [&](const char* motivo) {
        std::printf("mapa no valido en %s: %s\n", archivo, motivo);
        std::fclose(f);
        if (reservar) {
            puntos_ancho = puntos_largo = 0;
            altura.clear();
            mapaPosicionX.clear();
            mapaPosicionZ.clear();
            mapaTexturaX.clear();
            mapaTexturaZ.clear();
        }
        return false;
    };
    unsigned char cabecera[100];
    if (std::fread(cabecera, 1, sizeof cabecera, f) != sizeof cabecera)
        return rechazar("la cabecera esta incompleta");
    const std::int32_t ancho = leerInt32(cabecera);
    const std::int32_t largo = leerInt32(cabecera + 4);
    std::printf("cargando mapa de %d x %d\n", ancho, largo);
    if (ancho < 2 || largo < 2)
        return rechazar("hacen falta al menos 2 x 2 puntos");
    // The side limits come first, then the product in 64 bits: 8192 x 2048 is exactly MAX_PUNTOS
    // and passes, 8192 x 2049 does not.
    if (ancho > MAX_LADO || largo > MAX_LADO || static_cast<long long>(ancho) * largo > MAX_PUNTOS)
        return rechazar("el mapa es demasiado grande");
    const size_t n = static_cast<size_t>(ancho) * static_cast<size_t>(largo);
    if (!reservar && n > altura.size())
        return rechazar("tiene mas puntos que el mapa cargado");
    std::vector<unsigned char> bytes(n);
    if (std::fread(bytes.data(), 1, n, f) != n)
        return rechazar("el archivo es mas corto que sus puntos");
    std::fclose(f);

    puntos_ancho = ancho;
    puntos_largo = largo;
    if (reservar) {
        altura.assign(n, 0.0f);
        mapaPosicionX.assign(n, 0.0f);
        mapaPosicionZ.assign(n, 0.0f);
        mapaTexturaX.assign(n, 0.0f);
        mapaTexturaZ.assign(n, 0.0f);
    }
    for (int x = 0; x < ancho; ++x)
        for (int z = 0; z < largo; ++z) {
            size_t i = idx(x, z);
            altura[i] = static_cast<float>(bytes[i]);
            // Divided by the number of points, not of cells, so the last of 100 columns gets 0.99
            // and not 1.
            mapaTexturaX[i] = static_cast<float>(x) / static_cast<float>(puntos_ancho);
            mapaTexturaZ[i] = static_cast<float>(z) / static_cast<float>(puntos_largo);
        }
    return true;
}

// Positions are stretched from the texture coordinates: with 100 columns, x_ini -110 and ancho
// 358, column 50 lands at 69 and the last one at 244.42.
void Terreno::precalcularPosiciones(float x_ini, float y_max, float z_ini, float ancho, float largo) {
    if (!cargado())
        return;
    const size_t n = static_cast<size_t>(puntos_ancho) * static_cast<size_t>(puntos_largo);
    for (size_t i = 0; i < n; ++i) {
        // Overwrites the raw height: with y_max 2, byte 128 becomes 1, and a second call would
        // shrink that to about 0.0078.
        altura[i] = static_cast<float>(altura[i] / 256.0 * y_max);
        mapaPosicionX[i] = static_cast<float>(double(mapaTexturaX[i]) * ancho + x_ini);
        mapaPosicionZ[i] = static_cast<float>(double(mapaTexturaZ[i]) * largo + z_ini);
    }
}

float maximo(float y1, float y2, float y3, float y4) {
    float m = y1;
    if (y2 < m)
        m = y2;
    if (y3 < m)
        m = y3;
    if (y4 < m)
        m = y4;
    return m;
}

float minimo(float y1, float y2, float y3, float y4) {
    float m = y1;
    if (y2 > m)
        m = y2;
    if (y3 > m)
        m = y3;
    if (y4 > m)
        m = y4;
    return m;
}

bool Terreno::colision(const Vector& P) {
    // Outside the grid (or not a number) there is no ground to touch.
    if (!cargado() || !(P.x >= 0.0f) || !(P.z >= 0.0f) || P.x >= static_cast<float>(puntos_ancho - 1) ||
        P.z >= static_cast<float>(puntos_largo - 1)) {
        plano = false;
        return false;
    }
    // The far corners x1 and z1 must exist, which is why the last row and column were turned away
    // above: with 20 points a side, 18.9 falls in the cell from 18 to 19, but 19 is outside.
    const int x0 = static_cast<int>(P.x), z0 = static_cast<int>(P.z);
    const int x1 = x0 + 1, z1 = z0 + 1;
    const float y1 = altura[idx(x0, z0)];
    const float y2 = altura[idx(x0, z1)];
    const float y3 = altura[idx(x1, z0)];
    const float y4 = altura[idx(x1, z1)];

    const float error = 0.3f;
    // Flat means that no two corners differ by more than 0.3: heights 1.0, 1.2, 1.1 and 1.25 are
    // flat, but 1.4 in place of 1.25 is not.
    plano = std::fabs(y1 - y2) <= error && std::fabs(y1 - y3) <= error && std::fabs(y1 - y4) <= error &&
            std::fabs(y2 - y3) <= error && std::fabs(y2 - y4) <= error && std::fabs(y3 - y4) <= error;

    const float bajo = maximo(y1, y2, y3, y4);
    const float alto = minimo(y1, y2, y3, y4);
    alturaM = P.y - bajo;
    // Contact begins at the cell's lowest corner: over 1.0, 1.2, 1.1 and 1.4, a point at 1.1 does
    // not touch and one at 1.0 does.
    return bajo >= P.y && alto >= P.y;
}

// Refers to the single kept mesh, whose contents change when another lift is asked for. Heights
// and positions must be in place before the first call.
const Malla& Terreno::malla(float y) const {
    if (malla_.indices.empty() || mallaY != y)
        prepararMalla(y);
    return malla_;
}

void Terreno::prepararMalla(float y) const {
    mallaY = y;
    malla_ = Malla();
    if (!cargado())
        return;
    const size_t n = static_cast<size_t>(puntos_ancho) * static_cast<size_t>(puntos_largo);
    std::vector<float>& vertices = malla_.vertices;
    std::vector<float>& normales = malla_.normales;
    std::vector<float>& texturas = malla_.texturas;
    vertices.resize(n * 3);
    normales.resize(n * 3);
    texturas.resize(n * 2);
    for (size_t k = 0; k < n; ++k) {
        vertices[3 * k] = mapaPosicionX[k];
        vertices[3 * k + 1] = altura[k] + y;
        vertices[3 * k + 2] = mapaPosicionZ[k];
        texturas[2 * k] = mapaTexturaX[k];
        texturas[2 * k + 1] = mapaTexturaZ[k];
    }
    // Normals from the neighbouring points (one-sided at the border), so the
    // light shades the relief in its own colour.
    for (int i = 0; i < puntos_ancho; ++i)
        for (int j = 0; j < puntos_largo; ++j) {
            const size_t a = idx(std::max(i - 1, 0), j), b = idx(std::min(i + 1, puntos_ancho - 1), j);
            const size_t c = idx(i, std::max(j - 1, 0)), d = idx(i, std::min(j + 1, puntos_largo - 1));
            const float di[3] = {mapaPosicionX[b] - mapaPosicionX[a], altura[b] - altura[a],
                                 mapaPosicionZ[b] - mapaPosicionZ[a]};
            const float dj[3] = {mapaPosicionX[d] - mapaPosicionX[c], altura[d] - altura[c],
                                 mapaPosicionZ[d] - mapaPosicionZ[c]};
            // dj x di points up for a grid whose i runs along x and j along z.
            float nx = dj[1] * di[2] - dj[2] * di[1];
            // On level ground with unit steps, di is (2, 0, 0) and dj is (0, 0, 2) away from the
            // border, so ny is 4 and the normal points straight up.
            float ny = dj[2] * di[0] - dj[0] * di[2];
            float nz = dj[0] * di[1] - dj[1] * di[0];
            if (ny < 0) {
                nx = -nx;
                ny = -ny;
                nz = -nz;
            }
            const float len = std::sqrt(nx * nx + ny * ny + nz * nz);
            float* out = &normales[3 * idx(i, j)];
            if (len > 0) {
                out[0] = nx / len;
                out[1] = ny / len;
                out[2] = nz / len;
            } else {
                // The product is zero while the positions are still all zero, for example;
                // straight up keeps the normal at unit length.
                out[0] = 0;
                out[1] = 1;
                out[2] = 0;
            }
        }
    malla_.indices.reserve(static_cast<size_t>(puntos_ancho - 1) * (puntos_largo - 1) * 6);
    // Steps over cells, one fewer than points: 100 points make 99 cells, so blocks start at 0, 32,
    // 64 and 96, and the last is 3 cells wide.
    for (int bi = 0; bi < puntos_ancho - 1; bi += kLadoBloque)
        for (int bj = 0; bj < puntos_largo - 1; bj += kLadoBloque) {
            BloqueMalla b;
            b.primero = malla_.indices.size();
            for (int i = bi; i < std::min(bi + kLadoBloque, puntos_ancho - 1); ++i)
                for (int j = bj; j < std::min(bj + kLadoBloque, puntos_largo - 1); ++j) {
                    const unsigned int a = static_cast<unsigned int>(idx(i, j));
                    const unsigned int c = static_cast<unsigned int>(idx(i + 1, j));
                    const unsigned int d = static_cast<unsigned int>(idx(i, j + 1));
                    const unsigned int e = static_cast<unsigned int>(idx(i + 1, j + 1));
                    // Both triangles run the same way round, so face culling treats them alike.
                    agregarTriangulo(malla_, b, a, c, d);
                    agregarTriangulo(malla_, b, d, c, e);
                }
            malla_.bloques.push_back(b);
        }
}
