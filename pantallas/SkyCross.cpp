/*
 * Paints the surroundings as a cube that travels with the eye. The first draw() compiles the six
 * faces into a display list; later calls only set state and replay it. Set eye first and draw this
 * before the rest of the scene, because it ignores depth and would paint over what is already
 * there.
 */
#include "SkyCross.h"

#include <GL/gl.h>

#include "Settings.h"

SkyCross::SkyCross() : texture_(TextureImage::load("Texturas/skyboxTwoPlanets.png")) {}

SkyCross::~SkyCross()
{
    // 0 means no list was compiled; otherwise the GL context must still be current here.
    if (list_ != 0)
        glDeleteLists(list_, 1);
}

void SkyCross::draw()
{
    const Settings& s = settings();
    glPushMatrix();
    // The sky is not lit: it shows the picture as it is.
    glPushAttrib(GL_LIGHTING_BIT | GL_ENABLE_BIT);
    glDisable(GL_LIGHTING);
    glPolygonMode(GL_FRONT_AND_BACK, s.wireframe ? GL_LINE : GL_FILL);
    glColor3f(1.0f, 1.0f, 1.0f);
    texture_.bind();
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // Wireframe and texture switches stay outside the list, so changing a setting needs no
    // recompiling.
    if (list_ == 0) {
        const float a = 1.0f / 3.0f, b = 2.0f / 3.0f;
        // The picture is 4 squares wide and 3 high, 160 pixels each at 640 x 480. 161 and 319 lie
        // one pixel inside the middle row, 321 and 479 one pixel inside the third column, which
        // keeps linear filtering off the neighbouring squares.
        const float lo = 161.0f / 480.0f, hi = 319.0f / 480.0f;
        const float l = 321.0f / 640.0f, r = 479.0f / 640.0f;
        list_ = glGenLists(1);
        glNewList(list_, GL_COMPILE);
        glBegin(GL_QUADS);
        // z = -4
        glTexCoord2f(0.5f, a);   glVertex3f(-4, -4, -4);
        glTexCoord2f(0.75f, a);  glVertex3f(4, -4, -4);
        glTexCoord2f(0.75f, b);  glVertex3f(4, 4, -4);
        glTexCoord2f(0.5f, b);   glVertex3f(-4, 4, -4);
        // z = 4
        glTexCoord2f(0.0f, lo);  glVertex3f(-4, -4, 4);
        glTexCoord2f(0.0f, hi);  glVertex3f(-4, 4, 4);
        glTexCoord2f(0.25f, hi); glVertex3f(4, 4, 4);
        glTexCoord2f(0.25f, lo); glVertex3f(4, -4, 4);
        // x = -4
        glTexCoord2f(0.25f, lo); glVertex3f(-4, -4, -4);
        glTexCoord2f(0.25f, hi); glVertex3f(-4, 4, -4);
        glTexCoord2f(0.5f, hi);  glVertex3f(-4, 4, 4);
        glTexCoord2f(0.5f, lo);  glVertex3f(-4, -4, 4);
        // x = 4
        glTexCoord2f(0.75f, lo); glVertex3f(4, -4, -4);
        glTexCoord2f(1.0f, lo);  glVertex3f(4, -4, 4);
        glTexCoord2f(1.0f, hi);  glVertex3f(4, 4, 4);
        glTexCoord2f(0.75f, hi); glVertex3f(4, 4, -4);
        // y = 4
        glTexCoord2f(l, b);      glVertex3f(-4, 4, -4);
        glTexCoord2f(r, b);      glVertex3f(4, 4, -4);
        glTexCoord2f(r, 1.0f);   glVertex3f(4, 4, 4);
        glTexCoord2f(l, 1.0f);   glVertex3f(-4, 4, 4);
        // y = -4
        glTexCoord2f(l, a);      glVertex3f(-4, -4, -4);
        glTexCoord2f(l, 0.0f);   glVertex3f(-4, -4, 4);
        glTexCoord2f(r, 0.0f);   glVertex3f(4, -4, 4);
        glTexCoord2f(r, a);      glVertex3f(4, -4, -4);
        glEnd();
        glEndList();
    }
    const bool textured = s.textures;
    if (textured) {
        glEnable(GL_TEXTURE_2D);
        // Modulating the white set above leaves the picture's colours unchanged.
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    }
    glTranslatef(eye.x, eye.y, eye.z);
    // With the test off no depth is written either, so later drawing lands in front of a box only
    // 4 units away.
    glDisable(GL_DEPTH_TEST);
    glCallList(list_);
    if (textured)
        glDisable(GL_TEXTURE_2D);
    glEnable(GL_DEPTH_TEST);
    glPopAttrib();
    glPopMatrix();
}
