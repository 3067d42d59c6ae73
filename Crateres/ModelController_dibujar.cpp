// Texture upload and model drawing.
#include <FreeImage.h>
#include <GL/gl.h>
#include <GL/glu.h>

#include <cmath>
#include <memory>

#include "ModelController.h"

// The GL name of the uploaded image with mipmaps; 0 when there is no image
// or its depth is not 24 or 32 bits.
GLuint CreateTexture(FIBITMAP* bitmap)
{
    if (!bitmap)
        return 0;
    int w = static_cast<int>(FreeImage_GetWidth(bitmap));
    int h = static_cast<int>(FreeImage_GetHeight(bitmap));
    // FreeImage keeps pixels blue first on little-endian machines, hence the BGR formats. Other
    // depths return before a texture name is made, so there is nothing to release.
    unsigned bpp = FreeImage_GetBPP(bitmap);
    GLenum formato;
    if (bpp == 24)
        formato = GL_BGR;
    else if (bpp == 32)
        formato = GL_BGRA;
    else
        return 0;
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    // bpp / 8 is the number of components, 3 or 4. The minifying filter set below needs the whole
    // mipmap chain; with one level the texture would be incomplete.
    gluBuild2DMipmaps(GL_TEXTURE_2D, static_cast<GLint>(bpp / 8), w, h, formato, GL_UNSIGNED_BYTE,
                      FreeImage_GetBits(bitmap));
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    return name;
}

// The PNG image at `path` as a texture (0: none; the ship is then drawn
// untextured).
unsigned cargarTexturaPNG(const std::string& path)
{
    std::string error;
    ModelController::Imagen bitmap = ModelController::leerTexturaPNG(path, error);
    return CreateTexture(bitmap.get());
}

void ModelController::drawModel(const Model* m, bool textured) const
{
    // A new pair gets a 0 entry, and 0 is never a valid list name, so it marks a list not yet
    // compiled. Textured and plain draws need separate lists because texture coordinates are
    // recorded in them.
    unsigned& lista = listas[{m, textured}];
    if (lista != 0) {
        glCallList(lista);
        return;
    }
    lista = glGenLists(1);
    // With no list name to be had, the shapes are drawn directly; the entry stays 0, so the next
    // draw tries again.
    if (lista == 0) {
        dibujarFormaAForma(m, textured);
        return;
    }
    glNewList(lista, GL_COMPILE_AND_EXECUTE);
    dibujarFormaAForma(m, textured);
    glEndList();
}

void ModelController::dibujarFormaAForma(const Model* m, bool textured) const
{
    for (const Shape* s : m->getShapes())
        drawShape(s, textured);
}

void ModelController::drawShape(const Shape* s, bool textured) const
{
    const std::vector<Point>& v = s->getVertices();
    const std::vector<Point>& t = s->getTextures();
    const std::vector<Point>& n = s->getNormals();
    // The corner count picks the primitive; a shape of five or more corners comes out as separate
    // points.
    GLenum modo = v.size() == 4 ? GL_QUADS : v.size() == 3 ? GL_TRIANGLES : v.size() == 2 ? GL_LINES : GL_POINTS;
    glBegin(modo);
    for (size_t k = 0; k < v.size(); ++k) {
        if (k < n.size())
            glNormal3f(n[k].getX(), n[k].getY(), n[k].getZ());
        if (k < t.size() && textured)
            glTexCoord2f(t[k].getX(), t[k].getY());
        // The vertex goes last because it takes the normal and texture coordinate current at that
        // moment.
        glVertex3f(v[k].getX(), v[k].getY(), v[k].getZ());
    }
    glEnd();
}

void ModelController::drawCollisionModel(const Model* m, const Point* position, const Point* vertical) const
{
    std::unique_ptr<GLUquadric, void (*)(GLUquadric*)> q(gluNewQuadric(), gluDeleteQuadric);
    for (const CollisionShape* c : m->getCollisionShapes()) {
        glPushMatrix();
        glTranslatef(position->getX(), position->getY(), position->getZ());
        // GL applies the last transform first: the sphere is offset by its centre, tilted, then
        // moved to position. A vertical z of 0.5 tilts by about 30 degrees.
        glRotatef(std::asin(vertical->getZ()) * 180.0f / 3.14159f, 1, 0, 0);
        glRotatef(std::asin(vertical->getX()) * -180.0f / 3.14159f, 0, 0, 1);
        glTranslatef(c->getCentro()->getX(), c->getCentro()->getY(), c->getCentro()->getZ());
        gluSphere(q.get(), c->getRadio(), 16, 16);
        glPopMatrix();
    }
}
