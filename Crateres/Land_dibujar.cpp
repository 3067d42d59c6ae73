// Drawing of the ground: grey quadrilaterals lit by the cell normals.
#include <GL/gl.h>

#include "Land.h"

void Land::show(bool) const
{
    if (alturas.empty() || normals.empty())
        return;
    glPushMatrix();
    // The cell normals are about size² long: lit as they are, the ground
    // burns out to white. GL scales them to unit length.
    glPushAttrib(GL_ENABLE_BIT);
    glEnable(GL_NORMALIZE);
    // The ground is opaque: added onto what was drawn before it, the far
    // slopes would show through the near ones.
    glDisable(GL_BLEND);
    glTranslatef(position.getX(), position.getY(), position.getZ());
    glColor3f(0.4f, 0.4f, 0.4f);
    auto esquina = [this](int i, int j) {
        // The normal of the cell that starts at this corner, pointing up.
        const Point& n = normals[i][j];
        glNormal3f(-n.getX(), -n.getY(), -n.getZ());
        glVertex3f(i * squareDistance, alturas[i][j], j * squareDistance);
    };
    // The last row and column of cells are left out, so that every corner
    // has a normal.
    glBegin(GL_QUADS);
    for (int i = 0; i < width - 2; ++i)
        for (int j = 0; j < height - 2; ++j) {
            esquina(i, j);
            esquina(i + 1, j);
            esquina(i + 1, j + 1);
            esquina(i, j + 1);
        }
    glEnd();
    glPopAttrib();
    glPopMatrix();
    glColor3f(1, 1, 1);
}
