// Drawing the exhaust: camera-facing textured billboards.
#include "CParticle.h"
#include "EmisorDeParticulas.h"
#include "TextureManager.h"

#include <GL/gl.h>

#include <cmath>
#include <vector>

namespace {

constexpr float kRadianesAGrados = 180.0f / 3.14159265358979f;

// A 3 x 3 rotation, row-major.
struct Giro {
    float m[9];
};

Giro identidad() { return {{1, 0, 0, 0, 1, 0, 0, 0, 1}}; }

Giro por(const Giro& a, const Giro& b)
{
    Giro r{};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            r.m[3 * i + j] = a.m[3 * i] * b.m[j] + a.m[3 * i + 1] * b.m[3 + j] + a.m[3 * i + 2] * b.m[6 + j];
    return r;
}

Giro sobreX(float radianes)
{
    const float c = std::cos(radianes), s = std::sin(radianes);
    return {{1, 0, 0, 0, c, -s, 0, s, c}};
}

Giro sobreY(float radianes)
{
    const float c = std::cos(radianes), s = std::sin(radianes);
    return {{c, 0, s, 0, 1, 0, -s, 0, c}};
}

// The turn that faces a billboard toward the camera, t being the way from
// the particle to the camera. Each call receives the turns in the order
// they apply to the model-view matrix (the first is outermost).
template <class Girar>
void haciaCamara(const CVector& t, Girar girar)
{
    if (std::fabs(t.z) >= 0.01f) {
        if (std::fabs(t.y) >= 0.01f)
            girar(0, std::atan(t.y / t.z));
        if (std::fabs(t.x) >= 0.01f)
            girar(1, std::atan(t.x / t.z));
    } else if (std::fabs(t.x) < 0.01f) {
        girar(0, 3.14159265358979f / 2);
    } else {
        girar(1, 3.14159265358979f / 2);
        if (std::fabs(t.y) > 0.01f)
            girar(0, std::atan(t.y / t.x));
    }
}

// A billboard's corners in its plane, as fractions of its side, with their
// texture coordinates: the square CParticle::render draws.
struct Esquina {
    float x, y, s, t;
};
const Esquina kEsquinas[4] = {{-0.5f, 0.5f, 0, 1}, {-0.5f, -0.5f, 0, 0}, {0.5f, -0.5f, 1, 0}, {0.5f, 0.5f, 1, 1}};

// The arrays one batch of billboards is drawn from.
struct Lote {
    std::vector<float> posiciones; // x, y, z
    std::vector<float> texturas;   // s, t
    std::vector<GLubyte> colores;  // r, g, b, a
    std::vector<GLuint> indices;
    bool opacos = true; // every colour's alpha is 255

    void vaciar()
    {
        posiciones.clear();
        texturas.clear();
        colores.clear();
        indices.clear();
        opacos = true;
    }

    void agregar(const CParticle& p)
    {
        Giro g = identidad();
        haciaCamara(p.aCamara, [&g](int eje, float radianes) {
            g = por(g, eje == 0 ? sobreX(radianes) : sobreY(radianes));
        });
        const unsigned c = static_cast<unsigned>(p.color);
        const GLubyte color[4] = {static_cast<GLubyte>((c >> 16) & 0xFF), static_cast<GLubyte>((c >> 8) & 0xFF),
                                  static_cast<GLubyte>(c & 0xFF), static_cast<GLubyte>((c >> 24) & 0xFF)};
        opacos = opacos && color[3] == 255;
        const GLuint base = static_cast<GLuint>(posiciones.size() / 3);
        for (const Esquina& e : kEsquinas) {
            const float x = e.x * p.tam, y = e.y * p.tam;
            // The corner (x, y, 0) turned, then moved to the particle.
            posiciones.push_back(p.posicion.x + g.m[0] * x + g.m[1] * y);
            posiciones.push_back(p.posicion.y + g.m[3] * x + g.m[4] * y);
            posiciones.push_back(p.posicion.z + g.m[6] * x + g.m[7] * y);
            texturas.push_back(e.s);
            texturas.push_back(e.t);
            colores.insert(colores.end(), color, color + 4);
        }
        for (GLuint k : {0u, 1u, 2u, 0u, 2u, 3u})
            indices.push_back(base + k);
    }

