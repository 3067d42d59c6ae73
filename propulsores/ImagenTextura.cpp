/*
 * Turns pictures into tightly packed pixel rows and can enlarge such pixels with linear filtering.
 * Both readers let LectorImagen decode, then pass the bitmap to prepararImagen, which converts it
 * if needed and copies it row by row. The bitmaps are owned locally and freed on return, so the
 * result holds its own bytes. ampliarLineal is independent of that path and works on four-byte
 * pixels only.
 */
#include "ImagenTextura.h"

#include "LectorImagen.h"

#include <FreeImage.h>

#include <algorithm>
#include <cmath>
#include <cstring>

bool prepararImagen(FIBITMAP* bitmap, ImagenTextura& salida)
{
    // A bitmap loaded for its header alone has a size but no pixels to copy.
    if (!bitmap || !FreeImage_HasPixels(bitmap))
        return false;
    const unsigned w = FreeImage_GetWidth(bitmap), h = FreeImage_GetHeight(bitmap);
    // The product is taken in 64 bits, and the limits are applied before any conversion allocates
    // memory.
    if (w == 0 || h == 0 || w > kLadoMaximoImagen || h > kLadoMaximoImagen ||
        static_cast<unsigned long long>(w) * h > kPixelesMaximosImagen)
        return false;
    // A 32-bit bitmap counts as having alpha even if it is fully opaque, so its fourth byte is
    // kept.
    const bool alfa = FreeImage_IsTransparent(bitmap) || FreeImage_GetBPP(bitmap) == 32;
    const bool yaListo = FreeImage_GetImageType(bitmap) == FIT_BITMAP &&
                         (FreeImage_GetBPP(bitmap) == 24 || FreeImage_GetBPP(bitmap) == 32);
    BitmapFI convertida;
    FIBITMAP* fuente = bitmap;
    // A bitmap already in the right form is read in place. Otherwise convertida owns the converted
    // copy and must outlive fuente, which only points into it.
    if (!yaListo || (alfa && FreeImage_GetBPP(bitmap) != 32)) {
        convertida.reset(alfa ? FreeImage_ConvertTo32Bits(bitmap) : FreeImage_ConvertTo24Bits(bitmap));
        if (!convertida)
            return false;
        fuente = convertida.get();
    }
    // The depth is read again because a conversion may have changed it.
    const unsigned bpp = FreeImage_GetBPP(fuente);
    if (bpp != 24 && bpp != 32)
        return false;
    salida.ancho = static_cast<int>(w);
    salida.alto = static_cast<int>(h);
    salida.bytesPorPixel = static_cast<int>(bpp / 8);
    // FreeImage pads its rows to four bytes and this size leaves the padding out: 5 pixels at 24
    // bits use 15 bytes of a 16-byte row. One copy of the whole block would therefore skew the
    // picture.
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
    // The reader has already put its reason in error.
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

std::vector<std::uint8_t> ampliarLineal(const std::vector<std::uint8_t>& rgba, int ancho, int alto, int factor,
                                        std::size_t maximo)
{
    if (ancho < 1 || alto < 1 || factor < 1 || rgba.size() != 4u * static_cast<std::size_t>(ancho) * alto)
        return {};
    const std::size_t an = static_cast<std::size_t>(ancho) * factor, al = static_cast<std::size_t>(alto) * factor;
    // Dividing the limit keeps the byte count from being multiplied out, and the test comes before
    // the large allocation.
    if (an * al > maximo / 4)
        return {};
    // Where a new pixel's centre falls between two old ones along one axis.
    struct Paso {
        int a, b;
        float peso; // of b
    };
    auto pasos = [factor](int n) {
        std::vector<Paso> p(static_cast<std::size_t>(n) * factor);
        for (std::size_t i = 0; i < p.size(); ++i) {
            // With factor 2, new pixel 1 falls at 0.25, between old pixels 0 and 1 with weight
            // 0.25. New pixel 0 falls at -0.25, where both neighbours clamp to 0 and the edge
            // repeats. floor is needed there, as a plain cast would give 0 and a negative weight.
            const float x = (static_cast<float>(i) + 0.5f) / static_cast<float>(factor) - 0.5f;
            const int x0 = static_cast<int>(std::floor(x));
            p[i] = {std::clamp(x0, 0, n - 1), std::clamp(x0 + 1, 0, n - 1), x - static_cast<float>(x0)};
        }
        return p;
    };
    // The steps depend on one axis only, so they are worked out once per column and once per row.
    const std::vector<Paso> px = pasos(ancho), py = pasos(alto);
    std::vector<std::uint8_t> fina(an * al * 4);
    auto en = [&](int x, int y, int c) {
        return static_cast<float>(rgba[(static_cast<std::size_t>(y) * ancho + x) * 4 + c]);
    };
    for (std::size_t j = 0; j < al; ++j)
        for (std::size_t i = 0; i < an; ++i)
            for (int c = 0; c < 4; ++c) {
                const Paso& h = px[i];
                const Paso& v = py[j];
                // Blends along x in two rows, then between the rows. Weights lie from 0 to 1, so
                // the result stays within a byte, and the added 0.5 rounds it: 100 and 200 at
                // weight 0.25 give 125.
                const float abajo = en(h.a, v.a, c) + h.peso * (en(h.b, v.a, c) - en(h.a, v.a, c));
                const float arriba = en(h.a, v.b, c) + h.peso * (en(h.b, v.b, c) - en(h.a, v.b, c));
                fina[(j * an + i) * 4 + c] = static_cast<std::uint8_t>(abajo + v.peso * (arriba - abajo) + 0.5f);
            }
    return fina;
}
