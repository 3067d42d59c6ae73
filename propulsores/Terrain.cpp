#include "Terrain.h"

#include <FreeImage.h>

#include <algorithm>
#include <cmath>
#include <iostream>
#include <limits>

namespace {

struct CierraMemoria {
    void operator()(FIMEMORY* m) const { FreeImage_CloseMemory(m); }
};

// True when the picture's size is known and within bounds (checked on the
// header alone where the format allows, before any pixel is decoded).
bool tamanoAceptable(FIBITMAP* cabecera)
{
    if (!cabecera)
        return false;
    const unsigned w = FreeImage_GetWidth(cabecera), h = FreeImage_GetHeight(cabecera);
    return w > 0 && h > 0 && w <= kLadoMaximoMapa && h <= kLadoMaximoMapa &&
           static_cast<unsigned long long>(w) * h <= kPixelesMaximosMapa;
}

} // namespace

void Terrain::LiberaBitmap::operator()(FIBITMAP* b) const { FreeImage_Unload(b); }

Terrain::Terrain() : alturas_(static_cast<std::size_t>(kN) * kN, 0.0f)
{
    leerMapa(archivoMapa_, std::cout, std::cerr);
}

Terrain::Terrain(const char*) : alturas_(static_cast<std::size_t>(kN) * kN, 0.0f) {}

void Terrain::setAltura(int i, int j, float h)
{
    alturas_[indice(i, j)] = h;
    listaPendiente_ = true;
}

float Terrain::getHeight(FIBITMAP* imagen, float x, float z)
{
    if (!imagen)
        return 0.0f;
    const unsigned w = FreeImage_GetWidth(imagen), h = FreeImage_GetHeight(imagen);
    if (w == 0 || h == 0)
        return 0.0f;
    const float fx = static_cast<float>(w - 1) * x / 100.0f;
    const float fz = static_cast<float>(h - 1) * z / 100.0f;
    if (!(fx >= 0.0f && fz >= 0.0f && fx < static_cast<float>(w) && fz < static_cast<float>(h)))
        return 0.0f;
    RGBQUAD color{};
    if (!FreeImage_GetPixelColor(imagen, static_cast<unsigned>(fx), static_cast<unsigned>(fz), &color))
        return 0.0f;
    return static_cast<float>(color.rgbRed) / 256.0f;
}

void Terrain::cargarAlturas(FIBITMAP* imagen)
{
    n_ = kN;
    for (float fi = 0; fi < static_cast<float>(n_); fi += 1.0f)
        for (float fj = 0; fj < static_cast<float>(n_); fj += 1.0f)
            alturas_[indice(static_cast<int>(fi), static_cast<int>(fj))] =
                4.0f * getHeight(imagen, kPaso * fi, kPaso * fj);
    listaPendiente_ = true;
}

bool Terrain::alturasDeImagen(FIBITMAP* imagen, std::ostream& err)
{
    RGBQUAD muestra{};
    if (!imagen || !FreeImage_HasPixels(imagen) || !FreeImage_GetPixelColor(imagen, 0, 0, &muestra)) {
        err << "El mapa de alturas no tiene colores de 24 o 32 bits que leer: el terreno queda plano" << std::endl;
        std::fill(alturas_.begin(), alturas_.end(), 0.0f);
        listaPendiente_ = true;
        return false;
    }
    cargarAlturas(imagen);
    return true;
}

bool Terrain::leerMapa(const std::string& archivo, std::ostream& out, std::ostream& err)
{
    archivoMapa_ = archivo;
    const FREE_IMAGE_FORMAT fif = FreeImage_GetFIFFromFilename(archivo.c_str());
    if (fif == FIF_UNKNOWN)
        err << "No se puede cargar el archivo de textura por defecto";
    else if (fif == FIF_BMP)
        out << "es mapa de bits" << std::endl;

    imagen_.reset();
    if (fif != FIF_UNKNOWN && FreeImage_FIFSupportsReading(fif)) {
        std::unique_ptr<FIBITMAP, LiberaBitmap> cabecera(
            FreeImage_Load(fif, archivo.c_str(), FIF_LOAD_NOPIXELS));
        if (tamanoAceptable(cabecera.get()))
            imagen_.reset(FreeImage_Load(fif, archivo.c_str(), 0));
    }
    if (!imagen_)
        err << "No se puede cargar el archivo de textura al terrain" << std::endl;

    n_ = kN;
    out << "TAMANO DE LA MATRIZ DE ALTURAS: " << n_ << std::endl;
    if (!imagen_) {
        std::fill(alturas_.begin(), alturas_.end(), 0.0f);
        listaPendiente_ = true;
        return false;
    }
    return alturasDeImagen(imagen_.get(), err);
}