    void dibujar() const
    {
        if (indices.empty())
            return;
        glEnableClientState(GL_VERTEX_ARRAY);
        glEnableClientState(GL_TEXTURE_COORD_ARRAY);
        glEnableClientState(GL_COLOR_ARRAY);
        glVertexPointer(3, GL_FLOAT, 0, posiciones.data());
        glTexCoordPointer(2, GL_FLOAT, 0, texturas.data());
        glColorPointer(4, GL_UNSIGNED_BYTE, 0, colores.data());
        // Two settings that give the same picture for less work a pixel.
        // A particle's corners share its colour: flat shading spares the
        // colour's interpolation. With opaque colours and a texture without
        // alpha the source alpha is 1 at every pixel: a source factor of one
        // adds the same and spares a multiplication.
        GLint sombreado = GL_SMOOTH, fuente = GL_ONE, destino = GL_ONE, alfaTextura = 0;
        glGetIntegerv(GL_SHADE_MODEL, &sombreado);
        glGetIntegerv(GL_BLEND_SRC, &fuente);
        glGetIntegerv(GL_BLEND_DST, &destino);
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_ALPHA_SIZE, &alfaTextura);
        const bool sinAlfa = opacos && alfaTextura == 0 && fuente == GL_SRC_ALPHA;
        glShadeModel(GL_FLAT);
        if (sinAlfa)
            glBlendFunc(GL_ONE, static_cast<GLenum>(destino));
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(indices.size()), GL_UNSIGNED_INT, indices.data());
        if (sinAlfa)
            glBlendFunc(static_cast<GLenum>(fuente), static_cast<GLenum>(destino));
        glShadeModel(static_cast<GLenum>(sombreado));
        glDisableClientState(GL_COLOR_ARRAY);
        glDisableClientState(GL_TEXTURE_COORD_ARRAY);
        glDisableClientState(GL_VERTEX_ARRAY);
    }
};

} // namespace

// All living particles of the emitter in one draw: each square turned
// toward the camera on the processor (the same turns that renderDetallado
// gives the model-view matrix, in the same order), so the picture is the
// same up to rounding, well under a pixel. The texture is its finer copy
// sampled at the nearest texel, the linear filter's picture within a few
// levels (TextureManager_gl.cpp) for a cheaper pixel: the exhaust's pixels
// are most of the frame's work.
void EmisorDeParticulas::render() const
{
    TextureManager& tm = TextureManager::Inst();
    if (!tm.TextureExists(textura_))
        return;
    glDisable(GL_LIGHTING);
    tm.BindTextureFina(textura_);
    if (activo_) {
        static Lote lote;
        lote.vaciar();
        for (const CParticle& p : particulas_)
            if (p.restante > 0.0f)
                lote.agregar(p);
        lote.dibujar();
    }
    glEnable(GL_LIGHTING);
}

void EmisorDeParticulas::renderDetallado() const
{
    TextureManager& tm = TextureManager::Inst();
    if (!tm.TextureExists(textura_))
        return;
    glDisable(GL_LIGHTING);
    tm.BindTexture(textura_);
    if (activo_)
        for (const CParticle& p : particulas_)
            p.render();
    glEnable(GL_LIGHTING);
}

void CParticle::render() const
{
    if (restante <= 0.0f)
        return;
    if (!padre) {
        TextureManager& tm = TextureManager::Inst();
        if (!tm.TextureExists(textura))
            return;
        glEnable(GL_BLEND);
        glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
        tm.BindTexture(textura);
    }
    const unsigned c = static_cast<unsigned>(color);
    glColor4ub(static_cast<GLubyte>((c >> 16) & 0xFF), static_cast<GLubyte>((c >> 8) & 0xFF),
               static_cast<GLubyte>(c & 0xFF), static_cast<GLubyte>((c >> 24) & 0xFF));
    glPushMatrix();
    glTranslatef(posicion.x, posicion.y, posicion.z);
    haciaCamara(aCamara, [](int eje, float radianes) {
        glRotatef(radianes * kRadianesAGrados, eje == 0 ? 1.0f : 0.0f, eje == 1 ? 1.0f : 0.0f, 0.0f);
    });
    const float s = tam / 2.0f;
    glBegin(GL_QUADS);
    glTexCoord2f(0, 1);
    glVertex3f(-s, s, 0);
    glTexCoord2f(0, 0);
    glVertex3f(-s, -s, 0);
    glTexCoord2f(1, 0);
    glVertex3f(s, -s, 0);
    glTexCoord2f(1, 1);
    glVertex3f(s, s, 0);
    glEnd();
    glPopMatrix();
    if (!padre) {
        glDisable(GL_BLEND);
        glDepthMask(GL_TRUE);
    }
}
