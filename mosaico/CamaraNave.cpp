/*
 * Places a camera on a sphere around the craft and keeps it above the ground. Events and seguir()
 * only store flags, angles and the craft's position. ver() then applies the zoom, computes the
 * orbit and raises the angle if the ground is too close. posicion is derived afresh each frame, so
 * angulo1, angulo2 and distancia are what carry the view over.
 */
#include "CamaraNave.h"

#include <iostream>

#include "Alturas.h"
#include "Reloj.h"

namespace {
const float kZoomPorMs = 0.01f;
const float kHolgura = 12.0f;     // above the highest corner at the first orbit position
const int kPasosMaximos = 3999;   // 0.1 degree each
const float kAlzadoFinal = 30.0f; // when the steps run out
} // namespace

CamaraNave::CamaraNave(const Vector& p, const Vector& u, const Vector& nave, int cx, int cy, float d)
    : Camara(p, (nave - p) * d, u), centroX(cx), centroY(cy), posicionNave(nave), distancia(d)
{
    std::cout << "constructora CamaraNave\n";
}

void CamaraNave::seguir(const Vector& p)
{
    posicionNave = p;
    direccion = normalizado(p - posicion) * distancia;
}

void CamaraNave::orbitar()
{
    direccion = Vector(0, 0, -1);
    giroDosAngulos(direccion, angulo1, angulo2);
    direccion = direccion * distancia;
    up = Vector(0, 1, 0);
    giroDosAngulos(up, angulo1, angulo2);
    posicion = posicionNave - direccion;
}

Mirada CamaraNave::ver()
{
    const float ms = static_cast<float>(reloj::ahora() - ultimoTick);
    if (alejar && !acercar)
        distancia += ms * kZoomPorMs;
    if (acercar && !alejar)
        distancia -= ms * kZoomPorMs;
    reiniciarReloj();
    orbitar();
    const float objetivo = alturas::esquinaMayor(posicion.x, posicion.z) + kHolgura;
    int pasos = 0;
    // The target height stays that of the first orbit position, even as the camera moves over
    // other cells. Near 90 degrees the step changes sign and the angle hovers there, so the step
    // limit is what ends the loop when distancia is too short to reach the target.
    while (posicion.y < objetivo && pasos < kPasosMaximos) {
        angulo1 += angulo1 < 90.0f ? 0.1f : -0.1f;
        orbitar();
        ++pasos;
    }
    if (posicion.y < objetivo)
        posicion.y = objetivo + kAlzadoFinal;
    // Aims at the craft itself, because the lift above changes posicion without updating
    // direccion.
    return {posicion, posicionNave, up};
}

void CamaraNave::manejarEvento(const SDL_Event& e)
{
    if (e.type == SDL_KEYDOWN || e.type == SDL_KEYUP) {
        const bool pulsada = e.type == SDL_KEYDOWN;
        if (e.key.keysym.sym == SDLK_UP)
            alejar = pulsada;
        else if (e.key.keysym.sym == SDLK_DOWN)
            acercar = pulsada;
    } else if (e.type == SDL_MOUSEMOTION) {
        girarConRaton(e.motion.x, e.motion.y, centroX, centroY, -1.0f);
    }
}

void CamaraNave::soltarFlecha(SDLKey tecla)
{
    if (tecla == SDLK_UP)
        alejar = false;
    else if (tecla == SDLK_DOWN)
        acercar = false;
}

void CamaraNave::imprimir() const
{
    std::cout << "CamaraNave posNave:" << texto(posicionNave);
    Camara::imprimir();
}
