// Fuzz target: patrulla's model reader (Assimp's import, then the faces,
// normals, colours and samples), read as a craft and as the meteor, then
// the ground test and a few motion steps with the samples it found.
#include <cstddef>
#include <cstdint>

#include "Modelo.h"
#include "Movimiento.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const Posiciones suelo = [] {
        Posiciones p;
        TerrenoImagen img;
        img.bytes.assign(img.bytes.size(), 90);
        llenarPosiciones(img, p);
        return p;
    }();
    for (bool esNave : {true, false}) {
        const ModeloDatos d = leerModeloMemoria(data, size, esNave);
        if (!d.ok) {
            if (d.error.empty())
                __builtin_trap();
            continue;
        }
        float suma = 0.0f;
        for (const TrianguloModelo& t : d.triangulos)
            suma += t.normal.x + t.color[0];
        for (const Vertex& v : d.muestras)
            suma += v.y;
        if (suma == 1234567.0f)
            return 1;
        posObjeto pos{20.0f, 10.0f, -20.0f};
        float vx = 0, up = 0, down = 0, vz = 0;
        bool first = true, alt0 = false;
        Vertex choque;
        for (int k = 0; k < 4; ++k)
            calcularPosiciones(3.0f, -2.0f, 30.0f, 400.0f, 1.0f, 0.0f, d.muestras, suelo, esNave, first, vx, up, down,
                               vz, pos, alt0, choque);
    }
    return 0;
}
