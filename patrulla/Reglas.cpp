/*
 * Turns the current round state, clicks and clock ticks into the next state, and touches no
 * drawing. The small rules take values and return new ones, while the clocks, the enemy and the
 * meteor keep their state in objects changed in place. Enemy and meteor steps work alike: a time
 * gate first, then the steering or fixed settings, then calcularPosiciones for the motion and
 * ground contact. Relojes also writes the enemy's time_ne, so its first cuadro call has to come
 * before the enemy's first step. A meteor moves only after aparecerMeteoro has set hay and both of
 * its clocks.
 */
#include "Reglas.h"

#include <cmath>

#include "Movimiento.h"

bool ganaste(float angleX, float angleZ, const posObjeto& pos) {
    return angleX > -5.0f && angleX < 5.0f && angleZ > -5.0f && angleZ < 5.0f && pos.posX > 21.0f &&
           pos.posX < 24.0f && pos.posZ > -21.5f && pos.posZ < -18.5f;
}

std::string textoVeredicto(float angleX, float angleZ, const posObjeto& pos) {
    return ganaste(angleX, angleZ, pos) ? "GANASTE" : "PERDISTE";
}

int pasoPuntos(int pts, bool pausa) {
    if (!pausa && pts > 0)
        return pts - 1;
    return pts;
}

std::string textoPuntos(int pts) { return "PUNTOS " + std::to_string(pts); }

// A remainder of 0.1 or less is dropped whole, so repeated float subtraction cannot leave the fuel
// slightly negative.
float quemarCombustible(float comb) { return comb > 0.1f ? comb - 0.1f : 0.0f; }

int anguloVista(float posH) {
    const int h = static_cast<int>(posH);
    // The remainder keeps the sign of h, hence the second addition: -400 gives -40, then 320.
    return ((h % 360) + 360) % 360;
}

// Picks which caller's angle each key pair drives, then adds the held keys independently, so
// opposite keys cancel. At heading 90 with dt 2, RIGHT takes 3 degrees off angleX and UP adds 3 to
// angleZ. No tilt limit is applied here.
void inclinar(const TeclasInclinacion& t, float posH, float dt, float& angleX, float& angleZ) {
    const float paso = dt * 1.5f;
    const int a = anguloVista(posH);
    // Per quarter: the angle RIGHT/LEFT turn and RIGHT's sign, the angle
    // UP/DOWN turn and UP's sign.
    float* lado;
    float* frente;
    float sLado, sFrente;
    // This quarter wraps through 0, so it needs an "or"; the later branches rely on it having
    // taken 0..45 and 316..359.
    if (a > 315 || a <= 45) {
        lado = &angleZ, sLado = 1, frente = &angleX, sFrente = 1;
    } else if (a <= 135) {
        lado = &angleX, sLado = -1, frente = &angleZ, sFrente = 1;
    } else if (a <= 225) {
        lado = &angleZ, sLado = -1, frente = &angleX, sFrente = -1;
    } else {
        lado = &angleX, sLado = 1, frente = &angleZ, sFrente = -1;
    }
    if (t.right)
        *lado += sLado * paso;
    if (t.left)
        *lado -= sLado * paso;
    if (t.up)
        *frente += sFrente * paso;
    if (t.down)
        *frente -= sFrente * paso;
}

float clicIzquierdoAc(float ac, bool menu) { return !menu && ac < 5.0f ? ac + 1.0f : ac; }
float clicDerechoAc(float ac) { return ac > -10.0f ? ac - 1.0f : ac; }
float subirDt(float dt) { return dt < 6.0f ? dt + 1.0f : dt; }
float bajarDt(float dt) { return dt > 1.0f ? dt - 1.0f : dt; }

float Relojes::cuadro(std::uint32_t now, float dt, Enemigo& e) {
    if (!empezado_) {
        empezado_ = true;
        start_ = now;
        e.time_ne = static_cast<float>(now);
    }
    // The unsigned difference stays right when the tick counter wraps. 16 ticks at dt 3 span 48.
    const float t = pausa_ ? 0.0f : static_cast<float>(now - start_) * dt;
    // Moved on even while paused, so the first frame after a pause spans only its own time.
    start_ = now;
    return t;
}

void Relojes::alternarPausa(std::uint32_t ahora, Enemigo& e) {
    pausa_ = !pausa_;
    if (!pausa_)
        e.time_ne = static_cast<float>(ahora);
}

