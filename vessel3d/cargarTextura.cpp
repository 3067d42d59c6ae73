// Textures from image files (SDL_image) and a model loaded with its textures.
#include <SDL/SDL.h>
#include <SDL/SDL_image.h>

#include <cstdio>
#include <string>

#include "Modelo.h"
#include "Salida.h"

namespace vessel3d {

GLuint cargarTextura(const std::string& archivo)
{
    // The matching pop gives the caller back its own texture binding. The filters, wrap modes and
    // image set in between belong to the new texture object and outlive the pop.
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    SDL_Surface* img = IMG_Load(archivo.c_str());
    if (!img) {
        std::printf("No se ha encontrado la imagen\n");
        // terminar ends the process, so img is not null from here on.
        terminar(1, archivo + ": " + IMG_GetError());
    }
    GLuint nombre = 0;
    glGenTextures(1, &nombre);
    glBindTexture(GL_TEXTURE_2D, nombre);
    int bpp = img->format->BytesPerPixel;
    // Another depth, such as an 8-bit palette picture, does not end the game: the caller gets a
    // texture name that has no image.
    if (bpp != 3 && bpp != 4) {
        std::printf("ERROR: Bytes por pixel");
        std::fflush(stdout);
        SDL_FreeSurface(img);
        glPopAttrib();
        return nombre;
    }
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    // SDL pads each row to 4 bytes, as GL reads rows by default.
    glTexImage2D(GL_TEXTURE_2D, 0, bpp, img->w, img->h, 0, bpp == 3 ? GL_RGB : GL_RGBA, GL_UNSIGNED_BYTE,
                 img->pixels);
    SDL_FreeSurface(img);
    glPopAttrib();
    return nombre;
}

// Textures are added in a fixed order, the given one first and then the craft's two extra ones,
// before the model itself is loaded. The craft's three meshes use materials 0, 1 and 2, so this
// order matters.
void cargarModelo(const std::string& archivoModelo, const std::string& archivoTextura, Modelo& m)
{
    glPushMatrix();
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    m.AgregarTextura({cargarTextura(archivoTextura)});
    if (archivoModelo == NOMBRE_MODELO_NAVE) {
        m.AgregarTextura({cargarTextura(NOMBRE_TEXTURA_NAVE2)});
        m.AgregarTextura({cargarTextura(NOMBRE_TEXTURA_NAVE3)});
    }
    std::string error;
    if (!m.CargarModelo(archivoModelo, error))
        terminar(1, "No se pudo cargar el modelo " + archivoModelo + ": " + error);
    glPopAttrib();
    glPopMatrix();
}

} // namespace vessel3d
