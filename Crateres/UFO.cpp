/*
 * Moves a body by one step from thrust, ground support and gravity. Contact is kept in normal:
 * choqueLuna() sets it, and every step bounces the body until resetNormal() clears it.
 */
#include "UFO.h"

const Point UFO::gravedadLunar(0, -1.7f, 0);

void UFO::setOwnModel(std::unique_ptr<Model> m)
{
    // The body's previous own model is destroyed here, so model is pointed at the new one at once.
    modeloPropio = std::move(m);
    model = modeloPropio.get();
}

void UFO::actualizarEstado(float ms)
{
    float dt = ms / 1000.0f;
    Point::reset(&aceleracion);
    bool conCombustible = isFromPlayer() && combustible > 0;
    // Only the player's ship needs fuel to get thrust.
    if (motores == 1 && (conCombustible || !isFromPlayer())) {
        Point empuje = vertical;
        Point::producto(&empuje, getAceleracionPropulsor());
        Point::sumar(&aceleracion, &empuje);
    }
    if (motores == 1 && conCombustible)
        combustible -= 1; // one unit per step
    Point::sumar(&aceleracion, &normal);
    Point::sumar(&aceleracion, &gravedadLunar);
    Point::producto(&aceleracion, dt); // now the velocity change of this step
    Point::sumar(&velocidad, &aceleracion);
    if (Point::norma(&normal) > 0) {
        // On the ground: bounce back with 70 % of the speed.
        Point::producto(&velocidad, 0.7f);
        // The whole velocity is reversed, sideways motion included: (1, -2, 0) becomes (-0.7, 1.4,
        // 0).
        Point::opuesto(&velocidad);
    }
    Point avance = velocidad;
    Point::producto(&avance, dt);
    Point termino = aceleracion;
    Point::producto(&termino, dt);
    Point::sumar(&posicion, &avance);
    Point::sumar(&posicion, &termino);
}

void UFO::choque() { Point::producto(&velocidad, -0.65f); }

void UFO::choqueLuna()
{
    normal = gravedadLunar;
    Point::opuesto(&normal);
}

void UFO::resetNormal() { Point::reset(&normal); }
