/*
 * Turns the bytes of a 3DS file into meshes and material names, and compiles such a store into an
 * OpenGL display list. A cursor steps through the chunks in walk, which fills the store;
 * checkCorners then verifies the face corners once the meshes are complete. Trouble found while
 * parsing travels as a Failure, which readBytes turns into a false result, a reason and an emptied
 * store. readFile loads a file into memory for readBytes, and buildModel draws from the result.
 * Mesh and map chunks attach to the object or material read last, so their order in the file
 * matters.
 */
#include "LoadObj.h"

#include "Vector3d.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <memory>

namespace {

// A bounded little-endian cursor over the file's bytes.
class Cursor {
public:
    // Borrows the bytes without copying them, so they must outlive the cursor.
    Cursor(const std::uint8_t* data, size_t size) : data_(data), size_(size) {}
    size_t pos() const { return pos_; }
    size_t size() const { return size_; }
    // Accepts a position beyond the data; reads from there fail in fits.
    void seek(size_t p) { pos_ = p; }
    bool u16(std::uint16_t& v, size_t end)
    {
        if (!fits(2, end))
            return false;
        // The low byte comes first: bytes 0x10 0x41 give 0x4110.
        v = static_cast<std::uint16_t>(data_[pos_] | (data_[pos_ + 1] << 8));
        pos_ += 2;
        return true;
    }
    bool u32(std::uint32_t& v, size_t end)
    {
        if (!fits(4, end))
            return false;
        // Each byte is widened to 32 unsigned bits before its shift, because a byte promoted to
        // int and moved up by 24 could reach the sign bit.
        v = static_cast<std::uint32_t>(data_[pos_]) | (static_cast<std::uint32_t>(data_[pos_ + 1]) << 8) |
            (static_cast<std::uint32_t>(data_[pos_ + 2]) << 16) |
            (static_cast<std::uint32_t>(data_[pos_ + 3]) << 24);
        pos_ += 4;
        return true;
    }
    bool f32(float& v, size_t end)
    {
        std::uint32_t bits;
        if (!u32(bits, end))
            return false;
        // Copies the bit pattern, which avoids the aliasing and alignment rules a pointer cast
        // would break.
        std::memcpy(&v, &bits, sizeof v);
        return true;
    }
    // Reads bytes up to and including a zero byte before `end`; keeps at
    // most `keep` of them. False when no zero byte comes.
    bool name(std::string& out, size_t keep, size_t end)
    {
        out.clear();
        while (pos_ < end && pos_ < size_) {
            const char c = static_cast<char>(data_[pos_++]);
            if (c == '\0')
                return true;
            // Bytes beyond `keep` are dropped but still consumed, so the cursor lands just after
            // the zero byte however long the name is. With a `keep` of 19, a 25-letter name keeps
            // its first 19 letters.
            if (out.size() < keep)
                out.push_back(c);
        }
        return false;
    }

private:
    // A read must fit both the caller's limit and the data; when it does not, the cursor stays
    // where it was.
    bool fits(size_t n, size_t end) const { return pos_ + n <= end && pos_ + n <= size_; }
    const std::uint8_t* data_;
    size_t size_;
    size_t pos_ = 0;
};

// Thrown by fail and caught in readBytes. It does not derive from std::exception, so a handler for
// that type would miss it.
struct Failure {
    std::string why;
};

[[noreturn]] void fail(const std::string& why)
{
    throw Failure{why};
}

// Checks the count against the capacity and against the bytes left in the chunk, so callers can
// size a vector and read the elements without testing each read. A count of 100 vertices at 12
// bytes needs 1200 bytes between the cursor and `end`.
std::uint16_t readCount(Cursor& in, size_t end, size_t bytesEach, const char* what)
{
    std::uint16_t count = 0;
    if (!in.u16(count, end))
        fail(std::string("truncated ") + what + " count");
    if (count > LoadObj::maxElements)
        fail(std::string("too many ") + what + " (" + std::to_string(count) + ", at most " +
             std::to_string(LoadObj::maxElements) + ")");
    // The count was read within `end`, so this subtraction cannot go below zero.
    if (static_cast<size_t>(count) * bytesEach > end - in.pos())
        fail(std::string(what) + " run past their chunk");
    return count;
}

// Visits nested chunks in one flat loop, without recursion: a container is entered by leaving the
// cursor just after its 6-byte header, and other chunks are passed by seeking to their end. Empty
// input has no chunks and is no failure.
void walk(ObjectsArray& store, Cursor& in)
{
    while (in.pos() < in.size()) {
        const size_t start = in.pos();
        std::uint16_t id = 0;
        std::uint32_t length = 0;
        if (!in.u16(id, in.size()) || !in.u32(length, in.size()))
            fail("truncated chunk header");
        // The length includes the 6 header bytes. Seeking to the end of a zero-length chunk would
        // return to its own start and loop for ever. What was read before stays in the store.
        if (length < 6)
            return; // a chunk this short ends the walk
        // Measured from the first header byte: a chunk at 100 with length 50 ends at 150.
        const size_t end = start + length;
        const bool inFile = end <= in.size();
        // Taken afresh for each chunk, because adding to either vector can move its elements and
        // leave an older pointer dangling.
        Object* object = store.objects.empty() ? nullptr : &store.objects.back();
        Material* material = store.materials.empty() ? nullptr : &store.materials.back();
        // Called only for chunks whose contents are stored. A container or a skipped chunk may
        // claim more bytes than the file holds.
        auto needWhole = [&] {
            if (!inFile)
                fail("chunk " + std::to_string(id) + " runs past the end of the file");
        };
        switch (id) {
        case 0x4D4D: case 0x3D3D: case 0x4100: case 0xAFFF: case 0xA200:
            break; // containers: read their sub-chunks
        case 0x4000: {
            needWhole();
            if (store.objectCount() >= LoadObj::maxObjects)
                fail("more than " + std::to_string(LoadObj::maxObjects) + " objects");
            Object fresh;
            if (!in.name(fresh.name, LoadObj::maxObjectName, end))
                fail("object name without an end");
            store.objects.push_back(std::move(fresh));
            break; // its sub-chunks follow
        }
        case 0x4110:
            // Mesh data ahead of the first object has no owner and is skipped.
            if (!object) {
                in.seek(end);
                break;
            }
            needWhole();
            {
                const std::uint16_t count = readCount(in, end, 12, "vertices");
                object->vertices.assign(count, {0, 0, 0});
                // readCount has made sure that these bytes exist, so the results of the reads need
                // no test.
                for (auto& v : object->vertices)
                    for (float& f : v)
                        in.f32(f, end);
            }
            in.seek(end);
            break;
        case 0x4120:
            if (!object) {
                in.seek(end);
                break;
            }
            needWhole();
            {
                const std::uint16_t count = readCount(in, end, 8, "faces");
                object->faces.assign(count, {0, 0, 0, 0});
                for (auto& face : object->faces) {
                    std::uint16_t a = 0, b = 0, c = 0, flags = 0;
                    in.u16(a, end);
                    in.u16(b, end);
                    in.u16(c, end);
                    in.u16(flags, end);
                    // The file's flags are read only to move past them. The fourth slot starts as
                    // material index 0, which a material group may replace.
                    face = {a, b, c, 0};
                }
            }
            break; // sub-chunks (material groups, smoothing) follow
        case 0x4130:
            if (!object) {
                in.seek(end);
                break;
            }
            needWhole();
            {
                std::string name;
                if (!in.name(name, LoadObj::maxMaterialName, end))
                    fail("material group name without an end");
                // Searches only the materials read so far, so a group ahead of its material's
                // chunk gets missingMaterial. That value, 42, cannot be a real index while at most
                // 20 materials are kept.
                const int index = LoadObj::findMaterial(name, store);
                const std::uint16_t count = readCount(in, end, 2, "material group faces");
                for (std::uint16_t i = 0; i < count; ++i) {
                    std::uint16_t face = 0;
                    in.u16(face, end);
                    // The face list must come before its groups: without one faceCount() is 0 and
                    // the first face named here fails.
                    if (face >= object->faceCount())
                        fail("material group names face " + std::to_string(face) + " of " +
                             std::to_string(object->faceCount()));
                    object->faces[face][3] = index;
                }
            }
            in.seek(end);
            break;
        case 0x4140:
            if (!object) {
                in.seek(end);
                break;
            }
            needWhole();
            {
                const std::uint16_t count = readCount(in, end, 8, "mapping coordinates");
                // The count is not compared with the vertex count; Object::texCoordOf gives (0, 0)
                // for vertices beyond this list.
                object->texCoords.assign(count, {0, 0});
                for (auto& uv : object->texCoords) {
                    in.f32(uv[0], end);
                    in.f32(uv[1], end);
                }
            }
            in.seek(end);
            break;
        case 0xA000:
            needWhole();
            if (store.materialCount() >= LoadObj::maxMaterials)
                fail("more than " + std::to_string(LoadObj::maxMaterials) + " materials");
            store.materials.emplace_back();
            if (!in.name(store.materials.back().name, LoadObj::maxMaterialName, end))
                fail("material name without an end");
            in.seek(end);
            break;
        case 0xA300:
            // The enclosing 0xA200 chunk is entered as a container, so the map name inside it
            // arrives here and goes to the material read last.
            if (!material) {
                in.seek(end);
                break;
            }
            needWhole();
            if (!in.name(material->mapName, LoadObj::maxMapName, end))
                fail("map file name without an end");
            in.seek(end);
            break;
        default:
            in.seek(end); // past the end of the file ends the walk
            break;
        }
    }
}

// Runs after the walk because an object's vertices may follow its faces or be replaced by a later
// list. buildModel indexes the vertices with these corners and makes no test of its own. With 8
// vertices, corners 0 to 7 pass and 8 fails; corners come from unsigned values, so none is
// negative.
void checkCorners(const ObjectsArray& store)
{
    for (const Object& object : store.objects) {
        for (const auto& face : object.faces) {
            for (int k = 0; k < 3; ++k) {
                if (face[k] >= object.vertexCount())
                    fail("object \"" + object.name + "\": face corner " + std::to_string(face[k]) +
                         " beyond its " + std::to_string(object.vertexCount()) + " vertices");
            }
        }
    }
}

} // namespace

