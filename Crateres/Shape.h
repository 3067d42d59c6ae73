// One polygon of a model: its corners, and per corner a texture point and a
// normal where the model has them (matched by position).
#pragma once

#include <vector>

#include "Point.h"

class Shape {
public:
    Shape() = default;
    explicit Shape(const std::vector<Point>& v) : vertices(v) {}

    const std::vector<Point>& getVertices() const { return vertices; }
    const std::vector<Point>& getTextures() const { return textures; }
    const std::vector<Point>& getNormals() const { return normals; }
    void setVertices(const std::vector<Point>& v) { vertices = v; }
    void setTextures(const std::vector<Point>& t) { textures = t; }
    void setNormals(const std::vector<Point>& n) { normals = n; }
    void addVertices(const Point& p) { vertices.push_back(p); }
    void addTextures(const Point& p) { textures.push_back(p); }
    void addNormals(const Point& p) { normals.push_back(p); }

private:
    std::vector<Point> vertices;
    std::vector<Point> textures;
    std::vector<Point> normals;
};
