// The landing craft: a body moved by gravity and seven thrusters, each of
// which burns fuel and blows an exhaust of particles.
#pragma once

#include <memory>

#include "CVector.h"
#include "EmisorDeParticulas.h"

struct aiScene;
struct aiNode;

struct Propulsor {
    bool on = false;
    float fuerza = 0.0f;
    float consumo = 0.0f; // fuel per second while on
    CVector posicion{0, 0, 0};  // in the craft's frame
    CVector direccion{0, 0, 0}; // in the craft's frame; the exhaust leaves against it
    std::unique_ptr<EmisorDeParticulas> emisor;
};

class Nave {
public:
    // The thrusters in the order the craft keeps them.
    enum Indice { DERECHO, IZQUIERDO, FRONTAL, TRASERO, PRINCIPAL, HORARIO, ANTIHORARIO, NUM_PROPULSORES };

    Nave(int salud, float combustible, float masa, const CVector& posicion, const CVector& direccion,
         const CVector& gravedad, const CVector& velocidad, float anguloY, float velAnguloY);
    virtual ~Nave() = default;

    // One step of dt seconds: fuel, thrust, yaw, then position and speed.
    virtual void process(float dt);
    // Moves the exhaust emitters with the craft and steps them.
    virtual void processThrusts(float dt);

    // Positions of the left, right, front, back, main, clockwise and
    // anticlockwise thrusters, then their directions in the same order.
    void initThrusts(const CVector& pIzq, const CVector& pDer, const CVector& pFrente, const CVector& pAtras,
                     const CVector& pPrincipal, const CVector& pHorario, const CVector& pAntihorario,
                     const CVector& dIzq, const CVector& dDer, const CVector& dFrente, const CVector& dAtras,
                     const CVector& dPrincipal, const CVector& dHorario, const CVector& dAntihorario,
                     int textura, int particulas, float fuerzaPrincipal, float fuerzaLateral, float fuerzaGiro);
    void modifyThrusts(float fuerzaPrincipal, float fuerzaLateral, float fuerzaGiro);

    void setLeftThrust(bool on) { encender(IZQUIERDO, on); }
    void setRightThrust(bool on) { encender(DERECHO, on); }
    void setFrontThrust(bool on) { encender(FRONTAL, on); }
    void setBackThrust(bool on) { encender(TRASERO, on); }
    void setMainThrust(bool on) { encender(PRINCIPAL, on); }
    void setClockwiseThrust(bool on) { encender(HORARIO, on); }
    void setAClockwiseThrust(bool on) { encender(ANTIHORARIO, on); }

    CVector getPosition() const { return posicion_; }
    void setPosition(const CVector& p) { posicion_ = p; }
    CVector getSpeed() const { return velocidad_; }
    void setSpeed(const CVector& v) { velocidad_ = v; }
    float getFuel() const { return combustible_; }
    void setFuel(float f) { combustible_ = f; }
    int getHealth() const { return salud_; }
    void setHealth(int s) { salud_ = s; }
    float getAngleY() const { return anguloY_; }
    void setAngleY(float a) { anguloY_ = a; }
    float getYawRate() const { return velAnguloY_; }
    void setYawRate(float r) { velAnguloY_ = r; }
    float getMass() const { return masa_; }
    const Propulsor& propulsor(Indice i) const { return propulsores_[i]; }

    // Drawing (the program's side): the model tree, the exhaust and the
    // craft texture (identifier 100).
    void render(const aiScene* escena, const aiNode* nodo) const;
    // The exhaust of the seven thrusters; `detallado` draws each particle
    // on its own (the full-detail drawing of EmisorDeParticulas).
    void renderThrusts(bool detallado = false) const;
    static void loadTexture();
    static void reloadTextures();

protected:
    void encender(Indice i, bool on);

    CVector posicion_;
    CVector direccion_;
    float anguloY_;     // degrees about +y, kept inside (-360, 360)
    CVector velocidad_; // units per second
    float velAnguloY_;  // degrees per second
    float masa_;
    CVector gravedad_;  // units per second squared
    float combustible_;
    int salud_;
    Propulsor propulsores_[NUM_PROPULSORES];
};

// Fuel per second of the main thruster: main force / side force, so that
// it burns as the lateral ones do per unit of force. Without a side force
// there is no such measure, and the main thruster keeps the rate it had.
float consumoPrincipal(float fuerzaPrincipal, float fuerzaLateral, float consumoAnterior);
