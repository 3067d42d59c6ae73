#include "OpenGLVideoDriver.h"

#include <GL/gl.h>

#include "Material.h"

namespace TORVESK {

OpenGLVideoDriver::OpenGLVideoDriver(e_AXIS_SYSTEM axisSystem)
{
    m_eVideoDriver = eOpenGL;
    m_AxisSystem = axisSystem;
    m_MinDepthBuffer = 0.001f;
    m_MaxDepthBuffer = 1000.0f;
    m_ShadeMode = eShadeGouraud;
    (void)m_hRC;
    (void)m_TextureRefs;
    (void)m_TextureArray;
}

void OpenGLVideoDriver::SetMaterial(const Material& material)
{
    if (glIsEnabled(GL_COLOR_MATERIAL)) {
        // Colour material is left tracking emission with the material's
        // emission as the current colour. Stepping the tracked property
        // through ambient, diffuse and specular with a colour each does not
        // reach that state on Mesa: each property takes the colour set
        // before it, so the craft came out black with yellow trim. The three
        // are set as material values, with only emission tracked.
        glColorMaterial(GL_FRONT, GL_EMISSION);
        glColor4fv(material.emissive.rgba);
        glMaterialfv(GL_FRONT, GL_AMBIENT, material.ambient.rgba);
        glMaterialfv(GL_FRONT, GL_DIFFUSE, material.diffuse.rgba);
        glMaterialfv(GL_FRONT, GL_SPECULAR, material.specular.rgba);
    } else {
        glMaterialfv(GL_FRONT, GL_AMBIENT, material.ambient.rgba);
        glMaterialfv(GL_FRONT, GL_SPECULAR, material.specular.rgba);
        glMaterialfv(GL_FRONT, GL_EMISSION, material.emissive.rgba);
        glMaterialfv(GL_FRONT, GL_DIFFUSE, material.diffuse.rgba);
    }
}

namespace {

GLenum primitiva(e_FACE_TYPE t)
{
    switch (t) {
    case ePointList: return GL_POINTS;
    case eLineStrip: return GL_LINE_STRIP;
    case eLineList: return GL_LINES;
    case eTriangleFan: return GL_TRIANGLE_FAN;
    case eTriangleStrip: return GL_TRIANGLE_STRIP;
    default: return GL_TRIANGLES;
    }
}

// Points the client arrays at the vertex data by its format bits. Positions
// start at the data; the other parts at `start` bytes into it.
void activarArreglos(const void* pVertex, std::uint32_t vertexSize, std::uint32_t format, std::size_t start)
{
    const char* base = static_cast<const char*>(pVertex);
    std::size_t offset = 0;
    if (format & eFVF_XYZ) {
        glEnableClientState(GL_VERTEX_ARRAY);
        glVertexPointer(3, GL_FLOAT, static_cast<GLsizei>(vertexSize), base + offset);
        offset += 12;
    }
    if (format & (eFVF_DIFFUSE | eFVF_SPECULAR)) {
        glEnableClientState(GL_COLOR_ARRAY);
        glColorPointer(4, GL_UNSIGNED_BYTE, static_cast<GLsizei>(vertexSize), base + start + offset);
        offset += 4;
    }
    if (format & eFVF_NORMAL) {
        glEnableClientState(GL_NORMAL_ARRAY);
        glNormalPointer(GL_FLOAT, static_cast<GLsizei>(vertexSize), base + start + offset);
        offset += 12;
    }
    if (format & eFVF_TEX1) {
        glEnableClientState(GL_TEXTURE_COORD_ARRAY);
        glTexCoordPointer(2, GL_FLOAT, static_cast<GLsizei>(vertexSize), base + start + offset);
    }
}

} // namespace

int OpenGLVideoDriver::RenderVertexArray(e_FACE_TYPE renderPrimitive, const void* pVertex, std::uint32_t vertexSize,
                                         std::uint32_t vStart, std::uint32_t numVertex, std::uint32_t vertexFormat)
{
    if (!pVertex)
        return -1;
    activarArreglos(pVertex, vertexSize, vertexFormat, static_cast<std::size_t>(vStart) * vertexSize);
    glDrawArrays(primitiva(renderPrimitive), 0, static_cast<GLsizei>(numVertex));
    return 0;
}

int OpenGLVideoDriver::RenderIndexedVertex(e_FACE_TYPE renderPrimitive, const void* pVertex, std::uint32_t /*numVertex*/,
                                           std::uint32_t vertexSize, const std::uint32_t* pIndex, std::uint32_t iStart,
                                           std::uint32_t numIndex, std::uint32_t vertexFormat)
{
    if (!pVertex)
        return -1;
    activarArreglos(pVertex, vertexSize, vertexFormat, 0);
    glDrawElements(primitiva(renderPrimitive), static_cast<GLsizei>(numIndex), GL_UNSIGNED_INT, pIndex + iStart);
    return 0;
}

} // namespace TORVESK
