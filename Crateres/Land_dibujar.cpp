// Drawing of the ground: grey quadrilaterals lit by the cell normals.
#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>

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
    // The arrays live in GL buffers, filled again only when the land has
    // changed (a crater): drawn from client memory they would be copied to
    // the driver in every frame.
    if (!malla.bufferVertices) {
        glGenBuffers(1, &malla.bufferVertices);
        glGenBuffers(1, &malla.bufferIndices);
    }
    const std::vector<float>& pos = malla.getPosiciones();
    const std::vector<float>& nor = malla.getNormales();
    const GLsizeiptr tamPos = static_cast<GLsizeiptr>(pos.size() * sizeof(float));
    glBindBuffer(GL_ARRAY_BUFFER, malla.bufferVertices);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, malla.bufferIndices);
    if (!malla.enBuffers) {
        glBufferData(GL_ARRAY_BUFFER, tamPos * 2, nullptr, GL_STATIC_DRAW);
        glBufferSubData(GL_ARRAY_BUFFER, 0, tamPos, pos.data());
        glBufferSubData(GL_ARRAY_BUFFER, tamPos, static_cast<GLsizeiptr>(nor.size() * sizeof(float)), nor.data());
        glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(malla.getIndices().size() * sizeof(std::uint32_t)),
                     malla.getIndices().data(), GL_STATIC_DRAW);
        malla.enBuffers = true;
    }
    glPushClientAttrib(GL_CLIENT_VERTEX_ARRAY_BIT);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_NORMAL_ARRAY);
    glVertexPointer(3, GL_FLOAT, 0, nullptr);
    glNormalPointer(GL_FLOAT, 0, reinterpret_cast<const void*>(static_cast<std::uintptr_t>(tamPos)));
    for (std::size_t k = 0; k < tramos.size(); k += 2)
        glDrawElements(GL_QUADS, static_cast<GLsizei>(tramos[k + 1]), GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(static_cast<std::uintptr_t>(tramos[k] * sizeof(std::uint32_t))));
    glPopClientAttrib();
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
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