bool LoadObj::readBytes(ObjectsArray& out, const std::uint8_t* data, size_t size, std::string* problem)
{
    out = ObjectsArray();
    try {
        if (size > maxFileSize)
            fail("larger than " + std::to_string(maxFileSize) + " bytes");
        Cursor in(data, size);
        walk(out, in);
        checkCorners(out);
    } catch (const Failure& failure) {
        // The walk may have stored some meshes before it failed; the caller gets none of them.
        out = ObjectsArray();
        if (problem)
            *problem = failure.why;
        return false;
    }
    return true;
}

bool LoadObj::readFile(ObjectsArray& out, const char* path, std::string* problem)
{
    out = ObjectsArray();
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        if (problem)
            *problem = "cannot be opened";
        return false;
    }
    file.seekg(0, std::ios::end);
    const std::streamoff size = file.tellg();
    file.seekg(0, std::ios::beg);
    // A failed tellg gives -1, so the sign is tested before the conversions to unsigned types
    // below.
    if (size < 0) {
        if (problem)
            *problem = "cannot be read";
        return false;
    }
    // Tested before the buffer is allocated; readBytes repeats the test for callers that bring
    // their own bytes.
    if (static_cast<std::uint64_t>(size) > maxFileSize) {
        if (problem)
            *problem = "larger than " + std::to_string(maxFileSize) + " bytes";
        return false;
    }
    std::vector<std::uint8_t> bytes(static_cast<size_t>(size));
    // An empty file skips the read and goes on to succeed as a model without objects.
    if (!bytes.empty() && !file.read(reinterpret_cast<char*>(bytes.data()), size)) {
        if (problem)
            *problem = "cannot be read";
        return false;
    }
    return readBytes(out, bytes.data(), bytes.size(), problem);
}

