/*
 * Holds the ground as a grid of heights with a normal for each cell, answers contact questions
 * about it and digs craters. createNormals must follow the setting of heights, sizes and spacing;
 * pointInPlane then reads the stored normals, while sphereInPlane reads the heights directly. An
 * impact goes through transformByCollision, which finds the cells around the body with
 * indicesCercados, changes their heights and recomputes their normals. cambios rises whenever
 * normals are rewritten.
 */
#include "Land.h"

#include <algorithm>
#include <cmath>

#include "Constants.h"
#include "UFO.h"

bool Land::tieneDatos() const
{
    // The column count is tested before all_of, so that begin() + width stays inside the vector.
    return !alturas.empty() && width > 0 && height > 0 && squareDistance != 0 &&
           static_cast<int>(alturas.size()) >= width &&
           std::all_of(alturas.begin(), alturas.begin() + width,
                       [&](const std::vector<float>& c) { return static_cast<int>(c.size()) >= height; });
}

int Land::createNormals()
{
    if (!tieneDatos())
        return Constants::ERROR_NO_SE_TIENEN_DATOS_PARA_NORMALES;
    normals.assign(std::max(width - 1, 0), std::vector<Point>(height));
    ++cambios;
    return actualizeNormals(0, width - 1, 0, height - 1);
}

int Land::actualizeNormals(int i1, int i2, int j1, int j2)
{
    if (!tieneDatos())
        return Constants::ERROR_NO_SE_TIENEN_DATOS_PARA_NORMALES;
    // i2 and j2 are excluded and may be at most width - 1 and height - 1, since calcularNormal
    // also reads the point after each index.
    for (int i = i1; i < i2; ++i)
        for (int j = j1; j < j2; ++j)
            normals[i][j] = calcularNormal(i, j);
    ++cambios;
    return 0;
}

Point Land::calcularNormal(int i, int j) const
{
    Point a(squareDistance, h(i + 1, j) - h(i, j), 0);
    Point b(0, h(i, j + 1) - h(i, j), squareDistance);
    Point n;
    Point::producto(&n, &a, &b);
    return n;
}

float Land::pointInPlane(const Point* p, int i, int j) const
{
    Point d(position.getX() + i * squareDistance - p->getX(), position.getY() + h(i, j) - p->getY(),
            position.getZ() + j * squareDistance - p->getZ());
    // Zero means the point lies on the cell's plane, and the sign tells the side. calcularNormal
    // does no scaling to unit length, so this is not a distance.
    return Point::multiplicar(&d, &normals[i][j]);
}

bool Land::sphereInPlane(const Point* p, float r, int i, int j) const
{
    // The lowest corner decides. With that corner at -2 and a radius of 1, a sphere centred at y =
    // 0 reaches down to -1 and gives false; at y = -1 it reaches -2 and gives true.
    float menor = std::min(std::min(h(i, j), h(i + 1, j)), std::min(h(i, j + 1), h(i + 1, j + 1)));
    return position.getY() + menor >= p->getY() - r;
}

bool Land::sphereOnSquare(const Point* p, float r, int i, int j) const
{
    float x0 = position.getX() + i * squareDistance, x1 = x0 + squareDistance;
    float z0 = position.getZ() + j * squareDistance, z1 = z0 + squareDistance;
    return p->getX() - r <= x1 && p->getX() + r >= x0 && p->getZ() - r <= z1 && p->getZ() + r >= z0;
}

// Cell indices of a point: the distance from the corner in cells, as a
// magnitude. Far points are held to the grid's size before the conversion,
// which keeps the integer defined and gives the same empty box.
static int indiceDe(float desde, float hasta, float size, int limite)
{
    float celdas = std::fabs((desde - hasta) / size);
    // Written as a negation so that NaN takes this branch too.
    if (!(celdas < static_cast<float>(limite)))
        return limite;
    return static_cast<int>(celdas);
}

void Land::indicesCercados(const Point* p, int& i1, int& i2, int& j1, int& j2, int n) const
{
    int limiteI = width + n + 1, limiteJ = height + n + 1;
    int i = indiceDe(position.getX(), p->getX(), squareDistance, limiteI);
    int j = indiceDe(position.getZ(), p->getZ(), squareDistance, limiteJ);
    // For i = 5 and n = 3 the range is 2 to 8, if the grid is that wide. A point far outside gets
    // i1 above i2, so loops over the box do nothing.
    i1 = std::max(i - n, 0);
    i2 = std::min(i + n, width - 1);
    j1 = std::max(j - n, 0);
    j2 = std::min(j + n, height - 1);
}

bool Land::sobreLaRejilla(const Point* p) const
{
    float x0 = position.getX(), x1 = x0 + (width - 1) * squareDistance;
    float z0 = position.getZ(), z1 = z0 + (height - 1) * squareDistance;
    return p->getX() >= x0 && p->getX() <= x1 && p->getZ() >= z0 && p->getZ() <= z1;
}

void Land::transformByCollision(UFO* body)
{
    if (!tieneDatos() || !body->getModel())
        return;
    float v = Point::norma(body->getVelocidad());
    float r = body->getModel()->radioPrimeraEsfera();
    float q = body->proporcionMaxima();
    if (q == 0)
        return;
    float tam = r * v * 20 / q;
    // The box is clipped to the grid anyway; a bigger n digs the same box.
    int limite = width + height;
    int n = tam < static_cast<float>(limite) ? static_cast<int>(tam) : limite;
    int i1, i2, j1, j2;
    indicesCercados(body->getPosicion(), i1, i2, j1, j2, n);
    int im = i1 + (i2 - i1) / 2, jm = j1 + (j2 - j1) / 2;
    int dmx = std::abs(i1 - im), dmy = std::abs(j1 - jm);
    // A box too narrow to have a half-width would otherwise make the loop divide by zero.
    if (dmx == 0)
        dmx = 1;
    if (dmy == 0)
        dmy = 1;
    float D = r * v * 8 / q;
    for (int i = i1; i < i2; ++i)
        for (int j = j1; j < j2; ++j) {
            // The depth shrinks evenly away from the middle. With dmx = 10, ax is 0.9 D at the
            // centre and 0 at 9 cells; the smaller of the two axes counts, which gives a square
            // pit.
            float ax = D * (dmx - 1 - std::abs(i - im)) / dmx;
            float az = D * (dmy - 1 - std::abs(j - jm)) / dmy;
            alturas[i][j] -= std::min(ax, az);
        }
    // Normals are stored, not derived on demand; without this pointInPlane would go on using the
    // slopes from before the impact.
    actualizeNormals(i1, i2, j1, j2);
}
