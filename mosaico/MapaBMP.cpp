/*
 * Decodes pictures from memory or from a file into plain values the terrain can use. The path
 * overloads read the whole file under a size limit and pass the bytes to the memory overloads.
 * These check the header or frame before SDL or SDL_image decodes anything, so later steps can
 * rely on the declared sizes. Failures come back as false or null with a reason in error, and
 * surfaces are released by Superficie_ptr.
 */
#include "MapaBMP.h"

#include <SDL/SDL_image.h>

#include "Alturas.h"
#include "checked_read.h"

namespace {

const long kLadoMaximo = 16384; // pixels, either side
// 64 MiB also fits the int size that SDL_RWFromConstMem takes.
const size_t kBmpBytesMaximos = 64u << 20;

std::uint32_t le16(const std::uint8_t* p) { return p[0] | (p[1] << 8); }
std::uint32_t le32(const std::uint8_t* p)
{
    // The top byte is widened to unsigned before the shift, since 0x80 or more shifted by 24 does
    // not fit a signed int. The bytes 28 00 00 00 (hex) give 40.
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

// What SDL's BMP reader would trust from the header, checked against the
// bytes that are really there.
bool cabeceraValida(const std::uint8_t* d, size_t tam, std::string& error)
{
    // 26 bytes are the 14 of the file header plus the 12 of the shortest picture header, enough
    // for the reads up to d + 25.
    if (tam < 26 || d[0] != 'B' || d[1] != 'M') {
        error = "no es un BMP";
        return false;
    }
    const std::uint32_t inicio = le32(d + 10);
    const std::uint32_t cab = le32(d + 14);
    long ancho, alto;
    std::uint32_t bits, compresion = 0, colores = 0;
    size_t tamColor = 4;
    // The 12-byte header has 16-bit sizes and palette entries of 3 bytes; the others share the
    // field offsets read below.
    if (cab == 12) {
        ancho = le16(d + 18);
        alto = le16(d + 20);
        bits = le16(d + 24);
        tamColor = 3;
    } else if (cab == 40 || cab == 52 || cab == 56 || cab == 64 || cab == 108 || cab == 124) {
        if (tam < 14 + 40) {
            error = "cabecera cortada";
            return false;
        }
        ancho = static_cast<std::int32_t>(le32(d + 18));
        alto = static_cast<std::int32_t>(le32(d + 22));
        bits = le16(d + 28);
        compresion = le32(d + 30);
        colores = le32(d + 46);
    } else {
        error = "cabecera desconocida";
        return false;
    }
    // A negative height means rows stored from the top down; only the number of rows matters here.
    // A negative width is refused by the minimum size below.
    if (alto < 0)
        alto = -alto;
    if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32) {
        error = "bits por pixel no soportados";
        return false;
    }
    if (compresion != 0 && !(compresion == 3 && (bits == 16 || bits == 32))) {
        error = "BMP comprimido no soportado";
        return false;
    }
    if (ancho < alturas::kLado || alto < alturas::kLado) {
        error = "menor que 50 x 50 pixels";
        return false;
    }
    if (ancho > kLadoMaximo || alto > kLadoMaximo) {
        error = "demasiado grande";
        return false;
    }
    size_t paleta = 0;
    if (bits <= 8) {
        const std::uint32_t maximo = 1u << bits;
        if (colores > maximo) {
            error = "paleta demasiado grande";
            return false;
        }
        // A count of 0 means a full palette. With 8 bits and a 40-byte header that is 256 * 4 =
        // 1024 bytes, so pixels may start at 14 + 40 + 1024 = 1078 at the earliest.
        paleta = (colores ? colores : maximo) * tamColor;
    }
    const size_t mascaras = (compresion == 3 && cab == 40) ? 12 : 0;
    if (static_cast<size_t>(inicio) < 14 + cab + mascaras + paleta) {
        error = "datos de pixels dentro de la cabecera";
        return false;
    }
    // Rows are padded to 4 bytes: 50 pixels of 24 bits are 1200 bits, which take 152 bytes.
    const size_t fila = ((static_cast<size_t>(ancho) * bits + 31) / 32) * 4;
    // The start is compared first so the subtraction cannot wrap, and dividing avoids a product
    // that could overflow. The minimum width checked above keeps fila from being zero.
    if (inicio > tam || (tam - inicio) / fila < static_cast<size_t>(alto)) {
        error = "archivo cortado";
        return false;
    }
    return true;
}

} // namespace

