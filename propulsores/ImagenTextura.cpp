#include "ImagenTextura.h"

#include "LectorImagen.h"

#include <FreeImage.h>

#include <cstring>

bool prepararImagen(FIBITMAP* bitmap, ImagenTextura& salida)
{
    if (!bitmap || !FreeImage_HasPixels(bitmap))
        return false;
    const unsigned w = FreeImage_GetWidth(bitmap), h = FreeImage_GetHeight(bitmap);
    if (w == 0 || h == 0 || w > kLadoMaximoImagen || h > kLadoMaximoImagen ||
        static_cast<unsigned long long>(w) * h > kPixelesMaximosImagen)
        return false;
    const bool alfa = FreeImage_IsTransparent(bitmap) || FreeImage_GetBPP(bitmap) == 32;
    const bool yaListo = FreeImage_GetImageType(bitmap) == FIT_BITMAP &&
                         (FreeImage_GetBPP(bitmap) == 24 || FreeImage_GetBPP(bitmap) == 32);
    BitmapFI convertida;
    FIBITMAP* fuente = bitmap;
    if (!yaListo || (alfa && FreeImage_GetBPP(bitmap) != 32)) {
        convertida.reset(alfa ? FreeImage_ConvertTo32Bits(bitmap) : FreeImage_ConvertTo24Bits(bitmap));
        if (!convertida)
            return false;
        fuente = convertida.get();
    }
    const unsigned bpp = FreeImage_GetBPP(fuente);
    if (bpp != 24 && bpp != 32)
        return false;
    salida.ancho = static_cast<int>(w);
    salida.alto = static_cast<int>(h);
    salida.bytesPorPixel = static_cast<int>(bpp / 8);
    const std::size_t fila = static_cast<std::size_t>(w) * salida.bytesPorPixel;
    salida.pixeles.assign(fila * h, 0);
    for (unsigned y = 0; y < h; ++y) {
        const BYTE* linea = FreeImage_GetScanLine(fuente, static_cast<int>(y));
        if (!linea)
            return false;
        std::memcpy(&salida.pixeles[fila * y], linea, fila);
    }
    return true;
}

namespace {
const char* const kNoConvertible = "the picture's pixels cannot be turned into 24 or 32 bits";
} // namespace

bool leerImagen(const std::string& archivo, ImagenTextura& salida, std::string& error)
{
    const BitmapFI bitmap = leerArchivoImagen(archivo, error);
    if (!bitmap)
        return false;
    if (!prepararImagen(bitmap.get(), salida)) {
        error = archivo + ": " + kNoConvertible;
        return false;
    }
    return true;
}

bool leerImagenMemoria(const std::uint8_t* datos, std::size_t tam, ImagenTextura& salida, std::string& error)
{
    const BitmapFI bitmap = decodificarImagen(datos, tam, error);
    if (!bitmap)
        return false;
    if (!prepararImagen(bitmap.get(), salida)) {
        error = kNoConvertible;
        return false;
    }
    return true;
}