AccionMenu accionMenu(int x, int y) {
    const int mX = x - 80, mY = y - 60;
    // Window pixel (140, 180) is panel point (60, 120), inside the MasRapido box.
    auto en = [&](int x0, int x1, int y0, int y1) { return mX > x0 && mX < x1 && mY > y0 && mY < y1; };
    if (en(50, 90, 110, 140))
        return AccionMenu::MasRapido;
    if (en(150, 190, 110, 140))
        return AccionMenu::MasLento;
    if (en(50, 100, 190, 240))
        return AccionMenu::Lineas;
    if (en(150, 200, 190, 240))
        return AccionMenu::Relleno;
    if (en(250, 300, 190, 240))
        return AccionMenu::TexturaSi;
    if (en(350, 400, 190, 240))
        return AccionMenu::TexturaNo;
    struct Caja {
        int x0;
        AccionMenu accion;
    };
    // Left edges are 50 apart but the boxes 30 wide, so a click in the 20-pixel gap, such as panel
    // x 85, selects nothing.
    const Caja fila[] = {{50, AccionMenu::LuzRoja}, {100, AccionMenu::LuzVerde}, {150, AccionMenu::LuzAzul},
                         {200, AccionMenu::LuzBlanca}, {250, AccionMenu::Luz7}, {300, AccionMenu::Luz9},
                         {350, AccionMenu::Luz3}, {400, AccionMenu::Luz1}};
    for (const Caja& c : fila)
        if (en(c.x0, c.x0 + 30, 290, 320))
            return c.accion;
    return AccionMenu::Ninguna;
}

int indiceGlifo(char c) {
    if (c == ' ')
        return 36;
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'Z')
        return c - 55;
    return -1;
}

// Lays the glyphs out from x 0 first, because centring needs the total width, then shifts them
// all. A large text 200 wide starts at x 220. sizeT must have an entry for each index up to 36.
std::vector<QuadGlifo> disponerTexto(const std::string& texto, const float* sizeT, bool grande) {
    const float alto = grande ? 40.0f : 20.0f;
    std::vector<QuadGlifo> quads;
    float ancho = 0.0f;
    for (char c : texto) {
        const int i = indiceGlifo(c);
        if (i < 0)
            continue;
        quads.push_back({i, ancho, 0.0f, ancho + sizeT[i] * alto, alto});
        ancho += sizeT[i] * alto;
    }
    const float x0 = grande ? (640.0f - ancho) / 2.0f : 10.0f;
    const float y0 = grande ? 220.0f : 10.0f;
    for (QuadGlifo& q : quads) {
        q.x0 += x0;
        q.x1 += x0;
        q.y0 += y0;
        q.y1 += y0;
    }
    return quads;
}

namespace {

const float kVelocidadTope = 20000.0f;  // scaled speed beyond which it is cut
const float kVelocidadCorte = 18000.0f; // to this
const float kVelocidadGiro = 12000.0f;  // at an edge, a faster run is slowed to 11500, 10500 or 9500

float velocidadGiro(const Azar& azar) { return (11500.0f - 1000.0f * (azar() % 3)) / kEscalaAceleracion; }

} // namespace

