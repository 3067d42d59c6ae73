// The craft's 3DS reader: meshes (vertices, faces, face material groups)
// and materials (byte colours) of the 3D Studio chunk format, with face
// and vertex normals, drawn through the video driver.
//
// The whole file is read into memory and every read is checked against
// the end of its chunk: a chunk shorter than its header or longer than
// what encloses it rejects the file (nothing is kept); an object whose
// faces name missing vertices is skipped; a material group's face numbers
// past the face count are ignored. Each case prints one line on standard
// error. The container chunks (main, editor, texture map) may nest to any
// depth: the reader keeps their ends on a list, never on the call stack.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "Material.h"
#include "Vector3.h"

namespace TORVESK {

struct Chunck {
    std::uint16_t id = 0;
    std::uint32_t lenght = 0; // the whole chunk, its 6-byte header included
};

struct Vertex {
    float x = 0, y = 0, z = 0;
    float nx = 0, ny = 0, nz = 0;
};

struct Face {
    std::uint32_t vIndex[3] = {0, 0, 0};
    MATH::Vector3 normal;
    MATH::Vector3 center;
    const Material* pMaterial = nullptr;
};

struct Mesh {
    std::vector<Vertex> pVertex;
    std::uint32_t numVertex = 0;
    std::vector<std::uint32_t> pIndexes; // three per face, in face order
    std::uint32_t numIndexes = 0;
    std::vector<Face> pFaces;
    std::uint32_t numFaces = 0;
};

class C3DSLoader {
public:
    // A model file larger than this is refused.
    static constexpr std::size_t kMaxFileBytes = 64u << 20;

    C3DSLoader() = default;
    C3DSLoader(const C3DSLoader&) = delete; // faces point into the material list
    C3DSLoader& operator=(const C3DSLoader&) = delete;
    virtual ~C3DSLoader() = default;

    // Reads "pathName/fileName": 0 when read, -1 when it cannot be opened,
    // -2 when it is refused (too large or malformed; nothing is kept).
    int Load(const char* pathName, const char* fileName);
    // The same from bytes in memory; `label` names the file in messages.
    int LoadFromMemory(const std::uint8_t* data, std::size_t size, const std::string& label = "3DS");

    // Face normals and centres, and vertex normals as the normalised mean of
    // the faces' normals; 0, or -1 for a null mesh.
    int CalculateNormals(Mesh* pMesh);

    // Draws every mesh in name order, one driver call per run of faces
    // with the same material; faces without a material get a plain grey.
    // With no face to draw it only sets that grey.
    void Render() const;

    // True when some mesh has a face to draw.
    bool HasFaces() const;

    void Clear();
    const std::map<std::string, Mesh>& GetMeshList() const { return m_MeshList; }
    const std::map<std::string, Material>& GetMaterialList() const { return m_MaterialList; }
    // The last refusal or skip, as printed ("" when none).
    const std::string& GetLastMessage() const { return m_LastMessage; }

private:
    class Reader;

    // Reads a chunk header into m_Chunck and checks its length against the
    // end of what encloses it (`where` names that in the message).
    bool ReadChunck(Reader& r, std::size_t end, const std::string& where);
    // Moves past a chunk whose end is known.
    static void SkipChunck(Reader& r, std::size_t chunkEnd);
    // A colour sub-chunk (header, then red, green and blue bytes); alpha 0.
    static fColorRGBA ReadColor(Reader& r);
    bool ReadChunks(Reader& r, std::size_t end);
    bool ReadObject(Reader& r, std::size_t end);
    bool ReadMesh(Reader& r, std::size_t end, Mesh& mesh, const std::string& objectName);
    bool ReadFaceGroup(Reader& r, std::size_t end, Mesh& mesh, const std::string& objectName);
    bool ReadMaterial(Reader& r, std::size_t end, Material& material);
    void Report(const std::string& message);

    Chunck m_Chunck;
    std::string m_Label;
    std::string m_LastMessage;
    std::map<std::string, Mesh> m_MeshList;
    std::map<std::string, Material> m_MaterialList;
};

} // namespace TORVESK
