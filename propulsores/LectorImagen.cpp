/*
 * Decodes pictures only after a series of checks, ordered so that little is spent on a bad one.
 * The first bytes choose the format, then come the file size, the picture size and finally the
 * full decode, whose result is measured again. Each failure returns null with a reason, and the
 * owning pointers release whatever FreeImage had opened by then. leerArchivoImagen feeds a whole
 * file through the same path.
 */
#include "LectorImagen.h"

#include "checked_read.h"

#include <FreeImage.h>

#include <vector>

void LiberaBitmapFI::operator()(FIBITMAP* b) const { FreeImage_Unload(b); }

namespace {

struct CierraMemoria {
    void operator()(FIMEMORY* m) const { FreeImage_CloseMemory(m); }
};
using MemoriaFI = std::unique_ptr<FIMEMORY, CierraMemoria>;

std::string tamanoExcesivo(unsigned w, unsigned h)
{
    return "a picture of " + std::to_string(w) + " x " + std::to_string(h) + " pixels; at most " +
           std::to_string(kLadoMaximoImagen) + " a side and " + std::to_string(kPixelesMaximosImagen) + " pixels";
}

bool tamanoAceptable(unsigned w, unsigned h)
{
    // Both limits matter: 4096 x 1024 is exactly the most pixels allowed, while 4096 x 4096 passes
    // the side limit and fails on the total.
    return w > 0 && h > 0 && w <= kLadoMaximoImagen && h <= kLadoMaximoImagen &&
           static_cast<unsigned long long>(w) * h <= kPixelesMaximosImagen;
}

// The size of a BMP or JPEG from its header alone (FreeImage reads no
// pixel for it); "" when it is within the limits.
std::string revisarTamano(FREE_IMAGE_FORMAT fif, FIMEMORY* mem)
{
    BitmapFI cabecera(FreeImage_LoadFromMemory(fif, mem, FIF_LOAD_NOPIXELS));
    // Reading the header moved the stream, and the full decode that follows must start again from
    // the first byte.
    FreeImage_SeekMemory(mem, 0, SEEK_SET);
    if (!cabecera)
        return "the picture's header does not read";
    const unsigned w = FreeImage_GetWidth(cabecera.get()), h = FreeImage_GetHeight(cabecera.get());
    return tamanoAceptable(w, h) ? "" : tamanoExcesivo(w, h);
}

} // namespace

TipoImagen tipoPorCabecera(const std::uint8_t* datos, std::size_t tam)
{
    if (!datos)
        return TipoImagen::Desconocido;
    if (platform::looksLikePng(datos, tam))
        return TipoImagen::PNG;
    // The length is tested before the bytes, so a short buffer falls through to Desconocido
    // without being read past its end.
    if (tam >= 2 && datos[0] == 'B' && datos[1] == 'M')
        return TipoImagen::BMP;
    if (tam >= 3 && datos[0] == 0xFF && datos[1] == 0xD8 && datos[2] == 0xFF)
        return TipoImagen::JPEG;
    return TipoImagen::Desconocido;
}

BitmapFI decodificarImagen(const std::uint8_t* datos, std::size_t tam, std::string& error)
{
    FREE_IMAGE_FORMAT fif = FIF_UNKNOWN;
    switch (tipoPorCabecera(datos, tam)) {
    case TipoImagen::PNG: fif = FIF_PNG; break;
    case TipoImagen::BMP: fif = FIF_BMP; break;
    case TipoImagen::JPEG: fif = FIF_JPEG; break;
    case TipoImagen::Desconocido:
        error = "not a PNG, BMP or JPEG picture";
        return nullptr;
    }
    // This bound also guarantees that the size fits the DWORD passed to FreeImage below.
    if (tam > kBytesMaximosImagen) {
        error = "the picture file is larger than " + std::to_string(kBytesMaximosImagen) + " bytes";
        return nullptr;
    }
    // A PNG is checked on its raw bytes before FreeImage sees it; the other two kinds get their
    // size check from FreeImage's header-only load further down.
    if (fif == FIF_PNG) {
        error = platform::checkPng(datos, tam, kLadoMaximoImagen, kPixelesMaximosImagen);
        if (!error.empty())
            return nullptr;
    }
    // FreeImage wraps the caller's bytes rather than copying them, so datos must stay valid until
    // decoding ends. The cast is there because the function takes a non-const pointer.
    MemoriaFI mem(FreeImage_OpenMemory(const_cast<BYTE*>(datos), static_cast<DWORD>(tam)));
    if (!mem) {
        error = "the picture does not open";
        return nullptr;
    }
    if (fif != FIF_PNG) {
        error = revisarTamano(fif, mem.get());
        if (!error.empty())
            return nullptr;
    }
    BitmapFI bitmap(FreeImage_LoadFromMemory(fif, mem.get(), 0));
    if (!bitmap || !FreeImage_HasPixels(bitmap.get())) {
        error = "the picture does not decode";
        return nullptr;
    }
    // The limits are applied to the decoded bitmap too, so the result does not rest on what the
    // header announced.
    const unsigned w = FreeImage_GetWidth(bitmap.get()), h = FreeImage_GetHeight(bitmap.get());
    if (!tamanoAceptable(w, h)) {
        error = tamanoExcesivo(w, h);
        return nullptr;
    }
    error.clear();
    return bitmap;
}

BitmapFI leerArchivoImagen(const std::string& archivo, std::string& error)
{
    std::vector<std::uint8_t> bytes;
    // A read failure passes on the reader's own reason; the file name is added here only to
    // decoding failures.
    if (!platform::readWholeFile(archivo, kBytesMaximosImagen, bytes, error))
        return nullptr;
    BitmapFI bitmap = decodificarImagen(bytes.data(), bytes.size(), error);
    if (!bitmap)
        error = archivo + ": " + error;
    return bitmap;
}
