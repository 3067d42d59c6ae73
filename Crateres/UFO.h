// Every moving thing of a round: the ships, the meteors and the explosion
// fragments. Holds the motion and performs the fixed physics step under
// lunar gravity.
#pragma once

#include <memory>

#include "Model.h"
#include "Point.h"

class UFO {
public:
    UFO() = default;
    UFO(const UFO&) = delete;
    UFO& operator=(const UFO&) = delete;
    virtual ~UFO() = default;

    // Drawing, in the view the camera has set (the program's drawing code).
    virtual void show(bool textured) { (void)textured; }
    virtual void handle_inputs() {}
    virtual float getAceleracionPropulsor() { return 6; }
    virtual float proporcionMaxima() { return 1; }
    virtual float proporcion() { return 1; }
    virtual bool isFromPlayer() { return false; }

    // The moon's gravity, units/s².
    static const Point gravedadLunar;

    void setModel(Model* m) { model = m; }
    Model* getModel() const { return model; }
    // A model of the body's own (meteors, fragments); the body keeps it.
    void setOwnModel(std::unique_ptr<Model> m);

    void encenderMotores() { motores = 1; }
    void apagarMotores() { motores = 0; }
    int getMotores() const { return motores; }
    int getCombustible() const { return combustible; }
    void setCombustible(int c) { combustible = c; }

    // One physics step of `ms` milliseconds.
    void actualizarEstado(float ms);

    Point* getVelocidad() { return &velocidad; }
    Point* getAceleracion() { return &aceleracion; }
    Point* getPosicion() { return &posicion; }
    Point* getVertical() { return &vertical; }
    Point* getNormal() { return &normal; }
    void setVelocidad(const Point* p) { velocidad = *p; }
    void setAceleracion(const Point* p) { aceleracion = *p; }
    void setPosicion(const Point* p) { posicion = *p; }
    void setVertical(const Point* p) { vertical = *p; }

    // A hit between bodies: the velocity reverses and keeps 65 %.
    void choque();
    // Touching the ground: the ground holds the body up with the opposite of
    // gravity, and the next steps bounce it.
    void choqueLuna();
    // Off the ground again.
    void resetNormal();

protected:
    Model* model = nullptr;
    std::unique_ptr<Model> modeloPropio;
    int motores = 0;
    Point velocidad;
    Point aceleracion;
    Point posicion;
    Point vertical{0, 1, 0};
    Point normal;
    bool fromPlayer = false;
    int combustible = 0;
};
