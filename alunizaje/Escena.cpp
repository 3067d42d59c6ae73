/*
 * Draws one frame of the round: fixed state and light first, then the camera, then the objects by
 * one of two routes. The fast route sends the sky and ground from buffers built once in the
 * constructor, while the plain route draws the sky from the mesh kept in cielo_. Terrain, module
 * and missile are held by reference and must outlive the scene.
 */
#include "Escena.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include "Enemigo.h"
#include "Modulo.h"
#include "Terreno.h"

// The members are built in the order they are declared, so cielo_ exists before cieloGL_ copies
// its mesh. The ground buffer and tapa_ take the same height offset; with different ones, sky
// blocks would be judged against a ground that is not where it is drawn.
Escena::Escena(const Terreno& terreno, Modulo& modulo, Enemigo& enemigo, unsigned int texEstrellas,
               unsigned int texMetal)
    : terreno_(terreno), modulo_(modulo), enemigo_(enemigo), estrellas_(texEstrellas), metal_(texMetal),
      cielo_(400, 200, 200), cieloGL_(compactarBloques(cielo_.malla())),
      sueloGL_(compactarBloques(terreno.malla(kDesnivelSuelo))), tapa_(terreno, kDesnivelSuelo) {}

void Escena::estadoYLuz(bool lineas, const Ajustes& ajustes) const {
    static const GLfloat specular[4] = {1, 1, 1, 1};
    static const GLfloat global_ambient[4] = {0.2f, 0.2f, 0.2f, 1};
    static const GLfloat blanca[4] = {0.7f, 0.7f, 0.7f, 1};
    static const GLfloat roja[4] = {1, 0, 0, 1};

    glLightModelfv(GL_LIGHT_MODEL_AMBIENT, global_ambient);
    glEnable(GL_LIGHTING);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Lets glColor set the ambient and diffuse material, so coloured objects keep their colour
    // under lighting.
    glEnable(GL_COLOR_MATERIAL);
    glEnable(GL_DEPTH_TEST);
    glShadeModel(ajustes.getFacetado() ? GL_FLAT : GL_SMOOTH);
    glEnable(GL_LIGHT0);
    if (ajustes.getTexturas())
        glEnable(GL_TEXTURE_2D);
    else
        glDisable(GL_TEXTURE_2D);
    glPolygonMode(GL_FRONT_AND_BACK, lineas ? GL_LINE : GL_FILL);
    glLightfv(GL_LIGHT0, GL_SPECULAR, specular);
    glLightfv(GL_LIGHT0, GL_DIFFUSE, ajustes.getColorLuz() ? blanca : roja);
    glLightfv(GL_LIGHT0, GL_AMBIENT, global_ambient);
    // The sky is seen from inside with the ground's culling (front faces),
    // as the previous frame left it.
    glCullFace(GL_FRONT);
    glEnable(GL_CULL_FACE);
}

// The sphere is centred on the module and moves with it, so the stars never come nearer. It relies
// on the camera being already in the modelview matrix.
void Escena::dibujarCielo(Camino camino, const Vector& ojo, bool lineas) {
    const Vector p = modulo_.getPos();
    glPushMatrix();
    glTranslatef(p.x, p.y, p.z);
    glBindTexture(GL_TEXTURE_2D, estrellas_);
    glRotatef(90, 1, 0, 0);
    if (camino == Camino::Rapido) {
        // Only filled ground hides anything.
        const bool tapado = !lineas && tapa_.ojoSobreSuelo(ojo);
        // A block's box in the world: turned a quarter about x, (x, y, z)
        // becomes (x, -z, y), then moved to the module.
        auto oculto = [&](const BloqueMalla& b) {
            Vector esquinas[8];
            // The three bits of k pick min or max on each axis: k = 5 takes the largest x, the
            // smallest y and the largest z.
            for (int k = 0; k < 8; ++k) {
                const float x = (k & 1 ? b.max : b.min)[0], y = (k & 2 ? b.max : b.min)[1],
                            z = (k & 4 ? b.max : b.min)[2];
                esquinas[k] = Vector(p.x + x, p.y - z, p.z + y);
            }
            return tapa_.oculta(ojo, esquinas, 8);
        };
        // Seen from inside, no block hides another.
        cuenta_.cielo = tapado ? cieloGL_.dibujar(false, oculto) : cieloGL_.dibujar(false);
    } else
        dibujarInmediato(cielo_.malla());
    glRotatef(-90, 1, 0, 0);
    glPopMatrix();
}

int Escena::dibujar(const Camara& camara, bool lineas, const Ajustes& ajustes, Camino camino) {
    static const GLfloat direccion[4] = {-2.625f, 20, -2.5f, 0};
    static const GLfloat punto[4] = {-10.5f, -10, -10, 1};

    estadoYLuz(lineas, ajustes);
    glPushMatrix();
    const Vector p = modulo_.getPos();
    const Vector ojo = camara.aerea ? Vector(p.x, p.y + 5, p.z) : p + camara.direccion * 5.0f;
    // The overhead view looks straight down, so the up vector cannot be the y axis, which is
    // parallel to the line of sight; -z points to the top of the screen instead.
    if (camara.aerea)
        gluLookAt(ojo.x, ojo.y, ojo.z, p.x, p.y, p.z, 0, 0, -1);
    else
        gluLookAt(ojo.x, ojo.y, ojo.z, p.x, p.y, p.z, 0, 1, 0);
    // Given after the camera, so the light stays fixed in the world.
    glLightfv(GL_LIGHT0, GL_POSITION, ajustes.getPosLuz() ? direccion : punto);

    int renovadas = 0;
    if (camino == Camino::Sencillo) {
        dibujarCielo(camino, ojo, lineas);
        terreno_.dibujar(kDesnivelSuelo);
        glBindTexture(GL_TEXTURE_2D, metal_);
        renovadas += modulo_.dibujar();
        if (!enemigo_.isNotDibujar())
            renovadas += enemigo_.dibujar();
    } else {
        glDisable(GL_BLEND);
        modulo_.dibujarModelo();
        if (!enemigo_.isNotDibujar())
            enemigo_.dibujarModelo();
        // Set again after the models, so that the ground and sky do not depend on the culling
        // state the models leave.
        glCullFace(GL_FRONT);
        glEnable(GL_CULL_FACE);
        // The buffer drawing binds no texture itself, so the ground's must be bound here.
        glBindTexture(GL_TEXTURE_2D, terreno_.getTextura());
        cuenta_.suelo = sueloGL_.dibujar(true);
        dibujarCielo(camino, ojo, lineas);
        // The flames come last, since blending mixes them with whatever colour is already behind
        // them.
        glEnable(GL_BLEND);
        renovadas += modulo_.dibujarLlama();
        if (!enemigo_.isNotDibujar())
            renovadas += enemigo_.dibujarLlama();
    }
    glPopMatrix();
    return renovadas;
}
