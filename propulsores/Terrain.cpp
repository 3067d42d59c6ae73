/*
 * Holds the ground as a square grid of heights, taken from the red channel of an image, and
 * answers height queries, digs craters and builds the mesh from it. Reading from a file and from
 * memory meet in tomarImagen, which fills the grid or leaves it flat, so a failed read still gives
 * usable ground. Code that changes heights also sets `listaPendiente_`, to mark that the drawn
 * form no longer matches the grid.
 */
#include "Terrain.h"

#include <FreeImage.h>

#include <algorithm>
#include <cmath>
#include <iostream>

Terrain::Terrain() : alturas_(static_cast<std::size_t>(kN) * kN, 0.0f)
{
    leerMapa(archivoMapa_, std::cout, std::cerr);
}

// The argument is ignored: it only selects this constructor, which reads no map and leaves the
// ground flat at 0.
Terrain::Terrain(const char*) : alturas_(static_cast<std::size_t>(kN) * kN, 0.0f) {}

void Terrain::setAltura(int i, int j, float h)
{
    alturas_[indice(i, j)] = h;
    listaPendiente_ = true;
}

// Takes the slope between the neighbours on either side. At the border the missing neighbour is
// replaced by the point itself, and dividing by the real span (1 step instead of 2) keeps the
// slope right. A rise of 1 per unit along x gives (-1, 1, 0), normalized to about (-0.707, 0.707,
// 0). The y of 1 keeps the length from being zero.
CVector Terrain::normal(int i, int j) const
{
    const int i0 = std::max(i - 1, 0), i1 = std::min(i + 1, kN - 1);
    const int j0 = std::max(j - 1, 0), j1 = std::min(j + 1, kN - 1);
    const float dx = (altura(i1, j) - altura(i0, j)) / (kPaso * static_cast<float>(i1 - i0));
    const float dz = (altura(i, j1) - altura(i, j0)) / (kPaso * static_cast<float>(j1 - j0));
    CVector n = vec(-dx, 1.0f, -dz);
    n.normalize();
    return n;
}

// Fills one vertex per grid point, then the quads grouped in square blocks, each with its index
// range and bounding box.
void Terrain::construirMalla(Malla& m) const
{
    const std::size_t puntos = static_cast<std::size_t>(kN) * kN;
    m.posiciones.resize(3 * puntos);
    m.normales.resize(3 * puntos);
    m.texturas.resize(2 * puntos);
    for (int i = 0; i < kN; ++i)
        for (int j = 0; j < kN; ++j) {
            const std::size_t k = indice(i, j);
            const float x = kPaso * static_cast<float>(i), z = kPaso * static_cast<float>(j);
            const CVector n = normal(i, j);
            m.posiciones[3 * k] = x;
            m.posiciones[3 * k + 1] = alturas_[k];
            m.posiciones[3 * k + 2] = z;
            m.normales[3 * k] = n.x;
            m.normales[3 * k + 1] = n.y;
            m.normales[3 * k + 2] = n.z;
            m.texturas[2 * k] = coordenadaTextura(x);
            m.texturas[2 * k + 1] = coordenadaTextura(z);
        }
    m.indices.clear();
    m.indices.reserve(4 * static_cast<std::size_t>(kN - 1) * (kN - 1));
    m.bloques.clear();
    for (int bi = 0; bi < kN - 1; bi += kBloque)
        for (int bj = 0; bj < kN - 1; bj += kBloque) {
            // The last block of a row or column is cut at the grid's edge when kBloque does not
            // divide kN - 1.
            const int i1 = std::min(bi + kBloque, kN - 1), j1 = std::min(bj + kBloque, kN - 1);
            Bloque b{m.indices.size(), 0, kPaso * static_cast<float>(bi), kPaso * static_cast<float>(i1), 0, 0,
                     kPaso * static_cast<float>(bj), kPaso * static_cast<float>(j1)};
            b.y0 = b.y1 = altura(bi, bj);
            // Includes i1 and j1, unlike the quad loop below: the last quad uses those points as
            // its far corners, so the box must contain them.
            for (int i = bi; i <= i1; ++i)
                for (int j = bj; j <= j1; ++j) {
                    b.y0 = std::min(b.y0, altura(i, j));
                    b.y1 = std::max(b.y1, altura(i, j));
                }
            // The corners run counterclockwise seen from above, the front side by GL's default, so
            // back-face culling keeps the top of the ground.
            for (int i = bi; i < i1; ++i)
                for (int j = bj; j < j1; ++j)
                    for (std::size_t k : {indice(i, j), indice(i, j + 1), indice(i + 1, j + 1), indice(i + 1, j)})
                        m.indices.push_back(static_cast<unsigned>(k));
            b.cuenta = m.indices.size() - b.primero;
            m.bloques.push_back(b);
        }
}

