#include "Imagen.h"

#include "checked_read.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

namespace {

// Closes a FreeImage memory stream when it goes out of scope.
struct CerrarMemoria {
    void operator()(FIMEMORY* m) const {
        if (m)
            FreeImage_CloseMemory(m);
    }
};
using Memoria = std::unique_ptr<FIMEMORY, CerrarMemoria>;

// The game's pictures are JPEG screens and textures of at most 2048 x 1024
// (under 200 KB) and two small PNG sprites; a picture of up to 2048 a side
// is still taken, past that (or past 8 MB of file) it is refused before
// anything is decoded.
constexpr std::size_t kMaxBytes = 8u << 20;
constexpr std::uint32_t kMaxLado = 2048;
constexpr std::uint64_t kMaxPixeles = 2048u * 2048u;

// The kinds of picture the game's files use, told by their first bytes.
FREE_IMAGE_FORMAT tipoPorCabecera(const std::vector<std::uint8_t>& b) {
    if (platform::looksLikePng(b.data(), b.size()))
        return FIF_PNG;
    if (platform::looksLikeJpeg(b.data(), b.size()))
        return FIF_JPEG;
    return FIF_UNKNOWN;
}

bool cabe(std::uint64_t w, std::uint64_t h) {
    return w > 0 && h > 0 && w <= kMaxLado && h <= kMaxLado && w * h <= kMaxPixeles;
}

// Why a picture read whole must not be decoded, or "" when it may be.
std::string revisar(FREE_IMAGE_FORMAT tipo, const std::vector<std::uint8_t>& b) {
    if (tipo == FIF_PNG)
        return platform::checkPng(b.data(), b.size(), kMaxLado, kMaxPixeles);
    if (tipo == FIF_JPEG)
        return platform::checkJpeg(b.data(), b.size(), kMaxLado, kMaxPixeles);
    return "not a PNG or JPEG picture";
}

} // namespace

Imagen cargarImagen(const char* nombre, unsigned int bits) {
    // The file is read whole (with a cap) and its kind and size are checked
    // from its header before FreeImage decodes it from memory: FreeImage
    // reading the file itself believes any length or size the file declares.
    std::vector<std::uint8_t> bytes;
    std::string motivo;
    Imagen bmp;
    if (platform::readWholeFile(nombre, kMaxBytes, bytes, motivo)) {
        const FREE_IMAGE_FORMAT fif = tipoPorCabecera(bytes);
        motivo = revisar(fif, bytes);
        if (motivo.empty()) {
            Memoria mem(FreeImage_OpenMemory(bytes.data(), static_cast<DWORD>(bytes.size())));
            if (mem)
                bmp.reset(FreeImage_LoadFromMemory(fif, mem.get(), 0));
            // The decoder's own size, not the header's, is what the upload reads.
            if (bmp && !cabe(FreeImage_GetWidth(bmp.get()), FreeImage_GetHeight(bmp.get())))
                bmp.reset();
        }
    }
    if (!bmp) {
        if (motivo.empty())
            std::printf("no se pudo leer la imagen %s\n", nombre);
        else
            std::printf("no se pudo leer la imagen %s: %s\n", nombre, motivo.c_str());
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
