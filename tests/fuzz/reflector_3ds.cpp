// Fuzz target: reflector's 3DS reader, through the game's own call
// (LoadObj::buildModel on a file), which reads the model and compiles its
// flat-shaded triangles; GL answers here without a context and draws nothing.
#include "LoadObj.h"
#include "ObjectsArray.h"

#include <GL/gl.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace {
std::string gPath;
void removeFile() { std::remove(gPath.c_str()); }
volatile float gSink;
} // namespace

extern "C" {
GLuint glGenLists(GLsizei) { return 1; }
void glNewList(GLuint, GLenum) {}
void glEndList() {}
void glBegin(GLenum) {}
void glEnd() {}
void glMaterialfv(GLenum, GLenum, const GLfloat* v) { gSink = v[0] + v[1] + v[2] + v[3]; }
void glMaterialf(GLenum, GLenum, GLfloat) {}
void glNormal3d(GLdouble x, GLdouble y, GLdouble z) { gSink = static_cast<float>(x + y + z); }
void glTexCoord2f(GLfloat u, GLfloat v) { gSink = u + v; }
void glVertex3f(GLfloat x, GLfloat y, GLfloat z) { gSink = x + y + z; }
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    char pattern[] = "/tmp/fuzz_reflector_3ds_XXXXXX";
    int fd = mkstemp(pattern);
    if (fd < 0) std::abort();
    close(fd);
    gPath = pattern;
    std::atexit(removeFile);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::FILE* f = std::fopen(gPath.c_str(), "wb");
    if (!f) std::abort();
    if (size) std::fwrite(data, 1, size, f);
    std::fclose(f);

    LoadObj::buildModel(gPath.c_str());

    // The model's materials are looked up by name for their textures.
    ObjectsArray store;
    if (LoadObj::readBytes(store, data, size))
        for (const Material& m : store.materials)
            if (LoadObj::findMaterial(m.name, store) >= store.materialCount())
                std::abort(); // a name read must be found again
    return 0;
}
