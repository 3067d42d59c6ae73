// Drawing of the ships and meteors, and the player's spot light.
#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "Meteor.h"
#include "ModelController.h"
#include "SpaceShip.h"

namespace {

// The body's attitude: its up vector's tilt towards z about X and towards x
// about Z, in degrees.
void girarSegun(const Point& v)
{
    glRotatef(std::asin(std::clamp(v.getZ(), -1.0f, 1.0f)) * 180.0f / 3.14159f, 1, 0, 0);
    glRotatef(0, 0, 1, 0);
    glRotatef(std::asin(std::clamp(v.getX(), -1.0f, 1.0f)) * -180.0f / 3.14159f, 0, 0, 1);
}

// One quadric draws every meteor sphere.
GLUquadric* esfera()
{
    static std::unique_ptr<GLUquadric, void (*)(GLUquadric*)> q(gluNewQuadric(), gluDeleteQuadric);
    return q.get();
}

} // namespace

void SpaceShip::show(bool textured)
{
    if (!model)
        return;
    ModelController* mc = ModelController::getInstance();
    glPushMatrix();
    glEnable(GL_TEXTURE_2D);
    // A texture that did not load is never bound.
    bool conTextura = textured && mc->getTexture() != 0;
    if (conTextura)
        glBindTexture(GL_TEXTURE_2D, mc->getTexture());
    glTranslatef(posicion.getX(), posicion.getY(), posicion.getZ());
    girarSegun(vertical);
    mc->drawModel(model, conTextura);
    glPopMatrix();
    cargarLuzNave();
    glDisable(GL_TEXTURE_2D);
}

void SpaceShip::cargarLuzNave()
{
    if (!fromPlayer)
        return;
    GLfloat ambient[] = {0.2f, 0.2f, 0.2f, 1.0f};
    GLfloat diffuse[] = {luz.getX(), luz.getY(), luz.getZ(), 1.0f};
    GLfloat specular[] = {1.0f, 1.0f, 1.0f, 1.0f};
    GLfloat position[] = {posicion.getX(), posicion.getY() - 0.1f, posicion.getZ() - 0.05f, 1.0f};
    Point dir(0, vertical.getY(), vertical.getZ());
    Point angulos(-1.5707964f, 0, 0);
    Point::rotate(&dir, &angulos);
    GLfloat direction[] = {dir.getX(), dir.getY(), dir.getZ()};
    glLightfv(GL_LIGHT1, GL_AMBIENT, ambient);
    glLightfv(GL_LIGHT1, GL_DIFFUSE, diffuse);
    glLightfv(GL_LIGHT1, GL_SPECULAR, specular);
    glLightfv(GL_LIGHT1, GL_POSITION, position);
    glLightfv(GL_LIGHT1, GL_SPOT_DIRECTION, direction);
    glLightf(GL_LIGHT1, GL_SPOT_CUTOFF, 10.0f);
    glLightf(GL_LIGHT1, GL_SPOT_EXPONENT, 7.0f);
}

void Meteor::show(bool)
{
    if (!model)
        return;
    glPushMatrix();
    glTranslatef(posicion.getX(), posicion.getY(), posicion.getZ());
    girarSegun(vertical);
    glColor3f(0.4f, 0.4f, 0.4f);
    gluSphere(esfera(), ratio, 8, 8);
    glColor3f(1, 1, 1);
    glPopMatrix();
}
