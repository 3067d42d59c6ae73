// meseta's 3DS reader: the bytes as the model file, read as the game reads
// it (normals included), then drawn through a driver that only checks the
// calls it gets against the meshes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "C3DSLoader.h"
#include "IVideoDriver.h"

namespace {

using namespace TORVESK;

class DriverDePrueba : public IVideoDriver {
public:
    DriverDePrueba() { pVideoDriver = this; }
    ~DriverDePrueba() override { pVideoDriver = nullptr; }
    void SetMaterial(const Material& m) override { suma += m.diffuse.r; }
    int RenderVertexArray(e_FACE_TYPE, const void*, std::uint32_t, std::uint32_t, std::uint32_t, std::uint32_t) override
    {
        return 0;
    }
    int RenderIndexedVertex(e_FACE_TYPE, const void* pVertex, std::uint32_t numVertex, std::uint32_t vertexSize,
                            const std::uint32_t* pIndex, std::uint32_t iStart, std::uint32_t numIndex,
                            std::uint32_t) override
    {
        // What GL would read: every index of the run, and the vertex it names.
        const auto* v = static_cast<const unsigned char*>(pVertex);
        for (std::uint32_t k = iStart; k < iStart + numIndex; ++k) {
            if (pIndex[k] >= numVertex)
                std::abort();
            suma += static_cast<float>(v[static_cast<std::size_t>(pIndex[k]) * vertexSize]);
        }
        return 0;
    }
    float suma = 0;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    DriverDePrueba driver;
    C3DSLoader loader;
    loader.LoadFromMemory(data, size, "fuzz.3ds");
    loader.Render();
    return 0;
}
