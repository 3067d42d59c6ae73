// Drawing an object: its model turned to its orientation, then its flame.
#include "Objeto.h"

#include <GL/gl.h>

// Must run between glPushMatrix and glPopMatrix, since it multiplies the current matrix. The
// translation is issued before the rotation so that the object turns about its own origin. For an
// orientation of (1, 1, 0), giroHacia gives the axis (0, 0, 1) and -45 degrees, which leans +y
// towards +x.
void Objeto::colocar() const {
    glTranslatef(posicion.x, posicion.y, posicion.z);
    Vector eje;
    float grados;
    giroHacia(orientacion, eje, grados);
    if (grados != 0.0f) {
        if (eje.modulo() > 0.0f)
            glRotatef(grados, eje.x, eje.y, eje.z);
        else
            glRotatef(grados, 1.0f, 0.0f, 0.0f); // straight down: any level axis turns it over
    }
}

void Objeto::dibujarGrupos() const {
    // Flat normals and texture coordinates, each dropped silently when the
    // model lacks it.
    unsigned int mode = mdlDrawMode(objeto, MDL_FLAT | MDL_TEXTURE, true);
    const bool tex = (mode & MDL_TEXTURE) != 0;
    const bool flat = (mode & MDL_FLAT) != 0;
    glBindTexture(GL_TEXTURE_2D, textura);
    const float negro[4] = {0, 0, 0, 1};
    glMaterialfv(GL_FRONT_AND_BACK, GL_EMISSION, negro);

    int n = 0;
    // Colours go by a group's place in the model's list, counted from 0, so a model whose groups
    // are reordered or added to needs these ranges changed.
    for (MDLgroup* g = objeto->groups; g; g = g->next, ++n) {
        if ((n >= 47 && n <= 49) || (n >= 85 && n <= 87))
            glColor3f(0.4f, 0.27f, 0.03f);
        else if (n >= 41 && n <= 46)
            glColor3f(0.0f, 0.0f, 0.0f);
        else
            glColor3f(1.0f, 1.0f, 1.0f);
        glBegin(GL_TRIANGLES);
        for (unsigned int k = 0; k < g->numtriangles; ++k) {
            const MDLtriangle& t = objeto->triangles[g->triangles[k]];
            if (flat)
                glNormal3fv(&objeto->facetnorms[3 * t.findex]);
            for (int c = 0; c < 3; ++c) {
                if (tex)
                    glTexCoord2fv(&objeto->texcoords[2 * t.tindices[c]]);
                glVertex3fv(&objeto->vertices[3 * t.vindices[c]]);
            }
        }
        glEnd();
    }
}

int Objeto::dibujar() {
    glDisable(GL_CULL_FACE);
    glPushMatrix();
    colocar();
    dibujarGrupos();
    // Called before the pop, because particle positions are in the object's own frame.
    const int renovadas = dibujar_especial();
    glPopMatrix();
    return renovadas;
}

void Objeto::dibujarModelo() {
    glDisable(GL_CULL_FACE);
    glPushMatrix();
    colocar();
    dibujarGrupos();
    glPopMatrix();
}

// Places the object again, as dibujarModelo has popped its matrix. Calling this as well as dibujar
// would run renovarLlama twice in one frame.
int Objeto::dibujarLlama() {
    glDisable(GL_CULL_FACE);
    glPushMatrix();
    colocar();
    const int renovadas = dibujar_especial();
    glPopMatrix();
    return renovadas;
}

int Objeto::dibujar_especial() {
    return renovarLlama([](const Particula& p) { p.dibujar(); });
}
