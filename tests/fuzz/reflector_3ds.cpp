// Fuzz target: reflector's 3DS reader, through the game's own call
// (LoadObj::buildModel on a file), which reads the model and compiles its
// flat-shaded triangles; GL answers here without a context and draws nothing.
#include "LoadObj.h"
#include "ObjectsArray.h"

#include <GL/gl.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "fuzz_file.h"

namespace {
std::string gPath;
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
    gPath = fuzz_file::make("fuzz_reflector_3ds_");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz_file::write(gPath, data, size);

    LoadObj::buildModel(gPath.c_str());

    // The model's materials are looked up by name for their textures.
    ObjectsArray store;
    if (LoadObj::readBytes(store, data, size))
        for (const Material& m : store.materials)
            if (LoadObj::findMaterial(m.name, store) >= store.materialCount())
                std::abort(); // a name read must be found again
    return 0;
}
