/*
 * Moves an object over the terrain by one time step and tests its sample points against the
 * ground. calcularPosiciones turns engine thrust into speeds, tests contact at the old position,
 * then moves the object, holds it inside the borders and settles it on the ground. The samples are
 * in model space, so each test carries them into the world with matrizModelo. Speeds and the
 * `first` flag live with the caller and must be kept from one step to the next.
 */
#include "Movimiento.h"

#include <cmath>
#include <limits>

namespace {

const float kGradosARadianes = 3.14159265358979f / 180.0f;

// Column-major product a * b.
Matriz multiplicar(const Matriz& a, const Matriz& b) {
    Matriz r{};
    for (int col = 0; col < 4; ++col)
        for (int fila = 0; fila < 4; ++fila) {
            float s = 0.0f;
            for (int k = 0; k < 4; ++k)
                s += a[k * 4 + fila] * b[col * 4 + k];
            r[col * 4 + fila] = s;
        }
    return r;
}

// The rotation glRotatef(grados, x, y, z) makes (axis normalised).
Matriz rotacion(float grados, float x, float y, float z) {
    // The axis must not be zero, since its length is a divisor.
    const float len = std::sqrt(x * x + y * y + z * z);
    x /= len;
    y /= len;
    z /= len;
    const float c = std::cos(grados * kGradosARadianes), s = std::sin(grados * kGradosARadianes);
    const float d = 1.0f - c;
    return {x * x * d + c,     y * x * d + z * s, x * z * d - y * s, 0,
            x * y * d - z * s, y * y * d + c,     y * z * d + x * s, 0,
            x * z * d + y * s, y * z * d - x * s, z * z * d + c,     0,
            0,                 0,                 0,                 1};
}

Matriz traslacion(float x, float y, float z) { return {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, x, y, z, 1}; }

Matriz escala(float s) { return {s, 0, 0, 0, 0, s, 0, 0, 0, 0, s, 0, 0, 0, 0, 1}; }

} // namespace

float absoluto(float v) { return v < 0.0f ? -v : v; }

float signo(float v) { return v < 0.0f ? -1.0f : 1.0f; }

// Vertices are columns, so the last factor acts first: a craft's vertex is turned by 180 degrees,
// scaled, rotated about z, then about x, and moved last. Swapping factors would, for example,
// scale the position too.
Matriz matrizModelo(float posX, float posY, float posZ, float angleX, float angleZ, bool aNave) {
    Matriz m = traslacion(posX, posY, posZ);
    m = multiplicar(m, rotacion(angleX, 1, 0, 0));
    m = multiplicar(m, rotacion(angleZ, 0, 0, 1));
    if (aNave) {
        m = multiplicar(m, escala(0.01f));
        // A half turn about the (0, 1, 1) axis maps (x, y, z) to (-x, z, y), so the model's z
        // becomes its height.
        m = multiplicar(m, rotacion(180, 0, 1, 1));
    } else {
        m = multiplicar(m, escala(0.1f));
    }
    return m;
}

Vertex transformar(const Matriz& m, const Vertex& v) {
    Vertex p;
    p.x = m[0] * v.x + m[4] * v.y + m[8] * v.z + m[12];
    p.y = m[1] * v.x + m[5] * v.y + m[9] * v.z + m[13];
    p.z = m[2] * v.x + m[6] * v.y + m[10] * v.z + m[14];
    return p;
}

float giveMeMinHigh(const Vertex& v, const Matriz& matriz, const Posiciones& posiciones, float& posMin,
                    bool aNave, Vertex& v_choque) {
    const Vertex p = transformar(matriz, v);
    const float h = posiciones.alturaEn(p.x, p.z);
    posMin = h;
    const float altura = p.y - h;
    if (altura < 0.0f && !aNave) {
        v_choque.x = p.x;
        v_choque.z = p.z;
    }
    return altura;
}

bool applyTransformations(const std::vector<Vertex>& vertices, float posX, float posY, float posZ, float angleZ,
                          float angleX, const Posiciones& posiciones, float& posMin, bool aNave, Vertex& choque) {
    // Without samples nothing can touch; the ground under the origin
    // still bounds the fall.
    posMin = posiciones.alturaEn(posX, posZ);
    const Matriz m = matrizModelo(posX, posY, posZ, angleX, angleZ, aNave);
    bool debajo = false;
    for (const Vertex& v : vertices) {
        // posMin is overwritten by each sample. A craft stops at its first contact, so it keeps
        // the ground height under that sample; any other object goes through the whole list,
        // ending with the last sample's ground and with `choque` at the last sample found below.
        if (giveMeMinHigh(v, m, posiciones, posMin, aNave, choque) < 0.0f) {
            debajo = true;
            if (aNave)
                break;
        }
    }
    return debajo;
}

