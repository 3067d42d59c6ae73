/*
 * Gives a particle its random start and moves it one step per tick until vida reaches 0; it then
 * stays still until reiniciar or caos starts it again.
 */
#include "Particula.h"

#include "Aleatorio.h"

namespace {
const double k = 0.0000305; // about 1/32768: r * k is in [0, 1)
}

Particula::Particula() : vida(5), pos(0.0f, -0.2f, 0.0f), velocidad(0.0f, 0.0f, 0.0f) {}

Particula::Particula(const Vector& pos_ini, const Vector& vel_ini) : vida(5), pos(pos_ini), velocidad(vel_ini) {}

void Particula::reiniciar() {
    pos = Vector(0.0f, -0.35f, 0.0f);
    // Drawn into locals one at a time, since C++ leaves the order of evaluating constructor
    // arguments open.
    int r1 = aleatorio();
    int r2 = aleatorio();
    int r3 = aleatorio();
    velocidad = Vector(static_cast<float>((0.5 - r3 * k) * 0.08), static_cast<float>(r2 * k * 0.1),
                       static_cast<float>((0.5 - r1 * k) * 0.08));
    // The cast truncates, giving 2 to 7 ticks: a draw of 20000 makes 0.61 * 6 + 2 = 5.66, so 5.
    vida = static_cast<int>(aleatorio() * k * 6 + 2);
    angulo = static_cast<float>(aleatorio() * k * 180);
}

void Particula::caos() {
    pos = Vector(0.0f, 0.0f, 0.0f);
    int r1 = aleatorio();
    int r2 = aleatorio();
    int r3 = aleatorio();
    velocidad = Vector(static_cast<float>((0.5 - r3 * k) * 0.1), static_cast<float>((0.5 - r2 * k) * 0.1),
                       static_cast<float>((0.5 - r1 * k) * 0.1));
    vida = static_cast<int>(aleatorio() * k * 6 + 6);
    angulo = static_cast<float>(aleatorio() * k * 180);
}

void Particula::tick() {
    if (vida <= 0)
        return;
    velocidad.y -= 0.01f;
    pos += velocidad;
    vida -= 1;
}
