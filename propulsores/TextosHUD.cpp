/*
 * Formats the overlay's fuel and speed lines and maps terrain coordinates onto the minimap,
 * keeping no state between calls.
 */
#include "TextosHUD.h"

#include "Terrain.h"

#include <iomanip>
#include <sstream>

const char* const kMensajePausa = "PAUSA!";
const char* const kPiePausa = "especiales ::: Rotacion Nave: z,x :: Cambiar Camara: h,f :: textured: 1 :: wire: 2 :: "
                              "facetado: 3 :: cambio vel: 7,8,9";
const char* const kMensajeChoque = "GAME OVER!";
const char* const kMensajeAterrizaje = "ATERRIZAJE OK!";

std::string textoCombustible(float combustible)
{
    std::ostringstream s;
    // With fixed, the precision counts decimals rather than significant digits: 12.34 gives "Fuel:
    // 12.3".
    s << "Fuel: " << std::fixed << std::setprecision(1) << combustible;
    return s.str();
}

std::string textoVelocidad(float vx, float vy, float vz)
{
    std::ostringstream s;
    s << std::fixed << std::setprecision(2) << "Velocidad nave: X:" << vx << " Y:" << vy << " Z:" << vz;
    return s.str();
}

void puntoMinimapa(float x, float z, float ancho, int lado, float& px, float& py)
{
    const float s = static_cast<float>(lado);
    // With ancho 800 and lado 100, the point x 50, z 80 lands at px 710, py -36.
    px = ancho - 180.0f + 180.0f * x / s;
    py = 180.0f * z / s - 180.0f;
}

std::array<EsquinaMinimapa, 4> esquinasMinimapa(float ancho, int lado)
{
    // For lado 100 this is 100 / 125 = 0.8, used along both u and v.
    const float t = Terrain::coordenadaTextura(static_cast<float>(lado));
    return {{{ancho - 180.0f, 0.0f, 0.0f, t},
             {ancho - 180.0f, -180.0f, 0.0f, 0.0f},
             {ancho, -180.0f, t, 0.0f},
             {ancho, 0.0f, t, t}}};
}
