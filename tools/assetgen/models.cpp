/*
 * Turns meshes and materials into model files: Wavefront OBJ with its MTL as text, and 3DS as
 * nested binary chunks. The writers build a file's whole content in memory and hand it to
 * writeFile at the end. Faces refer to materials by position in the material list, and the writers
 * turn that position into a name, so the list must be in the order the mesh was numbered for.
 * Texture coordinates are written only when there is one for each vertex.
 */
#include "assetgen.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <sstream>

namespace ag {

// ---------------------------------------------------------------- OBJ / MTL

static std::string fmt(float v, int digits)
{
    // Anything under half of the last digit prints as zero anyway: with 4 digits, -0.00001 would
    // come out as "-0.0000".
    if (std::fabs(v) < 0.5f * std::pow(10.0f, -static_cast<float>(digits)))
        v = 0; // no "-0.00000"
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*f", digits, static_cast<double>(v));
    return buf;
}

// Lines end in a plain newline even when the OBJ beside it uses CRLF, because the options are not
// passed on.
bool writeMTL(const std::string& path, const std::vector<Material>& materials)
{
    std::ostringstream out;
    out << "# materials\n";
    for (const Material& m : materials) {
        out << "\nnewmtl " << m.name << "\n";
        out << "Ns " << fmt(m.shininess, 4) << "\n";
        out << "Ka " << fmt(m.ambient.r, 4) << " " << fmt(m.ambient.g, 4) << " " << fmt(m.ambient.b, 4) << "\n";
        out << "Kd " << fmt(m.diffuse.r, 4) << " " << fmt(m.diffuse.g, 4) << " " << fmt(m.diffuse.b, 4) << "\n";
        out << "Ks " << fmt(m.specular.r, 4) << " " << fmt(m.specular.g, 4) << " " << fmt(m.specular.b, 4) << "\n";
        out << "d " << fmt(m.opacity, 4) << "\n";
        out << "illum 2\n";
        if (!m.texture.empty())
            out << "map_Kd " << m.texture << "\n";
    }
    return writeFile(path, out.str());
}

// Writes the OBJ, then the MTL next to it if there are materials and a name for the file. If the
// MTL fails the result is false, but the OBJ has already been written.
bool writeOBJ(const std::string& objPath, const Mesh& mesh, const std::vector<Material>& materials,
              const std::string& mtlName, const ObjOptions& o)
{
    const char* nl = o.crlf ? "\r\n" : "\n";
    // A list of the wrong length is left out altogether, since corner uses one index for position,
    // texture and normal.
    bool uvs = o.texcoords && mesh.uv.size() == mesh.pos.size();
    std::vector<Vec3> normals;
    if (o.normals)
        normals = vertexNormals(mesh);
    std::ostringstream out;
    out << "# " << mesh.pos.size() << " vertices, " << mesh.faces.size() << " triangles" << nl;
    if (!materials.empty() && !mtlName.empty())
        out << "mtllib " << mtlName << nl;
    for (const Vec3& p : mesh.pos)
        out << "v " << fmt(p.x, o.floatDigits) << " " << fmt(p.y, o.floatDigits) << " " << fmt(p.z, o.floatDigits) << nl;
    if (uvs)
        for (const Vec2& t : mesh.uv)
            out << "vt " << fmt(t.x, o.floatDigits) << " " << fmt(t.y, o.floatDigits) << nl;
    for (const Vec3& n : normals)
        out << "vn " << fmt(n.x, o.floatDigits) << " " << fmt(n.y, o.floatDigits) << " " << fmt(n.z, o.floatDigits) << nl;
    // OBJ counts from 1, so vertex 0 becomes "1/1/1", "1//1" without texture coordinates, "1/1"
    // without normals, or "1" with neither.
    auto corner = [&](int v) {
        std::string i = std::to_string(v + 1);
        if (uvs && o.normals)
            return i + "/" + i + "/" + i;
        if (o.normals)
            return i + "//" + i;
        if (uvs)
            return i + "/" + i;
        return i;
    };
    // Goes through all the faces once per group, so they come out gathered by group whatever their
    // order in the mesh. A face is written only if its group index is in mesh.groups; a group
    // without faces leaves no line.
    for (size_t g = 0; g < mesh.groups.size(); ++g) {
        bool any = false;
        // Starts afresh in each group, so that a group names its material even when the one before
        // it used the same.
        int current = -1;
        for (const Face& f : mesh.faces) {
            if (f.group != static_cast<int>(g))
                continue;
            if (!any) {
                out << "g " << mesh.groups[g] << nl;
                if (o.smoothing)
                    out << "s 1" << nl;
                any = true;
            }
            // Written only on a change: materials 0, 0, 1 give two usemtl lines. An index outside
            // the list writes none, and the face stays under the material last named.
            if (!materials.empty() && f.material != current && f.material >= 0 &&
                f.material < static_cast<int>(materials.size())) {
                out << "usemtl " << materials[f.material].name << nl;
                current = f.material;
            }
            out << "f " << corner(f.v[0]) << " " << corner(f.v[1]) << " " << corner(f.v[2]) << nl;
        }
    }
    if (!writeFile(objPath, out.str()))
        return false;
    if (!materials.empty() && !mtlName.empty()) {
        // The mtllib line holds a bare name, so the MTL must be in the OBJ's folder. "out/a.obj"
        // gives "out/"; without a slash, npos + 1 wraps to 0 and dir is empty.
        std::string dir = objPath.substr(0, objPath.find_last_of('/') + 1);
        return writeMTL(dir + mtlName, materials);
    }
    return true;
}

// ---------------------------------------------------------------- 3DS

namespace {
// Collects little-endian chunks, each a 2-byte id, a 4-byte length and the content. Every begin
// needs its own end, inner chunks before outer ones, or the lengths come out wrong.
class ChunkWriter {
public:
    std::vector<std::uint8_t> bytes;
    size_t begin(std::uint16_t id)
    {
        u16(id);
        size_t at = bytes.size();
        u32(0); // length, patched by end()
        // Gives the offset of the id and not a pointer, because bytes may move as it grows.
        return at - 2;
    }
    void end(size_t start)
    {
        // The length counts the 6-byte header too: a chunk holding one u32 is 10 bytes long.
        auto len = static_cast<std::uint32_t>(bytes.size() - start);
        for (int i = 0; i < 4; ++i)
            bytes[start + 2 + i] = static_cast<std::uint8_t>(len >> (8 * i));
    }
    void u8(std::uint8_t v) { bytes.push_back(v); }
    void u16(std::uint16_t v)
    {
        u8(static_cast<std::uint8_t>(v));
        u8(static_cast<std::uint8_t>(v >> 8));
    }
    void u32(std::uint32_t v)
    {
        u16(static_cast<std::uint16_t>(v));
        u16(static_cast<std::uint16_t>(v >> 16));
    }
    void f32(float v)
    {
        std::uint32_t u;
        // Copies the bit pattern; a cast would convert the value to an integer.
        std::memcpy(&u, &v, 4);
        u32(u);
    }
    void str(const std::string& s)
    {
        bytes.insert(bytes.end(), s.begin(), s.end());
        u8(0);
    }
    void colour(std::uint16_t id, Rgb c)
    {
        size_t a = begin(id);
        size_t b = begin(0x0011); // 24-bit colour
        // Clamped before scaling so that the cast cannot wrap: 1.2 gives 255 and 0.5 gives 128.
        auto byte = [](float v) { return static_cast<std::uint8_t>(std::lround(std::fmin(std::fmax(v, 0.0f), 1.0f) * 255)); };
        u8(byte(c.r));
        u8(byte(c.g));
        u8(byte(c.b));
        end(b);
        end(a);
    }
    // Takes a fraction from 0 to 1 and stores whole percent, so 0.256 becomes 26.
    void percent(std::uint16_t id, float fraction)
    {
        size_t a = begin(id);
        size_t b = begin(0x0030); // int percentage
        u16(static_cast<std::uint16_t>(std::lround(std::fmin(std::fmax(fraction, 0.0f), 1.0f) * 100)));
        end(b);
        end(a);
    }
};
} // namespace

bool write3DS(const std::string& path, const std::vector<Object3ds>& objects, const std::vector<Material>& materials,
              const Write3dsOptions& o)
{
    // Counts and indexes are 16 bits wide in the file, and a larger mesh would wrap round. All the
    // objects are checked before anything is built, so a refusal writes no file.
    for (const Object3ds& ob : objects) {
        if (ob.mesh.pos.size() > 0xFFFF || ob.mesh.faces.size() > 0xFFFF) {
            std::fprintf(stderr, "assetgen: object %s is too large for 3DS\n", ob.name.c_str());
            return false;
        }
    }
    ChunkWriter w;
    size_t main = w.begin(0x4D4D);
    size_t version = w.begin(0x0002);
    w.u32(3);
    w.end(version);
    size_t editor = w.begin(0x3D3D);
    size_t meshVersion = w.begin(0x3D3E);
    w.u32(3);
    w.end(meshVersion);
    // The face lists further down refer to these materials by name, so the names have to be
    // distinct.
    for (const Material& m : materials) {
        size_t mat = w.begin(0xAFFF);
        size_t name = w.begin(0xA000);
        w.str(m.name);
        w.end(name);
        w.colour(0xA010, m.ambient);
        w.colour(0xA020, m.diffuse);
        w.colour(0xA030, m.specular);
        // Shininess is on a scale up to 128, so 32 is stored as 25 percent.
        w.percent(0xA040, m.shininess / 128.0f);
        w.percent(0xA041, 0.5f);
        // The file holds transparency, the reverse of opacity: an opacity of 1 gives 0 percent.
        w.percent(0xA050, 1.0f - m.opacity);
        if (!m.texture.empty()) {
            size_t map = w.begin(0xA200);
            size_t amount = w.begin(0x0030); // map strength 100 %
            w.u16(100);
            w.end(amount);
            size_t file = w.begin(0xA300);
            w.str(m.texture);
            w.end(file);
            w.end(map);
        }
        w.end(mat);
    }
    if (o.masterScale) {
        size_t scale = w.begin(0x0100);
        w.f32(1.0f);
        w.end(scale);
    }
    for (const Object3ds& ob : objects) {
        const Mesh& m = ob.mesh;
        size_t obj = w.begin(0x4000);
        w.str(ob.name);
        size_t tri = w.begin(0x4100);
        size_t verts = w.begin(0x4110);
        w.u16(static_cast<std::uint16_t>(m.pos.size()));
        for (const Vec3& p : m.pos) {
            w.f32(p.x);
            w.f32(p.y);
            w.f32(p.z);
        }
        w.end(verts);
        if (m.uv.size() == m.pos.size()) {
            size_t uv = w.begin(0x4140);
            w.u16(static_cast<std::uint16_t>(m.uv.size()));
            for (const Vec2& t : m.uv) {
                w.f32(t.x);
                w.f32(t.y);
            }
            w.end(uv);
        }
        if (o.localMatrix) {
            size_t mat = w.begin(0x4160);
            // Three unit axes followed by an origin of zero, as the vertices are written just as
            // they stand in the mesh.
            const float identity[12] = {1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0};
            for (float v : identity)
                w.f32(v);
            w.end(mat);
        }
        // Stays open until the material lists are written, since they are nested inside the face
        // chunk.
        size_t faces = w.begin(0x4120);
        w.u16(static_cast<std::uint16_t>(m.faces.size()));
        for (const Face& f : m.faces) {
            w.u16(static_cast<std::uint16_t>(f.v[0]));
            w.u16(static_cast<std::uint16_t>(f.v[1]));
            w.u16(static_cast<std::uint16_t>(f.v[2]));
            w.u16(0x0007); // all three edges visible
        }
        if (o.materialGroups && !materials.empty()) {
            // One list of face numbers for each material in use, in the order of the material
            // list. A face whose index is outside that list appears in none of them.
            for (size_t mi = 0; mi < materials.size(); ++mi) {
                std::vector<std::uint16_t> list;
                for (size_t fi = 0; fi < m.faces.size(); ++fi)
                    if (m.faces[fi].material == static_cast<int>(mi))
                        list.push_back(static_cast<std::uint16_t>(fi));
                if (list.empty())
                    continue;
                size_t group = w.begin(0x4130);
                w.str(materials[mi].name);
                w.u16(static_cast<std::uint16_t>(list.size()));
                for (std::uint16_t i : list)
                    w.u16(i);
                w.end(group);
            }
        }
        // Closed from the inside out, so that each length takes in the finished chunks within it.
        w.end(faces);
        w.end(tri);
        w.end(obj);
    }
    w.end(editor);
    w.end(main);
    return writeFile(path, w.bytes);
}

} // namespace ag