bool leerMapaBMP(const std::uint8_t* datos, size_t tam, std::vector<std::uint8_t>& valores, std::string& error)
{
    if (!cabeceraValida(datos, tam, error))
        return false;
    SDL_RWops* rw = SDL_RWFromConstMem(datos, static_cast<int>(tam));
    // The 1 makes SDL close rw, on failure too, so it must not be closed here.
    Superficie_ptr img(rw ? SDL_LoadBMP_RW(rw, 1) : nullptr);
    if (!img) {
        error = SDL_GetError();
        return false;
    }
    const int bpp = img->format->BytesPerPixel;
    if (img->w < alturas::kLado || img->h < alturas::kLado || bpp < 1) {
        error = "menor que 50 x 50 pixels";
        return false;
    }
    valores.assign(static_cast<size_t>(alturas::kLado) * alturas::kLado, 0);
    // The pixel pointer of such a surface is valid only between lock and unlock.
    if (SDL_MUSTLOCK(img.get()))
        SDL_LockSurface(img.get());
    const auto* px = static_cast<const std::uint8_t*>(img->pixels);
    // The column i is the outer index of valores, while the picture is stored by rows of pitch
    // bytes. With 3 bytes a pixel and a pitch of 152, i = 2 and j = 1 reads byte 158 into
    // valores[101]. In a palette picture this byte is the index, not the colour.
    for (int i = 0; i < alturas::kLado; ++i)
        for (int j = 0; j < alturas::kLado; ++j)
            valores[static_cast<size_t>(i) * alturas::kLado + j] = px[j * img->pitch + i * bpp];
    if (SDL_MUSTLOCK(img.get()))
        SDL_UnlockSurface(img.get());
    return true;
}

bool leerMapaBMP(const std::string& ruta, std::vector<std::uint8_t>& valores, std::string& error)
{
    std::vector<std::uint8_t> bytes;
    std::string motivo;
    if (!platform::readWholeFile(ruta, kBmpBytesMaximos, bytes, motivo)) {
        error = "no se pudo leer el archivo";
        return false;
    }
    return leerMapaBMP(bytes.data(), bytes.size(), valores, error);
}

Superficie_ptr leerImagenRGBA(const std::uint8_t* datos, size_t tam, std::string& error)
{
    // The frame is checked before libpng sees it: libpng trusts a chunk's
    // declared length and the picture's declared size, and allocates for
    // them before it reads a pixel.
    error = platform::checkPng(datos, tam, kPngLadoMaximo, kPngPixelesMaximos);
    if (!error.empty())
        return nullptr;
    SDL_RWops* rw = SDL_RWFromConstMem(datos, static_cast<int>(tam));
    Superficie_ptr img(rw ? IMG_LoadPNG_RW(rw) : nullptr);
    // IMG_LoadPNG_RW leaves the stream open, unlike the BMP call above, so it is closed here
    // whether or not decoding worked.
    if (rw)
        SDL_RWclose(rw);
    if (!img) {
        error = SDL_GetError();
        return nullptr;
    }
    // Bytes R, G, B, A in memory, whatever the machine's byte order.
    const std::uint8_t orden[4] = {0, 1, 2, 3};
    // Masks apply to the pixel as a 32-bit number, so the one that selects byte 0 depends on the
    // byte order, which this test finds.
    const bool bajo = *reinterpret_cast<const std::uint32_t*>(orden) == 0x03020100u;
    SDL_PixelFormat fmt{};
    fmt.BitsPerPixel = 32;
    fmt.BytesPerPixel = 4;
    fmt.Rmask = bajo ? 0x000000ffu : 0xff000000u;
    fmt.Gmask = bajo ? 0x0000ff00u : 0x00ff0000u;
    fmt.Bmask = bajo ? 0x00ff0000u : 0x0000ff00u;
    fmt.Amask = bajo ? 0xff000000u : 0x000000ffu;
    fmt.Rshift = bajo ? 0 : 24;
    fmt.Gshift = bajo ? 8 : 16;
    fmt.Bshift = bajo ? 16 : 8;
    fmt.Ashift = bajo ? 24 : 0;
    fmt.alpha = 255;
    Superficie_ptr rgba(SDL_ConvertSurface(img.get(), &fmt, SDL_SWSURFACE));
    if (!rgba)
        error = SDL_GetError();
    return rgba;
}

Superficie_ptr leerImagenRGBA(const std::string& ruta, std::string& error)
{
    std::vector<std::uint8_t> bytes;
    if (!platform::readWholeFile(ruta, kPngBytesMaximos, bytes, error))
        return nullptr;
    return leerImagenRGBA(bytes.data(), bytes.size(), error);
}
