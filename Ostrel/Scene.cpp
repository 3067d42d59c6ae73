// Buffer objects (GL 1.5) are called directly; Mesa's library exports them.
#define GL_GLEXT_PROTOTYPES 1
#include "Scene.h"

#include <GL/glext.h>

#include <GL/glu.h>

#include <algorithm>
#include <cstdio>
#include <utility>
#include <cstdint>

#include "Frustum.h"

#include <memory>

namespace {
struct QuadricDeleter {
    void operator()(GLUquadric* q) const { gluDeleteQuadric(q); }
};
using Quadric = std::unique_ptr<GLUquadric, QuadricDeleter>;

Quadric texturedQuadric() {
    Quadric q(gluNewQuadric());
    if (q) {
        gluQuadricDrawStyle(q.get(), GLU_FILL);
        gluQuadricTexture(q.get(), GL_TRUE);
        gluQuadricNormals(q.get(), GLU_SMOOTH);
    }
    return q;
}
} // namespace

void initSceneGL() {
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(45, 1, 1, 2000);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);
    const GLfloat ambient[] = {0.2f, 0.2f, 0.2f, 1};
    const GLfloat position[] = {100, 100, 100, 0};
    glLightfv(GL_LIGHT0, GL_AMBIENT, ambient);
    glLightfv(GL_LIGHT0, GL_POSITION, position);
    glEnable(GL_LIGHT0);
}

namespace {
// Buffer objects came with GL 1.5.
bool hasBufferObjects() {
    const char* v = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    int major = 0, minor = 0;
    if (v == nullptr || std::sscanf(v, "%d.%d", &major, &minor) != 2)
        return false;
    return major > 1 || (major == 1 && minor >= 5);
}

template <typename T>
void upload(GLenum target, GLuint buffer, const std::vector<T>& data) {
    glBindBuffer(target, buffer);
    glBufferData(target, static_cast<GLsizeiptr>(data.size() * sizeof(T)), data.data(), GL_STATIC_DRAW);
}
} // namespace

TerrainLists compileTerrainLists(const HeightField& field) {
    TerrainLists lists;
    lists.mesh = buildTerrainMesh(field);
    lists.chunks = lists.mesh.chunks;
    lists.ready = true;
    if (!hasBufferObjects())
        return lists;
    glGenBuffers(5, lists.buffers);
    upload(GL_ARRAY_BUFFER, lists.buffers[0], lists.mesh.positions);
    upload(GL_ARRAY_BUFFER, lists.buffers[1], lists.mesh.normals);
    upload(GL_ARRAY_BUFFER, lists.buffers[2], lists.mesh.texcoords);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    upload(GL_ELEMENT_ARRAY_BUFFER, lists.buffers[3], lists.mesh.triangles);
    upload(GL_ELEMENT_ARRAY_BUFFER, lists.buffers[4], lists.mesh.lines);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    lists.inBuffers = true;
    lists.mesh = TerrainMesh{};
    return lists;
}

void deleteTerrainLists(TerrainLists& lists) {
    if (lists.inBuffers)
        glDeleteBuffers(5, lists.buffers);
    lists = TerrainLists{};
}

