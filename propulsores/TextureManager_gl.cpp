// The graphics side of the texture manager.
#include "TextureManagerGL.h"

#include <GL/gl.h>
#include <GL/glext.h>
#include <GL/glu.h>

namespace {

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
        const GLuint n = nombre;
        glDeleteTextures(1, &n);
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
};

} // namespace

void instalarTexturasGL() { TextureManager::Inst().setSubidor(std::make_unique<SubidorGL>()); }

void soltarTexturasGL()
{
    TextureManager::Inst().UnloadAllTextures();
    TextureManager::Inst().setSubidor(nullptr);
}
