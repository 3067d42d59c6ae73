// The camera that follows the craft; it can freeze its eye where it is
// (fixed eye) or look at the terrain from above (overview).
#pragma once

#include "CVector.h"

class Camera {
public:
    virtual ~Camera() = default;
    static Camera& Inst();

    // The eye in use: the stored eye when fixed, else (0, 65, 0) in the
    // overview, else the following position.
    CVector Getposicion() const;
    void Setposicion(const CVector& p) { posicion_ = p; }
    CVector Getvista() const { return vista_; }
    void Setvista(const CVector& v) { vista_ = v; }
    CVector Getupvector() const { return arriba_; }
    void Setupvector(const CVector& u) { arriba_ = u; }
    void Posicionar(float ex, float ey, float ez, float vx, float vy, float vz, float ux, float uy, float uz);
    // Turns the following position about the axis (x, y, z) through
    // `centro` by `angulo` radians; the view point and up vector stay.
    void RotateAroundPoint(const CVector& centro, float angulo, float x, float y, float z);

    // H: flips the fixed eye and stores the current position as that eye.
    void alternarOjoFijo();
    // F: flips the overview.
    void alternarVistaGeneral() { vistaGeneral_ = !vistaGeneral_; }
    bool ojoFijo() const { return ojoFijo_; }
    bool vistaGeneral() const { return vistaGeneral_; }
    // The position the camera follows with (whatever the modes say).
    CVector posicionSeguida() const { return posicion_; }

    // Eye, target and up that render looks with.
    void mirada(CVector& ojo, CVector& objetivo, CVector& arriba) const;
    void render() const;

    // Back to the start state (for tests).
    void reiniciar();

private:
    Camera();
    CVector posicion_, vista_, arriba_, lateral_;
    bool ojoFijo_ = false;
    bool vistaGeneral_ = false;
    CVector ojoGuardado_;
};
