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

std::uint32_t bigEndian16(const std::uint8_t* b) { return static_cast<std::uint32_t>(b[0]) << 8 | b[1]; }

// The kinds of picture the game's files use, told by their first bytes.
FREE_IMAGE_FORMAT tipoPorCabecera(const std::vector<std::uint8_t>& b) {
    if (platform::looksLikePng(b.data(), b.size()))
        return FIF_PNG;
    if (b.size() >= 3 && b[0] == 0xFF && b[1] == 0xD8 && b[2] == 0xFF)
        return FIF_JPEG;
    return FIF_UNKNOWN;
}

std::string rechazoPorTamano(std::uint64_t w, std::uint64_t h) {
    if (w == 0 || h == 0 || w > kMaxLado || h > kMaxLado || w * h > kMaxPixeles)
        return "a picture of " + std::to_string(w) + " x " + std::to_string(h) + " pixels; at most " +
               std::to_string(kMaxLado) + " a side and " + std::to_string(kMaxPixeles) + " pixels";
    return "";
}

// A JPEG's size from its frame header (SOF0..SOF15 but DHT, JPG and DAC),
// found by walking the marker segments that come before the scan; every
// segment must lie inside the file.
std::string revisarJpeg(const std::vector<std::uint8_t>& b) {
    std::size_t at = 2;
    for (;;) {
        while (at < b.size() && b[at] == 0xFF)
            ++at; // fill bytes before a marker
        if (at >= b.size())
            return "the picture is cut short";
        if (b[at - 1] != 0xFF)
            return "not a JPEG picture";
        const std::uint8_t marca = b[at++];
        if (marca == 0x01 || (marca >= 0xD0 && marca <= 0xD8))
            continue; // markers without a segment
        if (marca == 0xD9 || marca == 0xDA)
            return "the picture has no frame header";
        if (b.size() - at < 2)
            return "the picture is cut short";
        const std::size_t largo = bigEndian16(&b[at]);
        if (largo < 2 || largo > b.size() - at)
            return "the picture is cut short";
        const bool marco = marca >= 0xC0 && marca <= 0xCF && marca != 0xC4 && marca != 0xC8 && marca != 0xCC;
        if (marco) {
            if (largo < 7)
                return "the picture is cut short";
            // Precision, then height, then width.
            return rechazoPorTamano(bigEndian16(&b[at + 5]), bigEndian16(&b[at + 3]));
        }
        at += largo;
    }
}

// Why a picture read whole must not be decoded, or "" when it may be.
std::string revisar(FREE_IMAGE_FORMAT tipo, const std::vector<std::uint8_t>& b) {
    if (tipo == FIF_PNG)
        return platform::checkPng(b.data(), b.size(), kMaxLado, kMaxPixeles);
    if (tipo == FIF_JPEG)
        return revisarJpeg(b);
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
            if (bmp && !rechazoPorTamano(FreeImage_GetWidth(bmp.get()), FreeImage_GetHeight(bmp.get())).empty())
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
