// Drawing a particle: a textured quad turned about the vertical.
#include "Particula.h"

#include <GL/gl.h>

void Particula::dibujar() const {
    // Depth writes are off so that one see-through sprite does not hide another drawn after it.
    // They must come back on, as solid drawing and clearing the depth buffer need them.
    glDepthMask(GL_FALSE);
    glPushMatrix();
    glRotatef(angulo, 0.0f, 1.0f, 0.0f);
    glBindTexture(GL_TEXTURE_2D, textura);
    const float s = 0.2f;
    glBegin(GL_QUADS);
    glTexCoord2f(0.0f, 1.0f);
    glVertex3f(pos.x - s, pos.y + s, pos.z);
    glTexCoord2f(1.0f, 1.0f);
    glVertex3f(pos.x + s, pos.y + s, pos.z);
    glTexCoord2f(1.0f, 0.0f);
    glVertex3f(pos.x + s, pos.y - s, pos.z);
    glTexCoord2f(0.0f, 0.0f);
    glVertex3f(pos.x - s, pos.y - s, pos.z);
    glEnd();
    glPopMatrix();
    glDepthMask(GL_TRUE);
}
