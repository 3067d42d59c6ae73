/*
 * Decides how a round goes: pasoSimulacion applies the held controls, moves the module, then the
 * missile, and leaves the distance checks to reglasEnemigo. pruebaContacto, which lands or breaks
 * the module, is a separate step that pasoSimulacion does not call. The rest paces the frames and
 * prepares texts and map positions for the overlay.
 */
#include "Reglas.h"

#include <cmath>
#include <cstdio>

#include "Enemigo.h"
#include "Modulo.h"
#include "Terreno.h"

bool fueraDeLimites(const Vector& pos) {
    return pos.x > 245.0f || pos.x < -109.0f || pos.z > 245.0f || pos.z < -109.0f;
}

bool debeRebotar(const Vector& pos, const Vector& vel) {
    return (pos.x > 245.0f && vel.x > 0.0f) || (pos.x < -109.0f && vel.x < 0.0f) ||
           (pos.z > 245.0f && vel.z > 0.0f) || (pos.z < -109.0f && vel.z < 0.0f);
}

bool veredictoAterrizaje(bool plano, bool derecho, const Vector& vel) {
    return plano && derecho && std::fabs(vel.x) < 0.01f && std::fabs(vel.z) < 0.01f && std::fabs(vel.y) < 0.02f;
}

bool pruebaContacto(Modulo& modulo, Terreno& terreno) {
    // The terrain's coordinates are shifted by 110 in x and z, so world (0, 0) is (110, 110)
    // there.
    const Vector P = modulo.getPos() + Vector(110, 0, 110);
    const Vector sondas[4] = {P + Vector(0.4f, 3.7f, 0.4f), P + Vector(0.4f, 3.7f, -0.4f),
                              P + Vector(-0.4f, 3.7f, -0.4f), P + Vector(-0.4f, 3.7f, 0.4f)};
    for (const Vector& s : sondas) {
        if (terreno.colision(s)) {
            if (veredictoAterrizaje(terreno.isPlano(), modulo.estaDerecho(), modulo.getVelocidad()))
                modulo.ALunizar();
            else
                modulo.romper();
            modulo.setColision(true);
            return true;
        }
    }
    modulo.setColision(false);
    return false;
}

void reglasEnemigo(Modulo& modulo, Enemigo& enemigo, DistanciaEnemigo& d) {
    const float anterior = d.distancia;
    d.distancia = (modulo.getPos() - enemigo.getPos()).modulo();
    // Positive while the gap closes: going from 10 to 12 gives -2, so the missile is relocated.
    d.delta = anterior - d.distancia;
    if (d.distancia < 3.0f)
        enemigo.apagarCohete();
    else if (d.delta < 0.0f)
        enemigo.reubicar();
    if (d.distancia <= 0.3f) {
        modulo.romper();
        enemigo.noDibujar();
    }
    enemigo.set_objetivo(modulo.getPos());
}

void pasoSimulacion(Modulo& modulo, Enemigo& enemigo, DistanciaEnemigo& d, const Controles& c) {
    // With opposite keys held, atras beats adelante and derecha beats izquierda.
    if (c.atras)
        modulo.atras();
    else if (c.adelante)
        modulo.adelante();
    if (c.cohete)
        modulo.activarCohete();
    else
        modulo.apagarCohete();
    if (c.derecha)
        modulo.derecha();
    else if (c.izquierda)
        modulo.izquierda();
    modulo.tick();
    // The missile stops once the module is broken or landed, but its distance rules still run.
    if (!modulo.isRoto() && !modulo.ALunizo())
        enemigo.tick();
    reglasEnemigo(modulo, enemigo, d);
}

std::int64_t Ritmo::esperaUs(std::int64_t inicioUs, std::int64_t ahoraUs) {
    // The kSinMarca test comes first, as subtracting INT64_MIN could overflow. With a mark of
    // 17000, a frame starting at 17300 is due to end at 33000, but one starting at 33000 opens a
    // new grid and gets 49000.
    const bool enLaRejilla = marca_ != kSinMarca && inicioUs - marca_ < kPeriodoUs;
    marca_ = (enLaRejilla ? marca_ : inicioUs) + kPeriodoUs;
    return ahoraUs < marca_ ? marca_ - ahoraUs : 0;
}

std::vector<std::string> lineasHUD(int comb, float vx, float vy, float vz, float alt) {
    char b[5][128];
    std::snprintf(b[0], sizeof b[0], "Combustible:  %d lts", comb);
    // Scaled for display, so the landing limits 0.01 and 0.02 read as 1.00 and 2.00.
    std::snprintf(b[1], sizeof b[1], "Velocidad x:    %2.2f m/s", vx * 100.0);
    std::snprintf(b[2], sizeof b[2], "Velocidad y:    %2.2f m/s", vy * 100.0);
    std::snprintf(b[3], sizeof b[3], "Velocidad z:    %2.2f m/s", vz * 100.0);
    std::snprintf(b[4], sizeof b[4], "Altura:            %2.2f m", alt * 10.0);
    return {b[0], b[1], b[2], b[3], b[4]};
}

void mapaPunto(float x, float z, float& px, float& py) {
    // The factor is 140 / 358: x = -110 falls on the map's left edge, 630, and x = 248 on its
    // right edge, 770.
    px = static_cast<float>((x + 110.0) * 0.391061453 + 630.0);
    py = static_cast<float>(-(z + 110.0) * 0.391061453 - 10.0);
}

std::vector<LineaTexto> textosFinal(bool victoria) {
    if (victoria)
        return {{"Bien macho, por fin !", 254.0f, -254.0f}};
    return {{"Perdiste...  Quorvint", 200.0f, -254.0f}, {"estaria muy decepcionado de ti...", 160.0f, -298.0f}};
}
