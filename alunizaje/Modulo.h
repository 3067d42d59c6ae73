// The landing module: tilted by quaternion turns, lifted by its rocket.
#pragma once

#include <functional>

#include "Objeto.h"

class Modulo : public Objeto {
public:
    Modulo(const char* modelo, float altitud);

    void adelante();
    void atras();
    void derecha();
    void izquierda();
    void activarCohete();
    void tick() override;

    void setColision(bool c);
    bool isColision() const { return colision; }
    void romper() { roto = true; }
    void ALunizar();
    bool ALunizo() const { return alunizo; }
    bool isRoto() const { return roto; }
    bool estaDerecho() const;
    void rebotar();
    void resetearModulo(float altura);
    void limpiarOrientacionX() { orientacion = Vector(0, 1, orientacion.z); }
    void limpiarOrientacionZ() { orientacion = Vector(orientacion.x, 1, 0); }

    // The flame's particles for this frame: the living ones are handed to
    // `dibujarViva`, the spent ones restart as explosion (broken) or
    // exhaust (rocket burning) particles.
    int renovarLlama(const std::function<void(const Particula&)>& dibujarViva) override;
    // Test access.
    void setOrientacion(const Vector& o) { orientacion = o; }
    void setVelocidad(const Vector& v) { velocidad = v; }
    void setPosicion(const Vector& p) { posicion = p; }
    void setCombustible(float c) { combustible = c; }

private:
    void inclinar(const Vector& eje, float angulo);

    bool roto = false;
    bool alunizo = false;
    bool colision = false;
};
