/*
 * Places two OpenGL lights: one over a movable ground point, one above the camera. OpenGL
 * transforms light positions by the model-view matrix current at the call, so both functions
 * belong after the camera's transform is set and before the geometry they light is drawn.
 */
#include "LuzMovil.h"

#include <GL/gl.h>

LuzMovil::LuzMovil(float altura, const CVector& posicion, int lista)
    : posicion_(posicion), lista_(lista), altura_(altura)
{
}

// The display list is owned here, and deleting it needs a GL context that is still current.
LuzMovil::~LuzMovil() { glDeleteLists(static_cast<GLuint>(lista_), 1); }

void LuzMovil::render() const
{
    glEnable(GL_LIGHTING);
    glPushMatrix();
    glTranslatef(posicion_.x, 0.0f, posicion_.z);
    const GLfloat difusa[] = {0.3f, 0.2f, 0.92f, 1.0f};
    const GLfloat ambiente[] = {0.5f, 0.5f, 0.9f, 1.0f};
    const GLfloat especular[] = {0.3f, 0.7f, 0.92f, 1.0f};
    // The translation supplies x and z: altura_ 10 over (3, 7, 5) puts the light at (3, 10, 5).
    const GLfloat posicion[] = {0.0f, altura_, 0.0f, 1.0f};
    const GLfloat direccion[] = {0.0f, 0.0f, 0.0f};
    glLightfv(GL_LIGHT5, GL_DIFFUSE, difusa);
    glLightfv(GL_LIGHT5, GL_AMBIENT, ambiente);
    glLightfv(GL_LIGHT5, GL_SPECULAR, especular);
    glLightfv(GL_LIGHT5, GL_POSITION, posicion);
    glLightfv(GL_LIGHT5, GL_SPOT_DIRECTION, direccion);
    glEnable(GL_LIGHT5);
    glPopMatrix();
}

void ponerLuzCamara(const CVector& ojo, const CVector& vista)
{
    const GLfloat luz[] = {0.9f, 0.6f, 0.4f, 1.0f};
    const GLfloat ambiente[] = {0.4f, 0.69f, 0.8f, 1.0f};
    const GLfloat posicion[] = {ojo.x, ojo.y + 3.0f, ojo.z, 1.0f};
    const GLfloat direccion[] = {vista.x, 0.0f, vista.z};
    glLightfv(GL_LIGHT0, GL_DIFFUSE, luz);
    glLightfv(GL_LIGHT0, GL_SPECULAR, luz);
    glLightfv(GL_LIGHT0, GL_AMBIENT, ambiente);
    glLightfv(GL_LIGHT0, GL_POSITION, posicion);
    glLightfv(GL_LIGHT0, GL_SPOT_DIRECTION, direccion);
    glLightf(GL_LIGHT0, GL_SPOT_CUTOFF, 30.0f);
    glEnable(GL_LIGHT0);
}
