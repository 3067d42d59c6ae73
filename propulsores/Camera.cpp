/*
 * Keeps the followed eye, view point and up vector, plus two mode flags that decide which eye is
 * handed out. The setters and the rotation work on the followed state in every mode, so switching
 * the modes off returns to an up-to-date position.
 */
#include "Camera.h"

#include <cmath>

Camera::Camera() { reiniciar(); }

void Camera::reiniciar()
{
    posicion_ = vec(0, 0, 0);
    vista_ = vec(0, 0, -1);
    arriba_ = vec(0, 1, 0);
    lateral_ = vec(1, 0, 0);
    ojoGuardado_ = vec(0, 0, 0);
    ojoFijo_ = vistaGeneral_ = false;
}

Camera& Camera::Inst()
{
    static Camera instancia;
    return instancia;
}

CVector Camera::Getposicion() const
{
    if (ojoFijo_)
        return ojoGuardado_;
    if (vistaGeneral_)
        return vec(0, 65, 0);
    return posicion_;
}

void Camera::Posicionar(float ex, float ey, float ez, float vx, float vy, float vz, float ux, float uy, float uz)
{
    posicion_ = vec(ex, ey, ez);
    vista_ = vec(vx, vy, vz);
    arriba_ = vec(ux, uy, uz);
}

// The axis must have unit length, otherwise the matrix also scales. With axis (0, 1, 0), a quarter
// turn and a point at (1, 0, 0) from the centre, k = 0 and s = t = 1, which gives (0, 0, -1).
void Camera::RotateAroundPoint(const CVector& c, float angulo, float x, float y, float z)
{
    const CVector p = posicion_ - c;
    const float k = std::cos(angulo), s = std::sin(angulo), t = 1.0f - k;
    CVector r;
    r.x = (k + x * x * t) * p.x + (x * y * t - z * s) * p.y + (x * z * t + y * s) * p.z;
    r.y = (y * x * t + z * s) * p.x + (k + y * y * t) * p.y + (y * z * t - x * s) * p.z;
    r.z = (z * x * t - y * s) * p.x + (z * y * t + x * s) * p.y + (k + z * z * t) * p.z;
    posicion_ = c + r;
}

void Camera::alternarOjoFijo()
{
    ojoFijo_ = !ojoFijo_;
    // The eye is stored on both flips, but it is read only while fixed, so the copy made when
    // switching off has no effect.
    ojoGuardado_ = posicion_;
}

void Camera::mirada(CVector& ojo, CVector& objetivo, CVector& arriba) const
{
    if (vistaGeneral_) {
        ojo = vec(0, 65, 0);
        objetivo = vec(20, 3.5f, 20);
        arriba = vec(0, 1, 0);
        return;
    }
    ojo = ojoFijo_ ? ojoGuardado_ : posicion_;
    objetivo = vista_;
    arriba = arriba_;
}
