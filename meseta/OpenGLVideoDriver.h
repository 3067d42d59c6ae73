// The OpenGL video driver: materials through colour material or material
// calls, geometry through client vertex arrays.
#pragma once

#include "IVideoDriver.h"
#include "Matrix.h"

namespace TORVESK {

class OpenGLVideoDriver : public IVideoDriver {
public:
    explicit OpenGLVideoDriver(e_AXIS_SYSTEM axisSystem);
    ~OpenGLVideoDriver() override = default;

    void SetMaterial(const Material& material) override;
    int RenderVertexArray(e_FACE_TYPE renderPrimitive, const void* pVertex, std::uint32_t vertexSize,
                          std::uint32_t vStart, std::uint32_t numVertex, std::uint32_t vertexFormat) override;
    int RenderIndexedVertex(e_FACE_TYPE renderPrimitive, const void* pVertex, std::uint32_t numVertex,
                            std::uint32_t vertexSize, const std::uint32_t* pIndex, std::uint32_t iStart,
                            std::uint32_t numIndex, std::uint32_t vertexFormat) override;

private:
    void* m_hRC = nullptr; // the rendering context, opaque here (SDL owns it)
    int m_TextureRefs = 0;
    int m_TextureArray[128] = {};
    MATH::Matrix m_ViewMatrix;
};

} // namespace TORVESK
