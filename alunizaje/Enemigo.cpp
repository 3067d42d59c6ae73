/*
 * Steers the missile and decides when it jumps elsewhere. Each tick aims it afresh from its
 * position to the target, so set_objetivo takes effect on the next tick, while reubicar counts
 * down separately from reu. Once nodibujar is set, the missile stays still until resetearEnemigo.
 */
#include "Enemigo.h"

#include "Aleatorio.h"

Enemigo::Enemigo(const char* modelo, float altura) : Objeto(modelo, altura) {
    objetivo = Vector(0, 0, 0);
    posicion = Vector(-100, -4, 200);
    empuje_cohete = 0.0002f;
    cohete_prendido = true;
    reu = 800;
    nodibujar = false;
}

void Enemigo::resetearEnemigo(float altura) {
    resetObjeto(altura);
    posicion = Vector(100, -4, 200);
    empuje_cohete = 0.0002f;
    cohete_prendido = true;
    reu = 800;
    nodibujar = false;
}

void Enemigo::tick() {
    if (nodibujar)
        return;
    if (cohete_prendido) {
        Vector rumbo = objetivo - posicion;
        if (rumbo.modulo() > 0.0f) {
            rumbo.normalizar();
            orientacion = rumbo;
            velocidad = orientacion * static_cast<float>(velocidadSimulacion * 0.5);
        } else {
            velocidad = Vector(0, 0, 0); // on the target: no way to go
        }
    }
    for (Particula& p : fuego)
        p.tick();
    posicion += velocidad;
}

// Each call takes one off reu; the call that finds it at 0 moves the missile, so from 800 that is
// the 801st call.
void Enemigo::reubicar() {
    if (reu != 0 || nodibujar) {
        reu -= 1;
        return;
    }
    int r1 = aleatorio();
    int r2 = aleatorio();
    // The factor brings 0 ... 32767 to just under 1, so x and z fall between 0 and about 299.8.
    posicion = Vector(static_cast<float>(r2 * 0.0000305 * 300), -4.0f, static_cast<float>(r1 * 0.0000305 * 300));
    velocidad = Vector(0, 0, 0);
    cohete_prendido = true;
    reu = 800;
}

// A restarted particle is not passed to dibujarViva in the same call; it is first drawn on the
// next one.
int Enemigo::renovarLlama(const std::function<void(const Particula&)>& dibujarViva) {
    int renovadas = 0;
    for (Particula& p : fuego) {
        if (p.vida_restante() > 0) {
            if (dibujarViva)
                dibujarViva(p);
        } else if (cohete_prendido) {
            p.reiniciar();
            ++renovadas;
        }
    }
    return renovadas;
}
