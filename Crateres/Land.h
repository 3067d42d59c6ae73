// The moon's ground: a grid of heights with one normal per cell, the
// geometry of the contact tests and the craters dug into it.
#pragma once

#include <vector>

#include "MallaSuelo.h"
#include "Point.h"

class UFO;

// Heights by column then row: alturas[i][j] for grid point (i, j).
using Alturas = std::vector<std::vector<float>>;

class Land {
public:
    void setAlturas(Alturas a)
    {
        alturas = std::move(a);
        ++cambios;
    }
    const Alturas& getAlturas() const { return alturas; }
    void setPosition(float x, float y, float z) { position.set(x, y, z); }
    const Point* getPosition() const { return &position; }
    void setWidth(int w)
    {
        width = w;
        ++cambios;
    }
    int getWidth() const { return width; }
    void setHeight(int h)
    {
        height = h;
        ++cambios;
    }
    int getHeight() const { return height; }
    void setSquareDistance(float d)
    {
        squareDistance = d;
        ++cambios;
    }
    float getSquareDistance() const { return squareDistance; }
    const std::vector<std::vector<Point>>& getNormals() const { return normals; }

    float h(int i, int j) const { return alturas[i][j]; }

    // One normal per cell i < width - 1, j < height - 1; 0, or
    // ERROR_NO_SE_TIENEN_DATOS_PARA_NORMALES without a grid.
    int createNormals();
    // Recomputes cells i1 <= i < i2, j1 <= j < j2.
    int actualizeNormals(int i1, int i2, int j1, int j2);
    // (size, dhx, 0) x (0, dhz, size): not normalised, pointing down.
    Point calcularNormal(int i, int j) const;

    // Signed distance of p to the plane of cell (i, j), scaled by the
    // normal's length (about size²): positive above.
    float pointInPlane(const Point* p, int i, int j) const;
    // The sphere's lowest point is at or below the cell's lowest corner.
    bool sphereInPlane(const Point* p, float r, int i, int j) const;
    // The sphere's square shadow overlaps the cell, edges included.
    bool sphereOnSquare(const Point* p, float r, int i, int j) const;
    // The box of cells i1 <= i < i2, j1 <= j < j2 within n cells of p.
    // Points beyond the grid's low corner give mirrored indices.
    void indicesCercados(const Point* p, int& i1, int& i2, int& j1, int& j2, int n) const;
    // True while p lies over the grid (x and z between its first and last
    // grid points).
    bool sobreLaRejilla(const Point* p) const;

    // Digs the crater of a body that exploded on the ground.
    void transformByCollision(UFO* body);

    // How many times the grid, its size or its normals changed.
    unsigned getCambios() const { return cambios; }

    // Drawing (the program's drawing code); the flag has no effect. Only
    // the blocks of cells the view can show are drawn, from arrays.
    void show(bool textured) const;
    // The same picture, every cell drawn one quad at a time: the reference
    // that show is checked against.
    void dibujarCeldaACelda() const;

private:
    bool tieneDatos() const;

    Alturas alturas;
    Point position;
    int width = 0;
    int height = 0;
    float squareDistance = 0;
    std::vector<std::vector<Point>> normals;
    unsigned cambios = 0;
    // The drawing arrays, rebuilt when the land has changed since.
    mutable MallaSuelo malla;
};
