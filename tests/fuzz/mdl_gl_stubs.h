// The GL calls the model drawing makes, answered without a context: every
// array given is read in full (so a number past a model's arrays is caught)
// and nothing is drawn. Included by exactly one source of a fuzz program; the
// program's own definitions take the place of the GL library's.
#pragma once

#include <GL/gl.h>

namespace mdl_gl_stubs {
inline volatile float sink;
inline void take(const GLfloat* v, int n) {
    for (int i = 0; i < n; ++i)
        sink = sink + v[i];
}
} // namespace mdl_gl_stubs

extern "C" {
void glBegin(GLenum) {}
void glEnd() {}
void glEnable(GLenum) {}
void glDisable(GLenum) {}
void glNormal3fv(const GLfloat* v) { mdl_gl_stubs::take(v, 3); }
void glVertex3fv(const GLfloat* v) { mdl_gl_stubs::take(v, 3); }
void glTexCoord2fv(const GLfloat* v) { mdl_gl_stubs::take(v, 2); }
void glColor3fv(const GLfloat* v) { mdl_gl_stubs::take(v, 3); }
void glColor3f(GLfloat, GLfloat, GLfloat) {}
void glMaterialfv(GLenum, GLenum, const GLfloat* v) { mdl_gl_stubs::take(v, 4); }
void glMaterialf(GLenum, GLenum, GLfloat) {}
GLuint glGenLists(GLsizei) { return 1; }
void glNewList(GLuint, GLenum) {}
void glEndList() {}
}
