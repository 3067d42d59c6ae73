#include "Objeto.h"

#include <cmath>
#include <cstdio>

Objeto::Objeto(const char* modelo, float altitud) : objeto(nullptr) {
    std::printf("objeto instanciado: %s\n", modelo);
    velocidadSimulacion = 1.0f;
    objeto = mdlReadOBJ(modelo);
    // Drawn with flat shading: without facet normals every face would take
    // whatever normal the last drawing left, and the light's colour would
    // not show on the model.
    if (objeto && !objeto->facetnorms && objeto->numtriangles > 0)
        mdlFacetNormals(objeto);
    velocidad = Vector(0, 0, 0);
    posicion = Vector(0, altitud, 0);
    orientacion = Vector(0, 1, 0);
    f_reactiva = Vector(0, 0, 0);
    gravedad = -0.0002f;
    empuje_cohete = 0.001f;
    cohete_prendido = false;
    combustible = 1000.0f;
    std::printf("Objeto() %d\n", MAX_PARTICULAS);
    fuego.assign(static_cast<size_t>(MAX_PARTICULAS), Particula());
}

Objeto::~Objeto() { mdlDelete(objeto); }

void Objeto::resetObjeto(float altitud) {
    velocidad = Vector(0, 0, 0);
    posicion = Vector(0, altitud, 0);
    orientacion = Vector(0, 1, 0);
    f_reactiva = Vector(0, 0, 0);
    gravedad = -0.0002f;
    empuje_cohete = 0.001f;
    cohete_prendido = false;
    combustible = 1000.0f;
}

void Objeto::set_textura_fuego(unsigned int t) {
    for (Particula& p : fuego)
        p.set_textura(t);
}

void Objeto::giroHacia(const Vector& o, Vector& eje, float& grados) {
    eje = Vector(-o.z, 0.0f, o.x);
    float m = o.modulo();
    if (m == 0.0f) {
        grados = 0.0f;
        return;
    }
    double c = o.y / m;
    if (c > 1.0)
        c = 1.0; // rounding can step just outside acos's domain
    if (c < -1.0)
        c = -1.0;
    grados = static_cast<float>(-std::acos(c) * 57.29578);
}