float huecoMinimo(const std::vector<Vertex>& vertices, const posObjeto& pos, float angleX, float angleZ,
                  const Posiciones& posiciones, bool aNave) {
    const Matriz m = matrizModelo(pos.posX, pos.posY, pos.posZ, angleX, angleZ, aNave);
    // Without samples the result stays at this huge value, so callers check for an empty list
    // first.
    float hueco = std::numeric_limits<float>::max();
    for (const Vertex& v : vertices) {
        const Vertex p = transformar(m, v);
        hueco = std::fmin(hueco, p.y - posiciones.alturaEn(p.x, p.z));
    }
    return hueco;
}

void calcularPosiciones(float angleX, float angleZ, float acObjeto, float t, float up_ac, float down_ac,
                        const std::vector<Vertex>& vertices, const Posiciones& posiciones, bool esNave, bool& first,
                        float& vel_x, float& vel_up, float& vel_down, float& vel_z, posObjeto& posObj, bool& alt0,
                        Vertex& v_choque) {
    const float cZ = std::cos(angleZ * kGradosARadianes), sZ = std::sin(angleZ * kGradosARadianes);
    const float cX = std::cos(angleX * kGradosARadianes), sX = std::sin(angleX * kGradosARadianes);

    float ac_x = 0.0f, ac_up = 0.0f, ac_down = 0.0f, ac_z = 0.0f;
    if (up_ac != 0.0f) {
        // The thrust is the object's own up axis after the rotations of matrizModelo. With
        // acObjeto 10, angleZ 30 and angleX 0, ac_x is -5, ac_up about 8.66 and ac_z 0.
        const float a = acObjeto * cZ;
        ac_x = -acObjeto * sZ;
        ac_up = a * cX;
        ac_z = a * sX;
    }
    if (down_ac != 0.0f) { // the reverse engine overrides the horizontal parts
        const float a = acObjeto * cZ;
        ac_x = acObjeto * sZ;
        ac_down = a * cX;
        ac_z = -a * sX;
    }
    vel_x += ac_x * t / kEscalaAceleracion;
    vel_z += ac_z * t / kEscalaAceleracion;

    float posMin = 0.0f;
    alt0 = applyTransformations(vertices, posObj.posX, posObj.posY, posObj.posZ, angleZ, angleX, posiciones, posMin,
                                esNave, v_choque);
    if (alt0) {
        vel_x = 0.0f;
        vel_z = 0.0f;
        // The first step in contact stops all motion, and its thrust is dropped. Later contact
        // steps let upward thrust build up so the object can lift off; gravity is not added while
        // it touches.
        if (first) {
            vel_up = 0.0f;
            vel_down = 0.0f;
            first = false;
        } else if (ac_up > 0.0f) {
            vel_up += ac_up * t / kEscalaAceleracion;
        }
    } else {
        vel_down -= (ac_down + kGravedad) * t / kEscalaAceleracion;
        vel_up += ac_up * t / kEscalaAceleracion;
        first = true;
    }

    const float yAntes = posObj.posY;
    const float y = yAntes + (vel_up + vel_down) * t;
    // Written as a negated comparison so that a y that is not a number also counts as below the
    // ground.
    const bool bajoSuelo = !(y > posMin);
    posObj.posY = bajoSuelo ? posMin + t / 30.0f : y;

    const float x = posObj.posX + vel_x * t;
    if (x >= kBordeMin && x <= kBordeMax) {
        posObj.posX = x;
    } else {
        posObj.posX = x < kBordeMin ? kBordeMin : kBordeMax;
        vel_x = 0.0f;
    }
    const float z = posObj.posZ + vel_z * t;
    // The field lies on negative z, so the limits of x are negated and change places.
    if (z >= -kBordeMax && z <= -kBordeMin) {
        posObj.posZ = z;
    } else {
        posObj.posZ = z < -kBordeMax ? -kBordeMax : -kBordeMin;
        vel_z = 0.0f;
    }

    // How deep a step takes the samples depends on the frame's length: put
    // back t / 30 above the ground, an object whose samples are less deep
    // than that floats over it on every long frame and never touches down;
    // a long fall step buries it to its origin. A step down (or put back)
    // rests the lowest sample just under the ground instead, so the next
    // ground test sees the contact with the object standing on it.
    if ((bajoSuelo || posObj.posY < yAntes) && !vertices.empty()) {
        const float hueco = huecoMinimo(vertices, posObj, angleX, angleZ, posiciones, esNave);
        // Moving straight down or up leaves the ground under each sample the same, so the new gap
        // is exactly -kHundimiento. A gap of 0.3 lowers the object by 0.3 + kHundimiento; one of
        // -0.5 raises it by 0.5 - kHundimiento. An object still falling through the air, with a
        // positive gap and not put back, is left alone.
        if ((bajoSuelo && hueco >= 0.0f) || hueco < -kHundimiento)
            posObj.posY -= hueco + kHundimiento;
    }
}