int LoadObj::findMaterial(const std::string& name, const ObjectsArray& store)
{
    for (int i = 0; i < store.materialCount(); ++i) {
        if (store.materials[static_cast<size_t>(i)].name == name)
            return i;
    }
    return missingMaterial;
}

// Needs a current OpenGL context. After a failed read the store is empty, so the code below still
// runs and records a list that draws nothing.
GLuint LoadObj::buildModel(const char* path)
{
    auto store = std::make_unique<ObjectsArray>();
    std::string problem;
    if (!readFile(*store, path, &problem)) {
        std::cerr << path << ": " << problem << std::endl;
        std::cout << "error!" << std::endl;
    }
    const GLuint list = glGenLists(1);
    glNewList(list, GL_COMPILE);
    const GLfloat white[] = {1, 1, 1, 1};
    for (const Object& object : store->objects) {
        // Every face has the same white, shiny material: it is set once,
        // ahead of the object's faces, which leaves the same state as
        // setting it before each face (a material change between vertices
        // would make the driver carry it with every vertex).
        if (!object.faces.empty()) {
            glMaterialfv(GL_FRONT, GL_AMBIENT_AND_DIFFUSE, white);
            glMaterialfv(GL_FRONT, GL_SPECULAR, white);
            glMaterialf(GL_FRONT, GL_SHININESS, 128.0f);
        }
        glBegin(GL_TRIANGLES);
        for (const auto& face : object.faces) {
            auto point = [&](int k) {
                const auto& v = object.vertices[static_cast<size_t>(face[k])];
                return Vector3d(v[0], v[1], v[2]);
            };
            const Vector3d a = point(0);
            // The cross product of the two edges leaving corner a: edges (1, 0, 0) and (0, 1, 0)
            // give a normal along +z, so the corner order decides which way the face looks.
            const Vector3d normal = (point(1) - a).unitCross(point(2) - a);
            // The normal is current state for the three vertices that follow, so the triangle
            // shares one normal and is lit evenly even under smooth shading.
            glNormal3d(normal.x, normal.y, normal.z);
            for (int k = 0; k < 3; ++k) {
                const auto uv = object.texCoordOf(face[k]);
                const auto& v = object.vertices[static_cast<size_t>(face[k])];
                glTexCoord2f(uv[0], uv[1]);
                glVertex3f(v[0], v[1], v[2]);
            }
        }
        glEnd();
    }
    glEndList();
    return list;
}
