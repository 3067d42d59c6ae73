/*
 * Draws the figures and the small planet over a finished frame in window pixels, then puts the GL
 * state back. The constructor loads the model, the first insertarTexto compiles it into a display
 * list that later frames replay, and the destructor frees the list. Drawing and destruction
 * therefore both need the GL context current.
 */
#include "Hud.h"

#include <GL/freeglut.h>

#include "Paso.h"

namespace vessel3d {

Hud::Hud()
{
    cargarModelo(NOMBRE_MODELO_HUD, NOMBRE_TEXTURA_HUD, h);
}

Hud::~Hud()
{
    if (lista)
        glDeleteLists(lista, 1);
}

void Hud::imprimirString(float x, float y, float z, void* font, const char* text)
{
    // The raster position takes the colour current at this moment, so colour must be set first;
    // each character then moves it on by its own width.
    glRasterPos3f(x, y, z);
    for (const char* c = text; *c; ++c)
        glutBitmapCharacter(font, static_cast<unsigned char>(*c));
}

void Hud::insertarTexto(const Vec3f& position, const Vec3f& speed, float fuel, int width, int height)
{
    // Saves the matrix mode but not the matrices, which is why both stacks are pushed as well.
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    glDisable(GL_LIGHTING);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_DEPTH_TEST);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    // One unit is one pixel from the bottom left, so heights are given as alto minus a distance
    // from the top.
    glOrtho(0, width, 0, height, -20, 20);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    glColor3f(1, 1, 1);

    void* font = GLUT_BITMAP_HELVETICA_12;
    const float alto = static_cast<float>(height);
    imprimirString(5, alto - 15, 0, font, "Eje");
    imprimirString(5, alto - 30, 0, font, "x");
    imprimirString(5, alto - 45, 0, font, "y");
    imprimirString(5, alto - 60, 0, font, "z");
    imprimirString(35, alto - 15, 0, font, "Velocidades");
    imprimirString(120, alto - 15, 0, font, "Posiciones");
    const float speeds[3] = {speed.x, speed.y, speed.z};
    const float places[3] = {position.x, position.y, position.z};
    for (int u = 0; u < 3; ++u) {
        imprimirString(35, alto - 30 - 15 * u, 0, font, dosDecimales(speeds[u]).c_str());
        imprimirString(120, alto - 30 - 15 * u, 0, font, dosDecimales(places[u]).c_str());
    }
    imprimirString(5, alto - 90, 0, font, "Combustible");
    imprimirString(120, alto - 90, 0, font, sinDecimales(fuel).c_str());

    glTranslatef(200, alto - 45, 0);
    glScalef(0.05f, 0.05f, 0.05f);
    glColor4f(0, 1, 0, 0.5f);
    glFrontFace(GL_CCW);
    if (lista) {
        glCallList(lista);
    } else {
        lista = glGenLists(1);
        // Executing while compiling makes the planet appear on the first frame too.
        glNewList(lista, GL_COMPILE_AND_EXECUTE);
        h.Dibujar();
        glEndList();
    }

    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
    glPopAttrib();
}

} // namespace vessel3d
