// The video-driver interface of the framework: one driver per process,
// made by CreateInstance and reached through GetVideoDriver.
#pragma once

#include <cstdint>

namespace TORVESK {

enum e_VIDEO_DRIVER { eOpenGL = 0, eDirectX9 = 1 };
enum e_AXIS_SYSTEM { eRightHanded = 0, eLeftHanded = 1 };
enum e_SHADE_MODE { eShadeFlat = 0, eShadeGouraud = 1 };
enum e_FACE_TYPE { ePointList = 0, eLineStrip = 1, eLineList = 2, eTriangleFan = 3, eTriangleStrip = 4, eTriangleList = 5 };
// Vertex layout bits; the parts lie in this order: position, colour, normal,
// texture coordinates.
enum e_VERTEX_FORMAT {
    eFVF_XYZ = 2,
    eFVF_NORMAL = 16,
    eFVF_DIFFUSE = 64,
    eFVF_SPECULAR = 128,
    eFVF_TEX0 = 0,
    eFVF_TEX1 = 256,
    eFVF_TEX2 = 512,
    eFVF_TEX3 = 768,
    eFVF_TEX4 = 1024,
    eFVF_TEX5 = 1280,
    eFVF_TEX6 = 1536,
    eFVF_TEX7 = 1792,
    eFVF_TEX8 = 2048
};

struct Material;

class IVideoDriver {
public:
    virtual ~IVideoDriver() = default;

    virtual void SetMaterial(const Material& material) = 0;
    // Draws numVertex vertices from the first; -1 for null vertex data.
    virtual int RenderVertexArray(e_FACE_TYPE renderPrimitive, const void* pVertex, std::uint32_t vertexSize,
                                  std::uint32_t vStart, std::uint32_t numVertex, std::uint32_t vertexFormat) = 0;
    // Draws numIndex 32-bit indices from pIndex + iStart; -1 for null vertex data.
    virtual int RenderIndexedVertex(e_FACE_TYPE renderPrimitive, const void* pVertex, std::uint32_t numVertex,
                                    std::uint32_t vertexSize, const std::uint32_t* pIndex, std::uint32_t iStart,
                                    std::uint32_t numIndex, std::uint32_t vertexFormat) = 0;

    // For eOpenGL, makes the driver on the first call; every call returns
    // the one driver (null while none was made).
    static IVideoDriver* CreateInstance(e_VIDEO_DRIVER kindVideoDriver, e_AXIS_SYSTEM axisSystem);
    static IVideoDriver* GetVideoDriver() { return pVideoDriver; }
    // -1 for null; otherwise frees the driver (forgetting it when it is the
    // process's driver) and returns 0.
    static int Release(IVideoDriver* pIVideoDriver);

    e_VIDEO_DRIVER GetVideoDriverType() const { return m_eVideoDriver; }

protected:
    static bool bCreated;
    static IVideoDriver* pVideoDriver;

    e_VIDEO_DRIVER m_eVideoDriver = eOpenGL;
    e_AXIS_SYSTEM m_AxisSystem = eRightHanded;
    float m_MinDepthBuffer = 0.0f;
    float m_MaxDepthBuffer = 0.0f;
    e_SHADE_MODE m_ShadeMode = eShadeGouraud;
};

} // namespace TORVESK
