// Drawing of the ground: grey quadrilaterals lit by the cell normals.
#include <GL/gl.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "Land.h"

namespace {

// The state both ways of drawing share: the land's place, its grey, the
// normals scaled by GL and no blending.
class EstadoDelSuelo {
public:
    explicit EstadoDelSuelo(const Point& position)
    {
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
    }
    ~EstadoDelSuelo()
    {
        glPopAttrib();
        glPopMatrix();
        glColor3f(1, 1, 1);
    }
};

} // namespace

void Land::show(bool) const
{
    if (alturas.empty() || normals.empty())
        return;
    if (!malla.alDia(cambios)) {
        malla.construir(*this);
        malla.marcar(cambios);
    }
    if (malla.getIndices().empty())
        return;
    EstadoDelSuelo estado(position);
    // Clip coordinates of the land's own: projection × model-view.
    GLfloat p[16], mv[16], clip[16];
    glGetFloatv(GL_PROJECTION_MATRIX, p);
    glGetFloatv(GL_MODELVIEW_MATRIX, mv);
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r)
            clip[4 * c + r] = p[r] * mv[4 * c] + p[4 + r] * mv[4 * c + 1] + p[8 + r] * mv[4 * c + 2] +
                              p[12 + r] * mv[4 * c + 3];
    std::vector<std::uint32_t> tramos;
    malla.visibles(clip, tramos);
    glPushClientAttrib(GL_CLIENT_VERTEX_ARRAY_BIT);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_NORMAL_ARRAY);
    glVertexPointer(3, GL_FLOAT, 0, malla.getPosiciones().data());
    glNormalPointer(GL_FLOAT, 0, malla.getNormales().data());
    const std::uint32_t* indices = malla.getIndices().data();
    for (std::size_t k = 0; k < tramos.size(); k += 2)
        glDrawElements(GL_QUADS, static_cast<GLsizei>(tramos[k + 1]), GL_UNSIGNED_INT, indices + tramos[k]);
    glPopClientAttrib();
}

void Land::dibujarCeldaACelda() const
{
    if (alturas.empty() || normals.empty())
        return;
    EstadoDelSuelo estado(position);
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
}