bool Terrain::leerMapaMemoria(const std::uint8_t* datos, std::size_t tam, std::ostream& out, std::ostream& err)
{
    imagen_.reset();
    FREE_IMAGE_FORMAT fif = FIF_UNKNOWN;
    std::unique_ptr<FIMEMORY, CierraMemoria> mem;
    if (datos && tam > 0 && tam <= std::numeric_limits<DWORD>::max()) {
        mem.reset(FreeImage_OpenMemory(const_cast<BYTE*>(datos), static_cast<DWORD>(tam)));
        if (mem)
            fif = FreeImage_GetFileTypeFromMemory(mem.get(), 0);
    }
    if (fif == FIF_UNKNOWN)
        err << "No se puede cargar el archivo de textura por defecto";
    else if (fif == FIF_BMP)
        out << "es mapa de bits" << std::endl;
    if (fif != FIF_UNKNOWN && FreeImage_FIFSupportsReading(fif)) {
        std::unique_ptr<FIBITMAP, LiberaBitmap> cabecera(FreeImage_LoadFromMemory(fif, mem.get(), FIF_LOAD_NOPIXELS));
        if (tamanoAceptable(cabecera.get())) {
            FreeImage_SeekMemory(mem.get(), 0, SEEK_SET);
            imagen_.reset(FreeImage_LoadFromMemory(fif, mem.get(), 0));
        }
    }
    if (!imagen_)
        err << "No se puede cargar el archivo de textura al terrain" << std::endl;
    n_ = kN;
    out << "TAMANO DE LA MATRIZ DE ALTURAS: " << n_ << std::endl;
    if (!imagen_) {
        std::fill(alturas_.begin(), alturas_.end(), 0.0f);
        listaPendiente_ = true;
        return false;
    }
    return alturasDeImagen(imagen_.get(), err);
}

std::optional<float> Terrain::alturaSuelo(float x, float z) const
{
    if (!(x > 0.0f && x < kLado && z > 0.0f && z < kLado))
        return std::nullopt;
    const long i = std::lround(x * static_cast<float>(n_) / kLado);
    const long j = std::lround(z * static_cast<float>(n_) / kLado);
    if (i > n_ - 1 || j > n_ - 1)
        return std::nullopt;
    return alturas_[indice(static_cast<int>(i), static_cast<int>(j))];
}

float Terrain::getHeightFromXZCoordFromMatrix(float x, float z) const
{
    return alturaSuelo(x, z).value_or(kSinSuelo);
}

bool Terrain::boom(float x, float y, float z)
{
    if (!(x >= 0.0f && z >= 0.0f && x <= kLado && z <= kLado)) {
        std::cerr << "Error en las coordenadas x, y, z de Boom." << std::endl;
        return false;
    }
    const int ci = static_cast<int>(x * static_cast<float>(n_) / kLado);
    const int cj = static_cast<int>(z * static_cast<float>(n_) / kLado);
    for (int i = std::max(ci - 10, 0); i <= std::min(ci + 10, n_ - 1); ++i)
        for (int j = std::max(cj - 10, 0); j <= std::min(cj + 10, n_ - 1); ++j) {
            const int d = static_cast<int>(std::sqrt(static_cast<float>((ci - i) * (ci - i) + (cj - j) * (cj - j))));
            float& h = alturas_[indice(i, j)];
            const float salto = y - h;
            // |trunc(y - h)| <= 4, written so that a far gap never meets an int
            if (d <= 10 && std::fabs(salto) < 5.0f)
                h -= static_cast<float>(10 - d);
        }
    listaPendiente_ = true;
    return true;
}

// The display list lives as long as the graphics context: the game keeps
// its terrain for the whole run.
Terrain::~Terrain() = default;
