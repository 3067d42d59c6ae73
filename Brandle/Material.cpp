/*
 * Sends the enabled properties to OpenGL's material state; one whose flag is off keeps the value
 * an earlier call set.
 */
#include "Material.h"

#include <GL/glew.h>

void Material::apply() const {
    if (useAmbient) glMaterialfv(GL_FRONT, GL_AMBIENT, ambient);
    if (useDiffuse) glMaterialfv(GL_FRONT, GL_DIFFUSE, diffuse);
    if (useEmission) glMaterialfv(GL_FRONT, GL_EMISSION, emission);
    if (useSpecular) glMaterialfv(GL_FRONT, GL_SPECULAR, specular);
    if (useShininess) glMaterialf(GL_FRONT, GL_SHININESS, shininess);
}
