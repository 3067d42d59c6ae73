#include "Imagen.h"

#include <cstdio>

Imagen cargarImagen(const char* nombre, unsigned int bits) {
    FREE_IMAGE_FORMAT fif = FreeImage_GetFileType(nombre, 0);
    if (fif == FIF_UNKNOWN)
        fif = FreeImage_GetFIFFromFilename(nombre);
    Imagen bmp(fif == FIF_UNKNOWN || !FreeImage_FIFSupportsReading(fif) ? nullptr : FreeImage_Load(fif, nombre, 0));
    if (!bmp) {
        std::printf("no se pudo leer la imagen %s\n", nombre);
        return nullptr;
    }
    if (FreeImage_GetImageType(bmp.get()) != FIT_BITMAP || FreeImage_GetBPP(bmp.get()) != bits) {
        Imagen conv(bits == 32 ? FreeImage_ConvertTo32Bits(bmp.get()) : FreeImage_ConvertTo24Bits(bmp.get()));
        if (!conv || FreeImage_GetBPP(conv.get()) != bits) {
            std::printf("no se pudo convertir la imagen %s a %u bits\n", nombre, bits);
            return nullptr;
        }
        bmp = std::move(conv);
    }
    return bmp;
}
