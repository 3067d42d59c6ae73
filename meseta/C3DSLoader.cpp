/*
 * Reads a 3D Studio model into named meshes and materials and draws them through the video driver.
 * Load fills a buffer and hands it to LoadFromMemory, whose ReadChunks walks the chunk tree and
 * passes materials to ReadMaterial and objects to ReadObject, which in turn uses ReadMesh and
 * CalculateNormals. The readers share one Reader position, and one m_Chunck that each new header
 * overwrites, so a chunk's end is worked out before anything inside it is read. A false result
 * passes up to LoadFromMemory, which empties both lists. Faces point at entries of the material
 * list, so a material has to be read before the face groups that name it.
 */
#include "C3DSLoader.h"

#include <cstdio>
#include <cstring>
#include <memory>

#include "IVideoDriver.h"

namespace TORVESK {

using MATH::Vector3;

namespace {

// Chunk ids the reader knows.
enum : std::uint16_t {
    kMain = 0x4D4D,
    kEditor = 0x3D3D,
    kObject = 0x4000,
    kTriMesh = 0x4100,
    kVertexList = 0x4110,
    kFaceList = 0x4120,
    kFaceMaterial = 0x4130,
    kMaterial = 0xAFFF,
    kMaterialName = 0xA000,
    kAmbient = 0xA010,
    kDiffuse = 0xA020,
    kSpecular = 0xA030,
    kTextureMap = 0xA200,
};

// Two bytes of id and four of length, as ReadChunck reads them.
constexpr std::size_t kHeader = 6;
// The closing NUL is counted, so 63 characters of a name are kept.
constexpr std::size_t kObjectName = 64;
constexpr std::size_t kMaterialNameSize = sizeof(Material::name);

std::string hex(std::uint16_t id)
{
    // Room for "0x", four digits and the NUL, seven bytes in all.
    char b[8];
    std::snprintf(b, sizeof b, "0x%04X", id);
    return b;
}

// The ends of the container chunks a loop is inside, innermost last. Each
// lies within the one before it (ReadChunck checks that), and all within a
// file of at most kMaxFileBytes, so four bytes hold each.
class Niveles {
public:
    // The outermost end goes in at once, so a loop that runs until the list is empty makes at
    // least one round.
    explicit Niveles(std::size_t end) { entrar(end); }
    bool empty() const { return fines_.empty(); }
    // Needs a list that is not empty; the loops test empty() before each call.
    std::size_t fin() const { return fines_.back(); }
    void entrar(std::size_t end) { fines_.push_back(static_cast<std::uint32_t>(end)); }
    void salir() { fines_.pop_back(); }

private:
    std::vector<std::uint32_t> fines_;
    static_assert(C3DSLoader::kMaxFileBytes <= 0xFFFFFFFFu, "a chunk end fits in four bytes");
};

} // namespace

// Little-endian reads from the file's bytes; the callers check that each
// read fits in its chunk.
class C3DSLoader::Reader {
public:
    // Keeps the pointer and copies nothing, so the bytes must outlive the reader.
    Reader(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    std::size_t pos = 0;
    std::size_t size() const { return size_; }
    std::uint8_t u8() { return data_[pos++]; }
    std::uint16_t u16()
    {
        // The low byte comes first: 10 41 in the file reads as 0x4110.
        std::uint16_t v = static_cast<std::uint16_t>(data_[pos] | (data_[pos + 1] << 8));
        pos += 2;
        return v;
    }
    std::uint32_t u32()
    {
        // Each byte is widened to 32 unsigned bits before its shift; as a plain int, a high byte
        // of 0x80 or more moved up by 24 would run into the sign bit.
        std::uint32_t v = static_cast<std::uint32_t>(data_[pos]) | (static_cast<std::uint32_t>(data_[pos + 1]) << 8) |
                          (static_cast<std::uint32_t>(data_[pos + 2]) << 16) |
                          (static_cast<std::uint32_t>(data_[pos + 3]) << 24);
        pos += 4;
        return v;
    }
    float f32()
    {
        std::uint32_t u = u32();
        float f;
        // Copies the bit pattern; a numeric conversion would turn the pattern 0x3F800000 into
        // about 1.07e9 instead of 1.0.
        std::memcpy(&f, &u, sizeof f);
        return f;
    }
    // A NUL-terminated name of at most size - 1 characters; the rest of a
    // longer name is passed over up to its NUL, never past `end`.
    std::size_t ReadString(char* buffer, std::size_t sizeBuffer, std::size_t end)
    {
        std::size_t kept = 0;
        // Stops at `end` as well, so a name without a NUL cannot run into the next chunk.
        while (pos < end) {
            char c = static_cast<char>(data_[pos++]);
            if (c == '\0')
                break;
            // One place is held back for the NUL written after the loop, so sizeBuffer must be at
            // least 1. Characters that do not fit are still consumed, which leaves the position on
            // the data that follows the name.
            if (kept + 1 < sizeBuffer)
                buffer[kept++] = c;
        }
        buffer[kept] = '\0';
        return kept;
    }

private:
    const std::uint8_t* data_;
    std::size_t size_;
};

void C3DSLoader::Report(const std::string& message)
{
    // The label has to be set before the first report. A later message replaces an earlier one
    // here, while standard error shows them all.
    m_LastMessage = m_Label + ": " + message;
    std::fprintf(stderr, "%s\n", m_LastMessage.c_str());
}

bool C3DSLoader::HasFaces() const
{
    // An object may hold vertices and no faces, so a list with entries in it is not enough.
    for (const auto& entry : m_MeshList)
        if (entry.second.numFaces > 0)
            return true;
    return false;
}

void C3DSLoader::Clear()
{
    // Both lists go together, because faces hold pointers into the material list. m_LastMessage is
    // left alone, so the reason for a refusal can still be read afterwards.
    m_MeshList.clear();
    m_MaterialList.clear();
}

int C3DSLoader::Load(const char* pathName, const char* fileName)
{
    // A null part counts as empty, and the slash is put in either way.
    std::string path = std::string(pathName ? pathName : "") + "/" + (fileName ? fileName : "");
    std::FILE* f = std::fopen(path.c_str(), "rb");
    // Returns before anything is changed: a model read earlier, its label and its last message all
    // stay.
    if (!f)
        return -1;
    // Closes the file on every way out from here on.
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(f, &std::fclose);
    m_Label = path;
    std::vector<std::uint8_t> bytes;
    std::uint8_t block[65536];
    std::size_t n;
    while ((n = std::fread(block, 1, sizeof block, f)) > 0) {
        // Tested before the block is added, so the buffer does not grow past the limit however
        // long the file is.
        if (bytes.size() + n > kMaxFileBytes) {
            Report("larger than " + std::to_string(kMaxFileBytes) + " bytes; not read");
            Clear();
            return -2;
        }
        bytes.insert(bytes.end(), block, block + n);
    }
    // fread gives 0 both at the end of the file and on an error. Without this test a half-read
    // file would go on to be parsed as if it were whole.
    if (std::ferror(f)) {
        Report("read error");
        Clear();
        return -2;
    }
    return LoadFromMemory(bytes.data(), bytes.size(), path);
}

int C3DSLoader::LoadFromMemory(const std::uint8_t* data, std::size_t size, const std::string& label)
{
    m_Label = label;
    m_LastMessage.clear();
    // Tested here too for callers that bring their own bytes; Niveles relies on this limit to hold
    // each end in four bytes.
    if (size > kMaxFileBytes) {
        Report("larger than " + std::to_string(kMaxFileBytes) + " bytes; not read");
        Clear();
        return -2;
    }
    Reader r(data, size);
    // The lists are not emptied beforehand: a good read adds to what is there and replaces entries
    // of the same name, while a refused one clears everything. Zero bytes count as a good read
    // with nothing in it.
    if (!ReadChunks(r, size)) {
        Clear();
        return -2;
    }
    return 0;
}

bool C3DSLoader::ReadChunck(Reader& r, std::size_t end, const std::string& where)
{
    // The length counts from the first byte of the header, so the start is kept before the
    // position moves. Callers make sure that six bytes are left before `end`.
    std::size_t at = r.pos;
    m_Chunck.id = r.u16();
    m_Chunck.lenght = r.u32();
    // A shorter length would put the chunk's end inside its own header; with length 0 the loops
    // would come back to the same byte for ever.
    if (m_Chunck.lenght < kHeader) {
        Report("chunk " + hex(m_Chunck.id) + " at byte " + std::to_string(at) + " has length " +
               std::to_string(m_Chunck.lenght) + ", shorter than its header; file not read");
        return false;
    }
    // Written as a subtraction because at + length could wrap where size_t has 32 bits. A chunk at
    // byte 100 inside an end of 120 may have length 20 but not 21.
    if (m_Chunck.lenght > end - at) {
        Report("chunk " + hex(m_Chunck.id) + " at byte " + std::to_string(at) + " (length " +
               std::to_string(m_Chunck.lenght) + ") runs past the end of " + where + "; file not read");
        return false;
    }
    return true;
}

void C3DSLoader::SkipChunck(Reader& r, std::size_t chunkEnd)
{
    // Sets the position outright instead of adding to it, so it does not matter how much of the
    // chunk its reader has consumed.
    r.pos = chunkEnd;
}

fColorRGBA C3DSLoader::ReadColor(Reader& r)
{
    r.pos += kHeader; // the colour sub-chunk's header; its id is not looked at
    fColorRGBA c{};
    // Bytes 0 to 255 become 0 to 1, 128 giving about 0.502. The caller has checked that the header
    // and these three bytes are there.
    c.r = r.u8() / 255.0f;
    c.g = r.u8() / 255.0f;
    c.b = r.u8() / 255.0f;
    c.a = 0.0f;
    return c;
}

bool C3DSLoader::ReadChunks(Reader& r, std::size_t end)
{
    // The main and editor chunks hold nothing but chunks: entering one puts
    // its end on the list instead of calling this again, so a file of
    // thousands of nested headers costs heap, not stack.
    Niveles niveles(end);
    while (!niveles.empty()) {
        const std::size_t limite = niveles.fin();
        // A few bytes too short for a header at the end of a chunk are padding.
        if (limite - r.pos < kHeader) {
            // Moving to the end before leaving the level lets the next round go on in the
            // enclosing chunk just after this one. When a chunk and its container end at the same
            // byte, each is left in its own round.
            r.pos = limite;
            niveles.salir();
            continue;
        }
        std::size_t start = r.pos;
        if (!ReadChunck(r, limite, limite == r.size() ? "the file" : "its enclosing chunk"))
            return false;
        // Worked out now, because reading the contents puts other headers into m_Chunck.
        std::size_t chunkEnd = start + m_Chunck.lenght;
        switch (m_Chunck.id) {
        case kMain:
        case kEditor:
            // Goes round again without skipping, so the next header read is the first one inside
            // the container.
            niveles.entrar(chunkEnd);
            continue;
        case kMaterial: {
            Material material;
            if (!ReadMaterial(r, chunkEnd, material))
                return false;
            // A later material of the same name replaces the entry in place,
            // so faces already pointing at it see the new colours.
            m_MaterialList[material.name] = material;
            break;
        }
        case kObject:
            if (!ReadObject(r, chunkEnd))
                return false;
            break;
        default:
            break;
        }
        // Chunks with an id not listed above are passed over whole by their length; for the others
        // this drops what their reader left unread.
        SkipChunck(r, chunkEnd);
    }
    return true;
}

bool C3DSLoader::ReadObject(Reader& r, std::size_t end)
{
    char name[kObjectName];
    r.ReadString(name, sizeof name, end);
    while (end - r.pos >= kHeader) {
        std::size_t start = r.pos;
        if (!ReadChunck(r, end, std::string("object ") + name))
            return false;
        std::size_t chunkEnd = start + m_Chunck.lenght;
        // Other chunks of an object are passed over. If an object has two valid meshes, the second
        // takes the place of the first, as both are stored under the same name.
        if (m_Chunck.id == kTriMesh) {
            // Built outside the list, so a mesh that is refused or skipped leaves no entry behind.
            Mesh mesh;
            if (!ReadMesh(r, chunkEnd, mesh, name))
                return false;
            bool valid = true;
            // Checked once the whole mesh is read, since the face list may come before the vertex
            // list. CalculateNormals uses these numbers as indices without a test of its own. With
            // 4 vertices the numbers 0 to 3 pass and 4 drops the object.
            for (std::uint32_t f = 0; f < mesh.numFaces && valid; ++f)
                for (std::uint32_t k = 0; k < 3; ++k)
                    if (mesh.pFaces[f].vIndex[k] >= mesh.numVertex) {
                        Report(std::string("object ") + name + ": face " + std::to_string(f) + " uses vertex " +
                               std::to_string(mesh.pFaces[f].vIndex[k]) + " of " + std::to_string(mesh.numVertex) +
                               "; object skipped");
                        valid = false;
                        break;
                    }
            if (valid) {
                CalculateNormals(&mesh);
                m_MeshList[name] = std::move(mesh);
            }
        }
        SkipChunck(r, chunkEnd);
    }
    return true;
}

bool C3DSLoader::ReadMesh(Reader& r, std::size_t end, Mesh& mesh, const std::string& objectName)
{
    while (end - r.pos >= kHeader) {
        std::size_t start = r.pos;
        if (!ReadChunck(r, end, "mesh of " + objectName))
            return false;
        std::size_t chunkEnd = start + m_Chunck.lenght;
        if (m_Chunck.id == kVertexList) {
            // A chunk too short to hold its count is taken as an empty list, not as an error.
            std::uint32_t n = chunkEnd - r.pos >= 2 ? r.u16() : 0;
            // Three floats of four bytes each: 8 vertices need 96 bytes after the count. This one
            // test covers all the unchecked reads in the loop below.
            if (static_cast<std::size_t>(n) * 12 > chunkEnd - r.pos) {
                Report("object " + objectName + ": " + std::to_string(n) + " vertices run past their chunk; file not read");
                return false;
            }
            mesh.pVertex.assign(n, Vertex{});
            for (Vertex& v : mesh.pVertex) {
                // The file is z-up: (x, y, z) is kept as (x, z, -y).
                float x = r.f32(), y = r.f32(), z = r.f32();
                // (1, 2, 3) becomes (1, 3, -2). That is a quarter turn about x and not a mirror
                // image, so the faces keep their winding and their normals the same side.
                v.x = x;
                v.y = z;
                v.z = -y;
            }
            mesh.numVertex = n;
        } else if (m_Chunck.id == kFaceList) {
            std::uint32_t n = chunkEnd - r.pos >= 2 ? r.u16() : 0;
            // Eight bytes a face: three vertex numbers and the edge flags, two bytes each.
            if (static_cast<std::size_t>(n) * 8 > chunkEnd - r.pos) {
                Report("object " + objectName + ": " + std::to_string(n) + " faces run past their chunk; file not read");
                return false;
            }
            mesh.pFaces.assign(n, Face{});
            // A second face list replaces the first, so the old indices must go along with the old
            // faces.
            mesh.pIndexes.clear();
            mesh.pIndexes.reserve(static_cast<std::size_t>(n) * 3);
            for (Face& face : mesh.pFaces) {
                for (std::uint32_t& index : face.vIndex) {
                    index = r.u16();
                    // Each number is stored twice: in the face for the range check and the
                    // normals, and in this flat list for the driver.
                    mesh.pIndexes.push_back(index);
                }
                // Read just to move on; without it each following face would start two bytes too
                // early.
                r.u16(); // edge flags
            }
            mesh.numFaces = n;
            mesh.numIndexes = n * 3;
            // Material groups and smoothing follow the faces inside this chunk.
            while (chunkEnd - r.pos >= kHeader) {
                std::size_t subStart = r.pos;
                if (!ReadChunck(r, chunkEnd, "face list of " + objectName))
                    return false;
                std::size_t subEnd = subStart + m_Chunck.lenght;
                // The id is tested first, so other sub-chunks do not reach ReadFaceGroup and are
                // passed over.
                if (m_Chunck.id == kFaceMaterial && !ReadFaceGroup(r, subEnd, mesh, objectName))
                    return false;
                SkipChunck(r, subEnd);
            }
        } else if (m_Chunck.id == kFaceMaterial) {
            if (!ReadFaceGroup(r, chunkEnd, mesh, objectName))
                return false;
        }
        SkipChunck(r, chunkEnd);
    }
    return true;
}

bool C3DSLoader::ReadFaceGroup(Reader& r, std::size_t end, Mesh& mesh, const std::string& objectName)
{
    char name[kObjectName];
    r.ReadString(name, sizeof name, end);
    std::uint32_t n = end - r.pos >= 2 ? r.u16() : 0;
    if (static_cast<std::size_t>(n) * 2 > end - r.pos) {
        Report("object " + objectName + ": material group " + name + " runs past its chunk; file not read");
        return false;
    }
    // A name not read so far gives null, which Render draws in grey. The pointer kept in the faces
    // stays good while more materials arrive, because a std::map does not move its entries.
    auto it = m_MaterialList.find(name);
    const Material* material = it == m_MaterialList.end() ? nullptr : &it->second;
    std::uint32_t ignored = 0;
    for (std::uint32_t k = 0; k < n; ++k) {
        std::uint16_t f = r.u16();
        // Keeps the write inside pFaces: with 12 faces, number 11 is set and number 12 is counted
        // as ignored. A face named by two groups keeps the later one.
        if (f < mesh.numFaces)
            mesh.pFaces[f].pMaterial = material;
        else
            ++ignored;
    }
    // Reported once for the group, after the loop, so a bad group costs one line however many
    // faces it names.
    if (ignored > 0)
        Report("object " + objectName + ": material group " + name + " names " + std::to_string(ignored) +
               " faces past the " + std::to_string(mesh.numFaces) + " faces read; those are ignored");
    return true;
}

bool C3DSLoader::ReadMaterial(Reader& r, std::size_t end, Material& material)
{
    // A texture map's sub-chunks are read at the material's level, its end
    // kept on a list as the reader's main loop keeps its containers'.
    Niveles niveles(end);
    while (!niveles.empty()) {
        const std::size_t limite = niveles.fin();
        if (limite - r.pos < kHeader) {
            r.pos = limite;
            niveles.salir();
            continue;
        }
        std::size_t start = r.pos;
        if (!ReadChunck(r, limite, std::string("material ") + material.name))
            return false;
        std::size_t chunkEnd = start + m_Chunck.lenght;
        switch (m_Chunck.id) {
        case kMaterialName:
            r.ReadString(material.name, kMaterialNameSize, chunkEnd);
            break;
        case kAmbient:
        case kDiffuse:
        case kSpecular: {
            // One colour sub-chunk: its header, then red, green and blue bytes.
            if (chunkEnd - r.pos < kHeader + 3) {
                Report("material " + std::string(material.name) + ": colour chunk " + hex(m_Chunck.id) +
                       " too short; file not read");
                return false;
            }
            std::uint16_t which = m_Chunck.id;
            fColorRGBA c = ReadColor(r);
            (which == kAmbient ? material.ambient : which == kDiffuse ? material.diffuse : material.specular) = c;
            break;
        }
        case kTextureMap:
            // As with the containers in ReadChunks, the position is left at the first sub-chunk,
            // and the end just entered bounds the headers read next.
            niveles.entrar(chunkEnd);
            continue;
        default:
            break;
        }
        SkipChunck(r, chunkEnd);
    }
    return true;
}

int C3DSLoader::CalculateNormals(Mesh* pMesh)
{
    if (!pMesh)
        return -1;
    std::vector<std::uint32_t> counter(pMesh->numVertex, 0);
    // The normals are used as running sums below, so values left from an earlier call must not be
    // added in.
    for (Vertex& v : pMesh->pVertex)
        v.nx = v.ny = v.nz = 0.0f;
    for (Face& face : pMesh->pFaces) {
        const Vertex& a = pMesh->pVertex[face.vIndex[0]];
        const Vertex& b = pMesh->pVertex[face.vIndex[1]];
        const Vertex& c = pMesh->pVertex[face.vIndex[2]];
        Vector3 A(a.x, a.y, a.z), B(b.x, b.y, b.z), C(c.x, c.y, c.z);
        // A cross product, whose length is twice the triangle's area. For A (0,0,0), B (1,0,0), C
        // (0,1,0) it is (0,0,1), so the normal faces the side from which the corners run
        // counter-clockwise.
        Vector3 n = (A - B) * (A - C);
        for (std::uint32_t index : face.vIndex) {
            Vertex& v = pMesh->pVertex[index];
            // The sum takes the normal before it is brought to length 1, so a large face pulls a
            // shared vertex's normal more than a small one.
            v.nx += n.x;
            v.ny += n.y;
            v.nz += n.z;
            ++counter[index];
        }
        face.normal = n;
        face.normal.Normalize();
        // The mean of the three corners.
        face.center = (A + B + C) / 3.0f;
    }
    for (std::uint32_t i = 0; i < pMesh->numVertex; ++i) {
        Vertex& v = pMesh->pVertex[i];
        // Dividing by the count gives the mean without changing its direction; Normalize then sets
        // the length.
        Vector3 n = Vector3(v.nx, v.ny, v.nz) / static_cast<float>(counter[i]);
        n.Normalize();
        v.nx = n.x;
        v.ny = n.y;
        v.nz = n.z;
    }
    return 0;
}

void C3DSLoader::Render() const
{
    IVideoDriver* driver = IVideoDriver::GetVideoDriver();
    if (!driver)
        return;
    // Faces that no group names are drawn in a plain light grey.
    static const Material kSinMaterial = [] {
        Material m;
        m.ambient = {{0.2f, 0.2f, 0.2f, 1.0f}};
        m.diffuse = {{0.8f, 0.8f, 0.8f, 1.0f}};
        return m;
    }();
    if (!HasFaces()) {
        // Nothing to draw, but the plain grey is set all the same: what the
        // frame draws after the craft (ground, saucer) is lit by the
        // material state the craft leaves behind, which would otherwise be
        // the flame's green glow.
        driver->SetMaterial(kSinMaterial);
        return;
    }
    for (const auto& entry : m_MeshList) {
        const Mesh& mesh = entry.second;
        // Also protects the read of pFaces[0] below, which needs at least one face.
        if (mesh.numFaces == 0)
            continue;
        // `start` and `count` are in indices, not faces, so one face counts as 3.
        auto draw = [&](const Material* material, std::uint32_t start, std::uint32_t count) {
            driver->SetMaterial(material ? *material : kSinMaterial);
            driver->RenderIndexedVertex(eTriangleList, mesh.pVertex.data(), mesh.numVertex, sizeof(Vertex),
                                        mesh.pIndexes.data(), start, count, eFVF_XYZ | eFVF_NORMAL);
        };
        const Material* runMaterial = mesh.pFaces[0].pMaterial;
        std::uint32_t runStart = 0, runLength = 0;
        for (const Face& face : mesh.pFaces) {
            // Faces with materials P, P, Q: at the third face the run (P, start 0, count 6) is
            // drawn and a new one begins at 6. File order is kept, so a material that comes back
            // later gets another call.
            if (face.pMaterial != runMaterial && runLength > 0) {
                draw(runMaterial, runStart, runLength);
                runStart += runLength;
                runLength = 0;
                runMaterial = face.pMaterial;
            }
            runLength += 3;
        }
        // A run is drawn when the material changes, so the last one is still waiting when the loop
        // ends; in the example it is (Q, start 6, count 3).
        draw(runMaterial, runStart, runLength);
    }
}

} // namespace TORVESK