// Here x and z are percentages of the image, not pixels: in an image 129 wide, x = 50 reads column
// 64. Returns red / 256, so at most 255 / 256, and 0 whenever there is no pixel to read.
float Terrain::getHeight(FIBITMAP* imagen, float x, float z)
{
    if (!imagen)
        return 0.0f;
    const unsigned w = FreeImage_GetWidth(imagen), h = FreeImage_GetHeight(imagen);
    if (w == 0 || h == 0)
        return 0.0f;
    const float fx = static_cast<float>(w - 1) * x / 100.0f;
    const float fz = static_cast<float>(h - 1) * z / 100.0f;
    // Written as a negated test so that NaN is refused as well, before the casts to unsigned.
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
    // Heights are four times the red fraction: red 128 gives 2, and 255 about 3.98.
    for (float fi = 0; fi < static_cast<float>(n_); fi += 1.0f)
        for (float fj = 0; fj < static_cast<float>(n_); fj += 1.0f)
            alturas_[indice(static_cast<int>(fi), static_cast<int>(fj))] =
                4.0f * getHeight(imagen, kPaso * fi, kPaso * fj);
    listaPendiente_ = true;
}

bool Terrain::alturasDeImagen(FIBITMAP* imagen, std::ostream& err)
{
    RGBQUAD muestra{};
    // Probes one pixel first: getHeight turns a failed read into 0, so an unreadable format would
    // otherwise pass for a flat map without a message.
    if (!imagen || !FreeImage_HasPixels(imagen) || !FreeImage_GetPixelColor(imagen, 0, 0, &muestra)) {
        err << "El mapa de alturas no tiene colores de 24 o 32 bits que leer: el terreno queda plano" << std::endl;
        std::fill(alturas_.begin(), alturas_.end(), 0.0f);
        listaPendiente_ = true;
        return false;
    }
    cargarAlturas(imagen);
    return true;
}

bool Terrain::tomarImagen(BitmapFI imagen, const std::string& error, std::ostream& out, std::ostream& err)
{
    // Takes ownership and drops the previous image, even when the new one is null.
    imagen_ = std::move(imagen);
    if (!imagen_) {
        if (!error.empty())
            err << "[Image Error]: " << error << std::endl;
        err << "No se puede cargar el archivo de textura al terrain" << std::endl;
    }
    n_ = kN;
    out << "TAMANO DE LA MATRIZ DE ALTURAS: " << n_ << std::endl;
    if (!imagen_) {
        std::fill(alturas_.begin(), alturas_.end(), 0.0f);
        listaPendiente_ = true;
        return false;
    }
    return alturasDeImagen(imagen_.get(), err);
}

bool Terrain::leerMapa(const std::string& archivo, std::ostream& out, std::ostream& err)
{
    archivoMapa_ = archivo;
    const FREE_IMAGE_FORMAT fif = FreeImage_GetFIFFromFilename(archivo.c_str());
    if (fif == FIF_UNKNOWN)
        err << "No se puede cargar el archivo de textura por defecto";
    else if (fif == FIF_BMP)
        out << "es mapa de bits" << std::endl;
    std::string error;
    BitmapFI imagen;
    // With an unknown extension nothing is read and `error` stays empty, so tomarImagen prints
    // only its general message.
    if (fif != FIF_UNKNOWN)
        imagen = leerArchivoImagen(archivo, error);
    return tomarImagen(std::move(imagen), error, out, err);
}

bool Terrain::leerMapaMemoria(const std::uint8_t* datos, std::size_t tam, std::ostream& out, std::ostream& err)
{
    // The header only chooses the message; decoding is tried even for an unknown type.
    const TipoImagen tipo = tipoPorCabecera(datos, tam);
    if (tipo == TipoImagen::Desconocido)
        err << "No se puede cargar el archivo de textura por defecto";
    else if (tipo == TipoImagen::BMP)
        out << "es mapa de bits" << std::endl;
    std::string error;
    BitmapFI imagen = decodificarImagen(datos, tam, error);
    return tomarImagen(std::move(imagen), error, out, err);
}

std::optional<float> Terrain::alturaSuelo(float x, float z) const
{
    // The borders themselves count as having no ground, and NaN fails the test too.
    if (!(x > 0.0f && x < kLado && z > 0.0f && z < kLado))
        return std::nullopt;
    const long i = std::lround(x * static_cast<float>(n_) / kLado);
    const long j = std::lround(z * static_cast<float>(n_) / kLado);
    // Rounding to the nearest point can reach n_ just inside the far edge; that is past the last
    // row, so it also means no ground.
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
    // At x = kLado this gives n_, one past the grid; the clamped loops keep every access inside.
    const int ci = static_cast<int>(x * static_cast<float>(n_) / kLado);
    const int cj = static_cast<int>(z * static_cast<float>(n_) / kLado);
    for (int i = std::max(ci - 10, 0); i <= std::min(ci + 10, n_ - 1); ++i)
        for (int j = std::max(cj - 10, 0); j <= std::min(cj + 10, n_ - 1); ++j) {
            // Distance in grid cells, truncated: an offset of (3, 4) gives 5 and lowers that point
            // by 5. The centre drops by 10, and the square's corners, at 14, are left alone.
            const int d = static_cast<int>(std::sqrt(static_cast<float>((ci - i) * (ci - i) + (cj - j) * (cj - j))));
            float& h = alturas_[indice(i, j)];
            // Points 5 or more above or below the blast keep their height, so a blast high in the
            // air leaves no crater.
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