void drawTerrain(const TerrainLists& lists, int mode) {
    if (!lists.ready)
        return;
    GLfloat projection[16], modelview[16];
    glGetFloatv(GL_PROJECTION_MATRIX, projection);
    glGetFloatv(GL_MODELVIEW_MATRIX, modelview);
    const Frustum view = frustumOf(projection, modelview);

    glPushClientAttrib(GL_CLIENT_VERTEX_ARRAY_BIT);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_NORMAL_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    const std::uint32_t* indices = nullptr; // offsets into the bound index buffer
    if (lists.inBuffers) {
        glBindBuffer(GL_ARRAY_BUFFER, lists.buffers[0]);
        glVertexPointer(3, GL_FLOAT, 0, nullptr);
        glBindBuffer(GL_ARRAY_BUFFER, lists.buffers[1]);
        glNormalPointer(GL_FLOAT, 0, nullptr);
        glBindBuffer(GL_ARRAY_BUFFER, lists.buffers[2]);
        glTexCoordPointer(2, GL_FLOAT, 0, nullptr);
        glBindBuffer(GL_ARRAY_BUFFER, 0);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, lists.buffers[mode == 0 ? 3 : 4]);
    } else {
        glVertexPointer(3, GL_FLOAT, 0, lists.mesh.positions.data());
        glNormalPointer(GL_FLOAT, 0, lists.mesh.normals.data());
        glTexCoordPointer(2, GL_FLOAT, 0, lists.mesh.texcoords.data());
        indices = mode == 0 ? lists.mesh.triangles.data() : lists.mesh.lines.data();
    }
    // Near blocks first: what they hide is then rejected by the depth test
    // before it is shaded.
    const double eye[3] = {-(modelview[0] * modelview[12] + modelview[1] * modelview[13] + modelview[2] * modelview[14]),
                           -(modelview[4] * modelview[12] + modelview[5] * modelview[13] + modelview[6] * modelview[14]),
                           -(modelview[8] * modelview[12] + modelview[9] * modelview[13] + modelview[10] * modelview[14])};
    std::vector<std::pair<double, const TerrainChunk*>> visible;
    visible.reserve(lists.chunks.size());
    for (const TerrainChunk& c : lists.chunks)
        if (boxVisible(view, c.min, c.max)) {
            double dx = (c.min[0] + c.max[0]) / 2 - eye[0], dz = (c.min[2] + c.max[2]) / 2 - eye[2];
            visible.emplace_back(dx * dx + dz * dz, &c);
        }
    std::sort(visible.begin(), visible.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& entry : visible) {
        const TerrainChunk& c = *entry.second;
        const GLuint first = c.firstVertex, end = c.firstVertex + c.vertexCount - 1;
        if (mode == 0)
            glDrawRangeElements(GL_TRIANGLES, first, end, static_cast<GLsizei>(c.triangleIndices), GL_UNSIGNED_INT,
                                indices + c.firstTriangle);
        else
            glDrawRangeElements(GL_LINES, first, end, static_cast<GLsizei>(c.lineIndices), GL_UNSIGNED_INT,
                                indices + c.firstLine);
    }
    if (lists.inBuffers)
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    glPopClientAttrib();
}

void drawAsteroid(const Asteroid& a) {
    glPushMatrix();
    Quadric q = texturedQuadric();
    glTranslated(a.x, a.y, a.z);
    glRotatef(-90, 1, 0, 0);
    if (q)
        gluSphere(q.get(), a.radius, 15, 15);
    glPopMatrix();
}

void drawSun(const Sun& s) {
    glPushMatrix();
    Quadric q = texturedQuadric();
    glTranslatef(s.x, s.y, s.z);
    if (q)
        gluSphere(q.get(), 20, 15, 15);
    glPopMatrix();
}

