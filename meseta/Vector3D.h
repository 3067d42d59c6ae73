// The game's own vector (craft axis, positions, the saucer's motion).
#pragma once

class Vector3D {
public:
    Vector3D() = default;
    Vector3D(float x, float y, float z) : x(x), y(y), z(z) {}

    void sumar(const Vector3D& v);
    void restar(const Vector3D& v);
    void multiplicar(float s);
    // Divides by s; a divisor of 0 leaves the vector as it is.
    void dividir(float s);
    void negar();
    // *out = this x v (right-handed).
    void productoVectorial(const Vector3D& v, Vector3D* out) const;
    float productoEscalar(const Vector3D& v) const;
    // The angle to v in radians; 0 when either vector has no length.
    float angulo(const Vector3D& v) const;
    float getModulo() const;
    float getModuloCuadrado() const;
    // Scales to length 1; a zero vector stays zero.
    void normalizar();
    // The mirror of this about the direction v: normalised v times
    // 2 (this . v), minus this.
    Vector3D simetrico(const Vector3D& v) const;

    float getX() const { return x; }
    float getY() const { return y; }
    float getZ() const { return z; }
    void setX(float v) { x = v; }
    void setY(float v) { y = v; }
    void setZ(float v) { z = v; }
    void setXYZ(float nx, float ny, float nz) { x = nx; y = ny; z = nz; }

private:
    float x = 0.0f, y = 0.0f, z = 0.0f;
};
