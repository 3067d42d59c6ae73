/*
 * Turns plain numbers into game decisions and display values, keeping no state between calls. The
 * landing texts are built from the same verdict function that decides the outcome, so the message
 * and the result cannot disagree.
 */
#include "Reglas.h"

#include <limits>
#include <sstream>

// From 0.5 this goes straight to 2, not through 1.
float acelerarTiempo(float factor) { return factor < 1.1f ? 2.0f : factor + 1.0f; }
float enlentecerTiempo(float factor) { return factor < 1.1f ? 0.5f : factor - 1.0f; }

int entero(float v)
{
    if (!(v == v))
        return 0;
    // Casting a float outside the int range is undefined, so both ends are cut off first.
    // 2147483520 is the largest float below 2^31.
    if (v >= 2147483520.0f)
        return std::numeric_limits<int>::max();
    if (v <= -2147483648.0f)
        return std::numeric_limits<int>::min();
    return static_cast<int>(v);
}

float cuadrosPorSegundo(int cuadros, std::uint32_t ticks)
{
    // Avoids dividing by zero. For example, 100 frames in 2000 ms give 50.
    const std::uint32_t ms = ticks == 0 ? 1 : ticks;
    return static_cast<float>(cuadros) / static_cast<float>(ms) * 1000.0f;
}

Veredicto veredicto(const Vector& velocidad, const Vector& up)
{
    // Speed is tested first, so a landing both too fast and too tilted is reported as too fast.
    if (longitudCuadrada(velocidad) >= kVelocidadCuadradaMaxima)
        return Veredicto::MuyRapido;
    if (longitudCuadrada(Vector(up.x, 0.0f, up.z)) >= kInclinacionMaxima)
        return Veredicto::MuyInclinado;
    return Veredicto::Gane;
}

std::string textoVeredicto(const Vector& velocidad, const Vector& up)
{
    std::ostringstream s;
    switch (veredicto(velocidad, up)) {
    case Veredicto::Gane:
        s << "Gane\n";
        break;
    case Veredicto::MuyRapido:
        s << "Perdi\nMuy rapido, velocidad:" << longitudCuadrada(velocidad) << "\n";
        break;
    case Veredicto::MuyInclinado:
        s << "Perdi\nMuy inclinado, norma proy sobre el plano del up:"
          << longitudCuadrada(Vector(up.x, 0.0f, up.z)) << "\n";
        break;
    }
    return s.str();
}

int potenciaDeDos(int n)
{
    // Doubles until n is reached: 100 gives 128, and 128 stays 128. Stopping at 2^30 keeps the
    // shift from overflowing.
    int p = 1;
    while (p < n && p < (1 << 30))
        p <<= 1;
    return p;
}

const char* const kAyuda[kLineasAyuda] = {
    "I: mover luz a camara libre y swap modo(especular y difusa-especular-difusa-off)",
    "V: cambiar camara (nave-libre)",
    "Flechas: en modo nave dirigen la nave",
    "Flechas: en modo camara dirigen la camara",
    "Mouse mantener btn der: modo camara",
    "Mouse: en modo camara mueve la camara",
    "S: modo sombras (smooth-flat)",
    "A: acelerar tiempo",
    "Z: enlentecer tiempo",
    "Q-ESC: salir",
    "F: fog on/off",
    "R: volver a empezar",
    "H: ayuda",
    "T: texturas on/off",
    "L: luces on/off",
    "C: wireframe on/off",
    "P: pausa el juego",
};

PasoLuz pasoLuz0(int modo)
{
    // The mode wraps from 3 to 0. Mode 1 clears the diffuse part and leads to 2.
    PasoLuz p{{0, 0, 1, 0}, {1, 0, 0, 0}, (modo + 1) % 4};
    if (modo == 1 || modo == 3)
        p.difusa[2] = 0;
    if (modo == 2 || modo == 3)
        p.especular[0] = 0;
    return p;
}