bool pasoEnemigo(Enemigo& e, std::uint32_t now, float dt, const Azar& azar, const std::vector<Vertex>& vertices,
                 const Posiciones& posiciones, Vertex& choque) {
    e.sube = false;
    // A refused call leaves time_ne alone, so short frames add up: calls 16 ms apart step on the
    // third, at 48 ms.
    if (static_cast<float>(now) - e.time_ne < 40.0f)
        return false;
    float ac = 13.5f;
    if (absoluto(e.vel_x * kEscalaAceleracion) > kVelocidadTope)
        e.vel_x = signo(e.vel_x) * kVelocidadCorte / kEscalaAceleracion;
    if (absoluto(e.vel_z * kEscalaAceleracion) > kVelocidadTope)
        e.vel_z = signo(e.vel_z) * kVelocidadCorte / kEscalaAceleracion;

    const float x = e.pos.posX;
    if (x > 30.0f) {
        if (e.angleXen < 20.0f) {
            // Only an outward run is slowed; a craft already heading back keeps its speed, and no
            // random number is drawn for it.
            if (e.vel_x * kEscalaAceleracion > kVelocidadGiro)
                e.vel_x = velocidadGiro(azar);
            if (x > 33.0f)
                e.sube = true;
            e.angleXen += 2.0f;
        }
    } else if (x < 10.0f) {
        if (e.angleXen > -20.0f) {
            if (e.vel_x * kEscalaAceleracion < -kVelocidadGiro)
                e.vel_x = -velocidadGiro(azar);
            if (x < 7.0f)
                e.sube = true;
            e.angleXen -= 2.0f;
        }
    } else {
        // Drawn before the tilt is tested, so the number is used up even if the tilt stays as it
        // is. The change runs from 1.6 degrees (draw 9) to 16 (draw 0).
        const float dAng = 16.0f / static_cast<float>(azar() % 10 + 1);
        if (absoluto(e.angleXen) < 20.0f)
            e.angleXen += e.vel_x > 0.0f ? -dAng : dAng;
    }

    const float z = e.pos.posZ;
    if (z > -10.0f) {
        if (e.angleZen > -20.0f) {
            if (e.vel_z * kEscalaAceleracion > kVelocidadGiro)
                e.vel_z = velocidadGiro(azar);
            if (z > -7.0f)
                e.sube = true;
            e.angleZen -= 2.0f;
        }
    } else if (z < -30.0f) {
        if (e.angleZen < 20.0f) {
            if (e.vel_z * kEscalaAceleracion < -kVelocidadGiro)
                e.vel_z = -velocidadGiro(azar);
            if (z < -33.0f)
                e.sube = true;
            e.angleZen += 2.0f;
        }
    } else {
        const float dAng = 11.0f / static_cast<float>(azar() % 10 + 1);
        if (absoluto(e.angleZen) < 20.0f)
            e.angleZen += e.vel_z > 0.0f ? -dAng : dAng;
    }

    const float t_ne = static_cast<float>(now) - e.time_ne;
    e.time_ne = static_cast<float>(now);
    // Low height switches the engine on whatever the bands chose; below 14 both tests hold, so the
    // stronger acceleration always comes with the engine on.
    if (e.pos.posY < 17.0f)
        e.sube = true;
    if (e.pos.posY < 14.0f)
        ac = 18.0f;
    // angleZen goes in as angleX and angleXen as angleZ, since each is named after the axis it
    // moves the craft along, not the one it turns about.
    calcularPosiciones(e.angleZen, e.angleXen, ac, (t_ne - 10.0f) * dt, e.sube ? 1.0f : 0.0f, 0.0f, vertices,
                       posiciones, true, e.first, e.vel_x, e.vel_up, e.vel_down, e.vel_z, e.pos, e.contacto, choque);
    return true;
}

bool aparecerMeteoro(Meteoro& m, std::uint32_t now, const Azar& azar) {
    if (now - m.startMet <= 29999)
        return false;
    m.hay = true;
    // Setting the step clock too makes the first step span from the spawn, not from the previous
    // meteor's last step.
    m.startMet = m.startMovMet = now;
    const int rx = azar() % 100;
    const int rz = azar() % 100;
    // The integer division gives whole units: rx 99 becomes 19, so x is 29.
    m.pos = {10.0f + static_cast<float>(rx / 5), 60.0f, -10.0f - static_cast<float>(rz / 5)};
    m.vel_x = m.vel_up = m.vel_z = 0.0f;
    m.vel_down = -0.05f;
    m.first = true;
    return true;
}

bool pasoMeteoro(Meteoro& m, std::uint32_t now, bool pausa, float dt, const std::vector<Vertex>& vertices,
                 const Posiciones& posiciones, Vertex& choque) {
    if (!m.hay || now - m.startMovMet <= 29)
        return false;
    const float t_met = pausa ? 0.0f : static_cast<float>(now - m.startMovMet) * dt;
    // Taken up before the zero test, so paused time is discarded and does not become one long step
    // afterwards.
    m.startMovMet = now;
    if (t_met == 0.0f)
        return false;
    // The tilt is fixed and only the reverse engine runs, adding to gravity; m.choco receives the
    // ground test's result.
    calcularPosiciones(20.0f, 10.0f, 25.0f, t_met, 0.0f, 1.0f, vertices, posiciones, false, m.first, m.vel_x,
                       m.vel_up, m.vel_down, m.vel_z, m.pos, m.choco, choque);
    if (!m.choco)
        return false;
    // Stops further steps until the next spawn, which is still timed from the last spawn and not
    // from this strike.
    m.hay = false;
    return true;
}
