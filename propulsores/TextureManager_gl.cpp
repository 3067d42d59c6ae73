// The graphics side of the texture manager.
#include "TextureManagerGL.h"

#include <GL/gl.h>
#include <GL/glext.h>
#include <GL/glu.h>

#include <map>
#include <vector>

namespace {

// The copies for nearest sampling are this many times finer each way and
// are made only of textures they keep within kMaximoCopia bytes (the
// particle's 64 x 64 glow gives 256 x 256, 256 KB). A fragment then reads
// the linear filter's value at a point at most 1/8 of an original texel
// off along each axis: on the particle glow, whose steepest slope is
// 12 levels of 255 a texel, at most 2 levels for each particle over it.
constexpr int kFactorFino = 4;
constexpr std::size_t kMaximoCopia = 1u << 20;

class SubidorGL : public TextureManager::Subidor {
public:
    unsigned int subir(const ImagenTextura& img, int nivel, int formatoInterno, int borde, bool mipmaps) override
    {
        GLuint nombre = 0;
        glGenTextures(1, &nombre);
        glBindTexture(GL_TEXTURE_2D, nombre);
        const GLenum formato = img.bytesPorPixel == 4 ? GL_BGRA : GL_BGR;
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, nivel, formatoInterno, img.ancho, img.alto, borde, formato, GL_UNSIGNED_BYTE,
                     img.pixeles.data());
        if (mipmaps) {
            gluBuild2DMipmaps(GL_TEXTURE_2D, formatoInterno, img.ancho, img.alto, formato, GL_UNSIGNED_BYTE,
                              img.pixeles.data());
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
        } else {
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        }
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        // Edges are not repeated: a spinning texture (the exhaust) would
        // otherwise show its neighbours' glow in the corners of its square,
        // and the sky's cells would bleed into the opposite edge.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        return nombre;
    }

    void borrar(unsigned int nombre) override
    {
        auto it = finas_.find(nombre);
        if (it != finas_.end()) {
            glDeleteTextures(1, &it->second);
            finas_.erase(it);
        }
        const GLuint n = nombre;
        glDeleteTextures(1, &n);
    }

    // Nearest sampling costs the software renderer about a third less a
    // pixel than linear; the finer copy keeps the picture.
    bool enlazarFina(unsigned int nombre, float rotacion) override
    {
        auto it = finas_.find(nombre);
        if (it == finas_.end())
            it = finas_.emplace(nombre, hacerCopia(nombre)).first;
        if (it->second == 0)
            return false;
        enlazar(it->second, rotacion);
        return true;
    }

    void soltarCopias() override
    {
        for (const auto& par : finas_)
            glDeleteTextures(1, &par.second);
        finas_.clear();
    }

    // The texture turns about its centre by its rotation.
    void enlazar(unsigned int nombre, float rotacion) override
    {
        glMatrixMode(GL_TEXTURE);
        glLoadIdentity();
        glTranslatef(0.5f, 0.5f, 0.0f);
        glRotatef(rotacion, 0.0f, 0.0f, 1.0f);
        glTranslatef(-0.5f, -0.5f, 0.0f);
        glBindTexture(GL_TEXTURE_2D, nombre);
        glMatrixMode(GL_MODELVIEW);
    }

private:
    // The copy of texture `nombre` (its first level, read back), or 0 where
    // none is made.
    static GLuint hacerCopia(GLuint nombre)
    {
        glBindTexture(GL_TEXTURE_2D, nombre);
        GLint ancho = 0, alto = 0, interno = GL_RGBA, mayor = 0;
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &ancho);
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &alto);
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_INTERNAL_FORMAT, &interno);
        glGetIntegerv(GL_MAX_TEXTURE_SIZE, &mayor);
        if (ancho < 1 || alto < 1 || ancho > mayor / kFactorFino || alto > mayor / kFactorFino ||
            static_cast<std::size_t>(ancho) * alto * 4 > kMaximoCopia / (kFactorFino * kFactorFino))
            return 0;
        std::vector<std::uint8_t> rgba(static_cast<std::size_t>(ancho) * alto * 4);
        glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
        const std::vector<std::uint8_t> fina = ampliarLineal(rgba, ancho, alto, kFactorFino, kMaximoCopia);
        if (fina.empty())
            return 0;
        GLuint copia = 0;
        glGenTextures(1, &copia);
        glBindTexture(GL_TEXTURE_2D, copia);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, interno, ancho * kFactorFino, alto * kFactorFino, 0, GL_RGBA,
                     GL_UNSIGNED_BYTE, fina.data());
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        return copia;
    }

    std::map<unsigned int, GLuint> finas_; // texture name -> its copy (0: none)
};

} // namespace

void instalarTexturasGL() { TextureManager::Inst().setSubidor(std::make_unique<SubidorGL>()); }

void soltarTexturasGL()
{
    TextureManager::Inst().UnloadAllTextures();
    TextureManager::Inst().setSubidor(nullptr);
}
