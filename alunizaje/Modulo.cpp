/*
 * Flies the module: controls change its orientation and rocket, and tick turns gravity, ground
 * reaction and thrust into speed and then position. The flags roto and alunizo block tilting and
 * ignition until resetearModulo clears them. setColision supplies the reaction force that lets
 * tick recognise rest.
 */
#include "Modulo.h"

#include "Cuaternion.h"

#include <cmath>

Modulo::Modulo(const char* modelo, float altitud) : Objeto(modelo, altitud) {}

void Modulo::inclinar(const Vector& eje, float angulo) {
    if (roto || alunizo)
        return;
    Cuaternion q;
    q.FromAxis(eje, angulo);
    // Turns about the world's axis, not the module's own, so each control tilts the same way
    // whatever the current attitude.
    orientacion = q * orientacion;
}

void Modulo::adelante() { inclinar(Vector(1, 0, 0), -0.1f * velocidadSimulacion); }
void Modulo::atras() { inclinar(Vector(1, 0, 0), 0.1f * velocidadSimulacion); }
void Modulo::derecha() { inclinar(Vector(0, 0, 1), -0.1f * velocidadSimulacion); }
void Modulo::izquierda() { inclinar(Vector(0, 0, 1), 0.1f * velocidadSimulacion); }

void Modulo::activarCohete() {
    if (combustible <= 0.0f || roto || alunizo)
        return;
    // Restarts the flame only when the rocket goes from off to on; holding the control down does
    // not disturb live particles.
    if (!cohete_prendido)
        for (Particula& p : fuego)
            p.reiniciar();
    cohete_prendido = true;
}

void Modulo::tick() {
    float f_total = static_cast<float>((double(gravedad) + f_reactiva.y) * velocidadSimulacion);
    velocidad.y = static_cast<float>(double(velocidad.y) + f_total);
    // The sum is exactly zero after setColision(true), whose reaction is -gravedad. Thrust is
    // added after this, so a resting module can still take off.
    if (f_total == 0.0f)
        velocidad = Vector(0, 0, 0); // resting on the ground
    if (cohete_prendido && !roto) {
        velocidad += orientacion * static_cast<float>(double(empuje_cohete) * velocidadSimulacion);
        if (combustible > 0.0f)
            combustible -= 1.0f;
        else
            cohete_prendido = false;
    }
    for (Particula& p : fuego)
        p.tick();
    posicion += velocidad;
}

void Modulo::setColision(bool c) {
    colision = c;
    if (c) {
        velocidad = Vector(0, 0, 0);
        f_reactiva = Vector(0, -gravedad, 0);
    } else {
        f_reactiva = Vector(0, 0, 0);
    }
}

void Modulo::ALunizar() {
    alunizo = true;
    cohete_prendido = false; // a landed module stays down
}

bool Modulo::estaDerecho() const {
    Vector d = orientacion - Vector(0, 1, 0);
    double dx = d.x, dy = d.y, dz = d.z;
    // For a unit orientation, 0.2 allows a tilt of about 11.5 degrees: 0.2 radians gives 0.1997
    // and passes, 0.3 gives 0.2989 and fails.
    return std::sqrt(dx * dx + dy * dy + dz * dz) <= 0.2;
}

void Modulo::rebotar() {
    velocidad.x = -velocidad.x;
    velocidad.z = -velocidad.z;
}

void Modulo::resetearModulo(float altura) {
    resetObjeto(altura);
    alunizo = false;
    roto = false;
    cohete_prendido = false;
    colision = false;
}

// Being broken takes priority over the rocket. With neither, spent particles stay spent and the
// flame dies out.
int Modulo::renovarLlama(const std::function<void(const Particula&)>& dibujarViva) {
    int renovadas = 0;
    for (Particula& p : fuego) {
        if (p.vida_restante() > 0) {
            if (dibujarViva)
                dibujarViva(p);
        } else if (roto) {
            p.caos();
            ++renovadas;
        } else if (cohete_prendido) {
            p.reiniciar();
            ++renovadas;
        }
    }
    return renovadas;
}
