// mdl: drawing with OpenGL immediate mode and display lists.
#include "mdl.h"

#include <GL/gl.h>

#include <cassert>

// The mode that mdlDrawMode returns replaces the caller's, and the loops below pick the normal and
// texture-coordinate arrays by its bits alone, with no null test of their own.
void mdlDraw(MDLmodel* model, unsigned int mode) {
    assert(model);
    assert(model->vertices);
    mode = mdlDrawMode(model, mode);
    if (mode & MDL_COLOR)
        glEnable(GL_COLOR_MATERIAL);
    else if (mode & MDL_MATERIAL)
        glDisable(GL_COLOR_MATERIAL);

    for (MDLgroup* g = model->groups; g; g = g->next) {
        // A model without materials, or a material index out of range, gives null here; the group
        // is then drawn with whatever colour and material GL already holds.
        const MDLmaterial* mat =
            model->materials && g->material < model->nummaterials ? &model->materials[g->material] : nullptr;
        if ((mode & MDL_MATERIAL) && mat) {
            glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, mat->ambient);
            glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, mat->diffuse);
            glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, mat->specular);
            glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, mat->shininess);
        }
        if ((mode & MDL_COLOR) && mat)
            glColor3fv(mat->diffuse);
        glBegin(GL_TRIANGLES);
        for (unsigned int k = 0; k < g->numtriangles; ++k) {
            const MDLtriangle& t = model->triangles[g->triangles[k]];
            if (mode & MDL_FLAT)
                glNormal3fv(&model->facetnorms[3 * t.findex]);
            for (int c = 0; c < 3; ++c) {
                if (mode & MDL_SMOOTH)
                    glNormal3fv(&model->normals[3 * t.nindices[c]]);
                if (mode & MDL_TEXTURE)
                    glTexCoord2fv(&model->texcoords[2 * t.tindices[c]]);
                glVertex3fv(&model->vertices[3 * t.vindices[c]]);
            }
        }
        glEnd();
    }
}

unsigned int mdlList(MDLmodel* model, unsigned int mode) {
    GLuint list = glGenLists(1);
    // GL_COMPILE records the calls without drawing. The mode is corrected and the arrays are read
    // at this moment, so later changes to the model do not show in the list.
    glNewList(list, GL_COMPILE);
    mdlDraw(model, mode);
    glEndList();
    return list;
}
