#include "ImagenTextura.h"

#include <FreeImage.h>

#include <cstring>
#include <limits>
#include <memory>

namespace {

struct LiberaBitmap {
    void operator()(FIBITMAP* b) const { FreeImage_Unload(b); }
};
using Bitmap = std::unique_ptr<FIBITMAP, LiberaBitmap>;

struct CierraMemoria {
    void operator()(FIMEMORY* m) const { FreeImage_CloseMemory(m); }
};

// Largest picture accepted: far more than any texture of the game, and
// small enough that its 32-bit copy stays within 32 MB.
constexpr unsigned kLadoMaximo = 8192;
constexpr unsigned long long kPixelesMaximos = 8ull << 20;

bool tamanoAceptable(unsigned w, unsigned h)
{
    return w > 0 && h > 0 && w <= kLadoMaximo && h <= kLadoMaximo &&
           static_cast<unsigned long long>(w) * h <= kPixelesMaximos;
}

// The picture's size from its header alone where the format allows, so
// that an oversized one is refused before its pixels are decoded.
bool cabeceraAceptable(FIBITMAP* cabecera)
{
    return cabecera && tamanoAceptable(FreeImage_GetWidth(cabecera), FreeImage_GetHeight(cabecera));
}

} // namespace

bool prepararImagen(FIBITMAP* bitmap, ImagenTextura& salida)
{
    if (!bitmap || !FreeImage_HasPixels(bitmap))
        return false;
    const unsigned w = FreeImage_GetWidth(bitmap), h = FreeImage_GetHeight(bitmap);
    if (!tamanoAceptable(w, h))
        return false;
    const bool alfa = FreeImage_IsTransparent(bitmap) || FreeImage_GetBPP(bitmap) == 32;
    const bool yaListo = FreeImage_GetImageType(bitmap) == FIT_BITMAP &&
                         (FreeImage_GetBPP(bitmap) == 24 || FreeImage_GetBPP(bitmap) == 32);
    Bitmap convertida;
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

bool leerImagen(const std::string& archivo, ImagenTextura& salida)
{
    FREE_IMAGE_FORMAT fif = FreeImage_GetFileType(archivo.c_str(), 0);
    if (fif == FIF_UNKNOWN)
        fif = FreeImage_GetFIFFromFilename(archivo.c_str());
    if (fif == FIF_UNKNOWN || !FreeImage_FIFSupportsReading(fif))
        return false;
    Bitmap cabecera(FreeImage_Load(fif, archivo.c_str(), FIF_LOAD_NOPIXELS));
    if (!cabeceraAceptable(cabecera.get()))
        return false;
    Bitmap b(FreeImage_Load(fif, archivo.c_str(), 0));
    return prepararImagen(b.get(), salida);
}

bool leerImagenMemoria(const std::uint8_t* datos, std::size_t tam, ImagenTextura& salida)
{
    if (!datos || tam == 0 || tam > std::numeric_limits<DWORD>::max())
        return false;
    std::unique_ptr<FIMEMORY, CierraMemoria> mem(
        FreeImage_OpenMemory(const_cast<BYTE*>(datos), static_cast<DWORD>(tam)));
    if (!mem)
        return false;
    const FREE_IMAGE_FORMAT fif = FreeImage_GetFileTypeFromMemory(mem.get(), 0);
    if (fif == FIF_UNKNOWN || !FreeImage_FIFSupportsReading(fif))
        return false;
    Bitmap cabecera(FreeImage_LoadFromMemory(fif, mem.get(), FIF_LOAD_NOPIXELS));
    if (!cabeceraAceptable(cabecera.get()))
        return false;
    FreeImage_SeekMemory(mem.get(), 0, SEEK_SET);
    Bitmap b(FreeImage_LoadFromMemory(fif, mem.get(), 0));
    return prepararImagen(b.get(), salida);
}
