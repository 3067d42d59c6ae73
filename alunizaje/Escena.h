// The round's 3D scene: light and render state, the camera, the star sky,
// the ground, the module and the missile with their flames. Owns the GL
// buffers it draws the sky and the ground from; needs a GL context from
// construction to destruction.
#pragma once

#include <memory>

#include "Ajustes.h"
#include "Cielo.h"
#include "MallaGL.h"
#include "Tapa.h"
#include "Vector.h"

class Terreno;
class Modulo;
class Enemigo;

class Escena {
public:
    // The ground is drawn 4 units below the terrain's own heights.
    static constexpr float kDesnivelSuelo = -4.0f;

    Escena(const Terreno& terreno, Modulo& modulo, Enemigo& enemigo, unsigned int texEstrellas,
           unsigned int texMetal);

    struct Camara {
        bool aerea = false;       // overhead: 5 above the module, looking down
        Vector direccion{0, 0, 1}; // otherwise the eye is 5 along this from the module
    };

    // How the scene is drawn. `Rapido`, the round's way: the solid things
    // first (models, then the ground nearest first, then the sky) without
    // blending, from GL buffers and only the blocks in view, so each pixel
    // is textured about once; then the flames. `Sencillo`: everything in
    // immediate mode in the order sky, ground, module, missile, blending
    // on, as a check of the fast way. Both give the same picture: the
    // solid surfaces are opaque (alpha 1, where blending changes nothing)
    // and the depth test settles what hides what whatever the order; only
    // pixels where two surfaces meet at exactly equal depth can differ.
    enum class Camino { Rapido, Sencillo };

    // Draws the scene after the caller cleared the buffers and loaded the
    // identity. Returns how many flame particles restarted while drawing.
    int dibujar(const Camara& camara, bool lineas, const Ajustes& ajustes, Camino camino = Camino::Rapido);

    // Triangles of the ground and of the sky the last fast drawing sent.
    struct Cuenta {
        std::size_t suelo = 0, cielo = 0;
    };
    const Cuenta& cuenta() const { return cuenta_; }

private:
    void estadoYLuz(bool lineas, const Ajustes& ajustes) const;
    // The sky round the module; the fast way leaves out the blocks the
    // solid ground hides from the eye.
    void dibujarCielo(Camino camino, const Vector& ojo, bool lineas);

    const Terreno& terreno_;
    Modulo& modulo_;
    Enemigo& enemigo_;
    unsigned int estrellas_, metal_;
    Cielo cielo_; // radius 400, 200 slices and 200 stacks
    MallaGL cieloGL_;
    MallaGL sueloGL_;
    Tapa tapa_;
    Cuenta cuenta_;
};
