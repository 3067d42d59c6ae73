// A moving thing of the game: its model, position, velocity, up axis,
// rocket, fuel and exhaust particles.
#pragma once

#include <functional>
#include <vector>

#include "Particula.h"
#include "Vector.h"
#include "mdl.h"

class Objeto {
public:
    Objeto(const char* modelo, float altitud);
    virtual ~Objeto();
    Objeto(const Objeto&) = delete;
    Objeto& operator=(const Objeto&) = delete;

    // What the object draws in its own frame after its model (the flame):
    // each object renews its particles in renovarLlama, handing the living
    // ones to the drawing routine, and tells how many it restarted.
    // dibujar_especial needs a GL context.
    int dibujar_especial();
    virtual int renovarLlama(const std::function<void(const Particula&)>& dibujarViva) {
        (void)dibujarViva;
        return 0;
    }
    virtual void tick() {}

    void resetObjeto(float altitud);
    void setTextura(unsigned int t) { textura = t; }
    void set_textura_fuego(unsigned int t);
    Vector getPos() const { return posicion; }
    Vector getVelocidad() const { return velocidad; }
    float getCombustible() const { return combustible; }
    void setVelocidadSimulacion(float v) { velocidadSimulacion = v; }
    float getVelocidadSimulacion() const { return velocidadSimulacion; }
    void apagarCohete() { cohete_prendido = false; }
    bool isCohetePrendido() const { return cohete_prendido; }
    const Vector& getOrientacion() const { return orientacion; }
    const MDLmodel* getModelo() const { return objeto; }
    const std::vector<Particula>& getFuego() const { return fuego; }

    // Draws the model turned to its orientation, then its flame (needs a GL
    // context). The round draws the two apart: every solid thing first, the
    // see-through flames last.
    int dibujar();
    void dibujarModelo();
    // Both return how many particles restarted (the flame changes on its
    // own while any do).
    int dibujarLlama();

    // The rotation that turns the model's +y onto orientacion: the axis and
    // the angle in degrees (0 for a zero orientation).
    static void giroHacia(const Vector& o, Vector& eje, float& grados);

protected:
    void colocar() const; // moves and turns the GL frame to the object's
    void dibujarGrupos() const;

    const int MAX_PARTICULAS = 80;
    MDLmodel* objeto;
    bool cohete_prendido;
    unsigned int textura = 0;
    Vector velocidad;
    Vector orientacion;
    Vector posicion;
    Vector f_reactiva;
    std::vector<Particula> fuego;
    float gravedad;
    float empuje_cohete;
    float combustible;
    float velocidadSimulacion;
};
