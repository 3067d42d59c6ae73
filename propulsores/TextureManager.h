// Textures under identifiers the game chooses, each with a rotation of the
// texture matrix about the texture's centre (degrees). Images are read with
// FreeImage; what reaches the graphics card goes through a Subidor, which
// the program installs (the tests run without one).
#pragma once

#include <map>
#include <memory>
#include <string>

#include "ImagenTextura.h"

// The pixel formats the game names (OpenGL's BGR and RGB).
constexpr int kFormatoBGR = 0x80E0;
constexpr int kInternoRGB = 0x1907;

struct TexStruct {
    unsigned int nombre = 0; // the OpenGL texture name
    float rotacion = 0.0f;   // degrees
};

class TextureManager {
public:
    // The graphics side: uploads pixels, deletes and binds texture names.
    class Subidor {
    public:
        virtual ~Subidor() = default;
        virtual unsigned int subir(const ImagenTextura& img, int nivel, int formatoInterno, int borde,
                                   bool mipmaps) = 0;
        virtual void borrar(unsigned int nombre) = 0;
        virtual void enlazar(unsigned int nombre, float rotacion) = 0;
        // Binds, as enlazar does, a copy of the texture made for nearest
        // sampling that looks like the texture under its linear filter;
        // false (nothing done) where there is no such copy.
        virtual bool enlazarFina(unsigned int /*nombre*/, float /*rotacion*/) { return false; }
        // Deletes the copies while their context is still current.
        virtual void soltarCopias() {}
    };

    virtual ~TextureManager();
    static TextureManager& Inst();

    void setSubidor(std::unique_ptr<Subidor> subidor);

    // Reads the file and makes it the texture `id` (replacing one that was
    // there, with its rotation back to 0). The image is always handed on as
    // 24-bit BGR or 32-bit BGRA, whatever the file holds, so the upload
    // reads exactly the bytes there are. `formatoImagen` is the format the
    // caller expects; the pixels' own layout decides the upload. A file
    // that cannot be read (see LectorImagen.h) is reported on standard
    // error, and the identifier keeps what it had.
    bool LoadTexture(const std::string& archivo, unsigned int id, int formatoImagen, int formatoInterno,
                     int nivel, int borde, bool mipmaps);
    bool UnloadTexture(unsigned int id);
    void UnloadAllTextures();
    bool BindTexture(unsigned int id);
    // The same with the texture's copy for nearest sampling where the
    // graphics side makes one (the same picture for a cheaper filter), the
    // texture itself otherwise.
    bool BindTextureFina(unsigned int id);
    // Before the context goes (a new video mode): the copies go with it.
    void soltarCopiasFinas();
    bool TextureExists(unsigned int id) const;
    float getRotation(unsigned int id) const;
    void setRotation(unsigned int id, float grados);

private:
    TextureManager() = default;
    std::map<unsigned int, TexStruct> texturas_;
    std::unique_ptr<Subidor> subidor_;
    unsigned int siguienteNombre_ = 1; // names given out without a Subidor
};
