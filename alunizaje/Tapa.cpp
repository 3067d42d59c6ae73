#include "Tapa.h"

#include <algorithm>
#include <cmath>

#include "Terreno.h"

Tapa::Tapa(const Terreno& terreno, float desnivel) : terreno_(terreno), desnivel_(desnivel) {
    const int na = terreno.getPuntosAncho(), nl = terreno.getPuntosLargo();
    if (!terreno.cargado() || na < 2 || nl < 2)
        return;
    vacio_ = false;
    yMin_ = terreno.getAlturaPunto(0, 0);
    xMin_ = xMax_ = terreno.getPosicionX(0, 0);
    zMin_ = zMax_ = terreno.getPosicionZ(0, 0);
    for (int i = 0; i < na; ++i)
        for (int j = 0; j < nl; ++j) {
            yMin_ = std::min(yMin_, terreno.getAlturaPunto(i, j));
            xMin_ = std::min(xMin_, terreno.getPosicionX(i, j));
            xMax_ = std::max(xMax_, terreno.getPosicionX(i, j));
            zMin_ = std::min(zMin_, terreno.getPosicionZ(i, j));
            zMax_ = std::max(zMax_, terreno.getPosicionZ(i, j));
        }
    yMin_ += desnivel;
}

bool Tapa::ojoSobreSuelo(const Vector& ojo) const {
    if (vacio_ || !(ojo.x >= xMin_ + 1 && ojo.x <= xMax_ - 1 && ojo.z >= zMin_ + 1 && ojo.z <= zMax_ - 1))
        return false;
    // Points x-major on an even grid: point (i, j) lies at the origin plus
    // i steps along x and j along z.
    const int na = terreno_.getPuntosAncho(), nl = terreno_.getPuntosLargo();
    const float x0 = terreno_.getPosicionX(0, 0), z0 = terreno_.getPosicionZ(0, 0);
    const float dx = (terreno_.getPosicionX(na - 1, 0) - x0) / static_cast<float>(na - 1);
    const float dz = (terreno_.getPosicionZ(0, nl - 1) - z0) / static_cast<float>(nl - 1);
    if (!(dx > 0) || !(dz > 0))
        return false;
    // Every point whose cells reach within 1 unit of the eye.
    const int i0 = std::max(0, static_cast<int>(std::floor((ojo.x - 1 - x0) / dx)) - 1);
    const int i1 = std::min(na - 1, static_cast<int>(std::ceil((ojo.x + 1 - x0) / dx)) + 1);
    const int j0 = std::max(0, static_cast<int>(std::floor((ojo.z - 1 - z0) / dz)) - 1);
    const int j1 = std::min(nl - 1, static_cast<int>(std::ceil((ojo.z + 1 - z0) / dz)) + 1);
    for (int i = i0; i <= i1; ++i)
        for (int j = j0; j <= j1; ++j)
            if (!(ojo.y >= terreno_.getAlturaPunto(i, j) + desnivel_ + kHolgura))
                return false;
    return true;
}

bool Tapa::oculta(const Vector& ojo, const Vector* puntos, int n) const {
    if (vacio_ || !(ojo.y > yMin_))
        return false;
    for (int k = 0; k < n; ++k) {
        const Vector& s = puntos[k];
        if (!(s.y < yMin_))
            return false;
        // Where the ray from the eye through s comes down to the lowest
        // height: before s, as s lies lower.
        const float t = (ojo.y - yMin_) / (ojo.y - s.y);
        const float x = ojo.x + (s.x - ojo.x) * t, z = ojo.z + (s.z - ojo.z) * t;
        if (!(x >= xMin_ && x <= xMax_ && z >= zMin_ && z <= zMax_))
            return false;
    }
    return n > 0;
}