void drawSkybox(const Vec3& c, const SkyTextures& sky) {
    const double x0 = c.x - 512, x1 = c.x + 512, y0 = c.y - 512, y1 = c.y + 512, z0 = c.z - 512, z1 = c.z + 512;
    struct Corner {
        double x, y, z, s, t;
    };
    auto face = [](GLuint texture, const Corner (&v)[4]) {
        glBindTexture(GL_TEXTURE_2D, texture);
        glBegin(GL_QUADS);
        for (const Corner& k : v) {
            glTexCoord2d(k.s, k.t);
            glVertex3d(k.x, k.y, k.z);
        }
        glEnd();
    };
    glPushMatrix();
    glPushAttrib(GL_ENABLE_BIT);
    glEnable(GL_TEXTURE_2D);
    glDisable(GL_LIGHTING);
    glDisable(GL_BLEND);
    glColor4f(1, 1, 1, 1);
    face(sky.sky1, {{x0, y0, z1, 1, 0}, {x0, y1, z1, 1, 1}, {x1, y1, z1, 0, 1}, {x1, y0, z1, 0, 0}});
    face(sky.sky2, {{x1, y0, z0, 1, 0}, {x1, y1, z0, 1, 1}, {x0, y1, z0, 0, 1}, {x0, y0, z0, 0, 0}});
    face(sky.sky3, {{x0, y1, z0, 0, 1}, {x0, y1, z1, 1, 1}, {x0, y0, z1, 1, 0}, {x0, y0, z0, 0, 0}});
    face(sky.sky4, {{x1, y0, z0, 1, 0}, {x1, y0, z1, 0, 0}, {x1, y1, z1, 0, 1}, {x1, y1, z0, 1, 1}});
    face(sky.sky1, {{x1, y1, z0, 0, 0}, {x1, y1, z1, 1, 0}, {x0, y1, z1, 1, 1}, {x0, y1, z0, 0, 1}});
    face(sky.sky1, {{x0, y0, z0, 0, 0}, {x0, y0, z1, 1, 0}, {x1, y0, z1, 1, 1}, {x1, y0, z0, 0, 1}});
    glPopAttrib();
    glPopMatrix();
}

void applyOrbitCamera(const OrbitCamera& cam) {
    LookAt l = orbitLookAt(cam);
    gluLookAt(l.eye[0], l.eye[1], l.eye[2], l.target[0], l.target[1], l.target[2], l.up[0], l.up[1], l.up[2]);
}

void drawRocket(Rocket& r) {
    glPushMatrix();
    Quadric q(gluNewQuadric());
    if (q) {
        gluQuadricDrawStyle(q.get(), GLU_FILL);
        gluQuadricNormals(q.get(), GLU_SMOOTH);
        gluQuadricTexture(q.get(), GL_TRUE);
    }
    glTranslated(r.position.x, r.position.y, r.position.z);
    if (r.pitch != 0)
        glRotated(r.pitch, 1, 0, 0);
    if (r.roll != 0)
        glRotated(r.roll, 0, 1, 0);
    glScaled(r.scale, r.scale, r.scale);
    advanceCrashEffect(r);
    if (q) {
        gluCylinder(q.get(), 0, r.coneRadius, r.coneLength, 14, 14);
        glTranslated(0, 0, r.coneLength);
        gluCylinder(q.get(), r.coneRadius, r.tailRadius, r.bodyLength, 14, 14);
        glTranslated(0, 0, r.bodyLength);
        gluDisk(q.get(), 0, r.tailRadius, 14, 1);
    }
    glDisable(GL_CULL_FACE);
    glPushMatrix();
    glRotatef(-90, 1, 0, 0);
    const float fh = static_cast<float>(r.finHeight);
    const float fins[4][3][3] = {{{1, 0.65f, 0}, {1, -0.65f, 0}, {0.5f, 0, 0}},
                                 {{-1, 0.65f, 0}, {-1, -0.65f, 0}, {-0.5f, 0, 0}},
                                 {{0, 0.65f, 1}, {0, -0.65f, 1}, {0, 0, 0.5f}},
                                 {{0, 0.65f, -1}, {0, -0.65f, -1}, {0, 0, -0.5f}}};
    for (const auto& fin : fins) {
        glBegin(GL_QUADS);
        glVertex3f(0, fh, 0);
        for (const auto& v : fin)
            glVertex3fv(v);
        glEnd();
    }
    glPopMatrix();
    glEnable(GL_CULL_FACE);
    glPopMatrix();
    if (!r.frozen)
        drawExhaust(r);
}

void drawExhaust(const Rocket& r) {
    if (r.frozen)
        return;
    for (const ExhaustParticle& p : r.exhaust) {
        glPushMatrix();
        Quadric q = texturedQuadric();
        glTranslatef(p.x, p.y, p.z);
        glColor4f(p.red, p.green, p.blue, p.life);
        if (q)
            gluSphere(q.get(), 0.05, 4, 4);
        glPopMatrix();
        glColor4f(1, 1, 1, 1);
    }
}
