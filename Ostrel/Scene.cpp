// Buffer objects (GL 1.5) are called directly; Mesa's library exports them.
#define GL_GLEXT_PROTOTYPES 1
#include "Scene.h"

#include <GL/glext.h>

#include <GL/glu.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <utility>

#include "Frustum.h"
#include "Horizon.h"

namespace {
// Lets unique_ptr free the quadric on each way out of a scope. unique_ptr does not call it for
// null, so a failed gluNewQuadric needs no case here.
struct QuadricDeleter {
    void operator()(GLUquadric* q) const { gluDeleteQuadric(q); }
};
using Quadric = std::unique_ptr<GLUquadric, QuadricDeleter>;

// Null when GLU has no memory for the quadric, so callers test the result before drawing with it.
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
    // Near 1, far 2000. The sky box is 1024 on a side, with a diagonal of about 1774, so from
    // inside it no corner is cut off by the far plane.
    gluPerspective(45, 1, 1, 2000);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glEnable(GL_DEPTH_TEST);
    // Back faces are dropped from here on, so the vertex order of what is drawn matters;
    // rocketShape has to switch this off for its flat fins.
    glEnable(GL_CULL_FACE);
    const GLfloat ambient[] = {0.2f, 0.2f, 0.2f, 1};
    const GLfloat position[] = {100, 100, 100, 0};
    glLightfv(GL_LIGHT0, GL_AMBIENT, ambient);
    // The fourth value 0 makes this a direction rather than a place. GL turns it by the modelview
    // matrix current at this call, so the identity must be loaded first; the light is then fixed
    // relative to the eye.
    glLightfv(GL_LIGHT0, GL_POSITION, position);
    glEnable(GL_LIGHT0);
}

namespace {
// Buffer objects came with GL 1.5.
bool hasBufferObjects() {
    // glGetString gives null without a current context, which counts as no buffers. Otherwise the
    // text starts with the version: "1.4" fails, while "1.5" and "2.1 Mesa" pass.
    const char* v = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    int major = 0, minor = 0;
    if (v == nullptr || std::sscanf(v, "%d.%d", &major, &minor) != 2)
        return false;
    return major > 1 || (major == 1 && minor >= 5);
}

// The cast comes first so that the product is formed in size_t, not int.
constexpr size_t kVertices = static_cast<size_t>(kFieldSize) * kFieldSize;
} // namespace

// Needs a current GL context. Buffers are tried first; if either mapping fails, they are deleted
// and the same vertices go into the client arrays. inBuffers tells drawTerrain and
// deleteTerrainLists which way was taken.
TerrainLists compileTerrainLists(const HeightField& field) {
    TerrainLists lists;
    lists.chunks = terrainChunks(field);
    lists.patterns = terrainPatterns();
    lists.ready = true;
    if (hasBufferObjects()) {
        // The vertices are written straight into GL's buffers: no copy of
        // them to make and to touch.
        glGenBuffers(3, lists.buffers);
        // Passing a null pointer to glBufferData reserves the space without filling it; the
        // mapping then gives the address to write to.
        glBindBuffer(GL_ARRAY_BUFFER, lists.buffers[0]);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(kVertices * 3 * sizeof(float)), nullptr, GL_STATIC_DRAW);
        auto* positions = static_cast<float*>(glMapBuffer(GL_ARRAY_BUFFER, GL_WRITE_ONLY));
        // A mapping belongs to its buffer, not to the binding point, so positions stays usable
        // while the normals' buffer is bound.
        glBindBuffer(GL_ARRAY_BUFFER, lists.buffers[1]);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(kVertices * 3 * sizeof(std::int16_t)), nullptr,
                     GL_STATIC_DRAW);
        auto* normals = static_cast<std::int16_t*>(glMapBuffer(GL_ARRAY_BUFFER, GL_WRITE_ONLY));
        // Both mappings are needed, as one call writes both arrays.
        if (positions != nullptr && normals != nullptr) {
            writeTerrainVertices(field, positions, normals);
            lists.inBuffers = true;
        }
        // Unmapping acts on the bound buffer. The normals' buffer is still bound here, so it goes
        // first, and the positions' buffer is bound again for its turn. A buffer left mapped could
        // not be drawn from.
        if (normals != nullptr)
            glUnmapBuffer(GL_ARRAY_BUFFER);
        glBindBuffer(GL_ARRAY_BUFFER, lists.buffers[0]);
        if (positions != nullptr)
            glUnmapBuffer(GL_ARRAY_BUFFER);
        glBindBuffer(GL_ARRAY_BUFFER, 0);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, lists.buffers[2]);
        // The indices also stay in lists.patterns, because drawTerrain picks triangles from that
        // copy for partly hidden blocks.
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(lists.patterns.indices.size() * sizeof(TerrainIndex)),
                     lists.patterns.indices.data(), GL_STATIC_DRAW);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
        if (lists.inBuffers)
            return lists;
        glDeleteBuffers(3, lists.buffers);
    }
    // Both arrays get their full size first, three components a vertex, because
    // writeTerrainVertices is given bare pointers and cannot enlarge them.
    lists.positions.resize(kVertices * 3);
    lists.normals.resize(kVertices * 3);
    writeTerrainVertices(field, lists.positions.data(), lists.normals.data());
    return lists;
}

void deleteTerrainLists(TerrainLists& lists) {
    // Buffer names count only while inBuffers is set: after a failed mapping the array still holds
    // names that were already deleted.
    if (lists.inBuffers)
        glDeleteBuffers(3, lists.buffers);
    lists = TerrainLists{};
}

namespace {
// A block in the view: its distance (squared, on x and z) from the eye and
// its parts hidden behind nearer ground.
struct Shown {
    double distance;
    // Points into lists.chunks, so a Shown must not outlive that vector or a change to it.
    const TerrainChunk* chunk;
    PartMask hidden;
};
using Visible = std::vector<Shown>;

// Marks each block's parts hidden behind nearer ground, and leaves out of
// `visible` the blocks hidden whole.
void hideBehindGround(Visible& visible, const double eye[3], Horizon& horizon, TerrainDrawn& drawn) {
    // If the horizon cannot be set up for this eye, no part is marked and all blocks stay to be
    // drawn.
    if (!horizon.reset(eye))
        return;
    for (Shown& s : visible) {
        const TerrainChunk& c = *s.chunk;
        for (int j = 0; j < kPartsAcross; ++j)
            for (int i = 0; i < kPartsAcross; ++i) {
                const int x0 = c.cellX + i * kPartCells, z0 = c.cellZ + j * kPartCells;
                // The min calls cut the parts at the block's own edge, for blocks whose cells do
                // not fill all parts.
                const int x1 = std::min(x0 + kPartCells, c.cellX + c.cellsX), z1 = std::min(z0 + kPartCells, c.cellZ + c.cellsZ);
                ++drawn.parts;
                if (horizon.cellsHidden(x0, z0, x1, z1)) {
                    // Bits run row by row along x: row j = 1, column i = 2 sets bit kPartsAcross +
                    // 2. trianglesOutsideParts gets this same mask.
                    s.hidden = static_cast<PartMask>(s.hidden | 1u << (j * kPartsAcross + i));
                    ++drawn.partsHidden;
                }
            }
    }
    const std::size_t before = visible.size();
    // 0xffff is all sixteen part bits, a block with nothing left to show. remove_if keeps the
    // order of the others, so near blocks still come first.
    visible.erase(std::remove_if(visible.begin(), visible.end(), [](const Shown& s) { return s.hidden == 0xffff; }),
                  visible.end());
    drawn.hidden = before - visible.size();
}

// Triangles sent between two flushes.
constexpr std::size_t kFlushTriangles = 32 * 1024;

// Keeps blocks that overlap the cube drawSkybox draws, 512 to each side of the centre; ground
// wholly outside would lie behind the sky's faces. With a centre x of 512 the cube spans 0 to
// 1024, so a block starting at 1030 is dropped and one starting at 1000 stays.
bool insideSkyBox(const TerrainChunk& c, const double centre[3]) {
    for (int k = 0; k < 3; ++k)
        if (c.max[k] < centre[k] - 512 || c.min[k] > centre[k] + 512)
            return false;
    return true;
}
} // namespace

TerrainDrawn drawTerrain(const TerrainLists& lists, int mode, const TerrainView& view) {
    TerrainDrawn drawn;
    if (!lists.ready)
        return drawn;
    GLfloat projection[16], modelview[16];
    // The camera must be set before this call: culling and the eye position both come from the
    // matrices current now.
    glGetFloatv(GL_PROJECTION_MATRIX, projection);
    glGetFloatv(GL_MODELVIEW_MATRIX, modelview);
    const Frustum frustum = frustumOf(projection, modelview);

    // Near blocks first: what they hide is then rejected by the depth test
    // before it is shaded.
    const double eye[3] = {-(modelview[0] * modelview[12] + modelview[1] * modelview[13] + modelview[2] * modelview[14]),
                           -(modelview[4] * modelview[12] + modelview[5] * modelview[13] + modelview[6] * modelview[14]),
                           -(modelview[8] * modelview[12] + modelview[9] * modelview[13] + modelview[10] * modelview[14])};
    Visible visible;
    visible.reserve(lists.chunks.size());
    for (const TerrainChunk& c : lists.chunks)
        if (boxVisible(frustum, c.min, c.max) && (mode != 0 || insideSkyBox(c, view.skyCentre))) {
            // Distances serve only for ordering, so the square root is left out; height is
            // ignored.
            double dx = (c.min[0] + c.max[0]) / 2 - eye[0], dz = (c.min[2] + c.max[2]) / 2 - eye[2];
            visible.push_back({dx * dx + dz * dz, &c, 0});
        }
    std::sort(visible.begin(), visible.end(), [](const Shown& a, const Shown& b) { return a.distance < b.distance; });
    // Horizon culling is for filled ground: in the line mode ground does not cover what is behind
    // it.
    if (view.horizon != nullptr && mode == 0)
        hideBehindGround(visible, eye, *view.horizon, drawn);

    // The two pushes save the array settings and the texture generation state that the loop
    // changes; the pops at the end bring them back in reverse.
    glPushClientAttrib(GL_CLIENT_VERTEX_ARRAY_BIT);
    glPushAttrib(GL_TEXTURE_BIT);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_NORMAL_ARRAY);
    // Texture coordinates are generated from the vertex position, so no array of them is stored or
    // sent.
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glTexGeni(GL_S, GL_TEXTURE_GEN_MODE, GL_OBJECT_LINEAR);
    glTexGeni(GL_T, GL_TEXTURE_GEN_MODE, GL_OBJECT_LINEAR);
    glEnable(GL_TEXTURE_GEN_S);
    glEnable(GL_TEXTURE_GEN_T);
    // From the start of the buffers (or the client arrays); each block
    // points the arrays at its own first vertex, which its indices count from.
    const char* positions = reinterpret_cast<const char*>(lists.positions.data());
    const char* normals = reinterpret_cast<const char*>(lists.normals.data());
    // With an index buffer bound, GL reads the pointer argument as an offset, so counting from
    // null gives offsets into it.
    const TerrainIndex* indices = lists.inBuffers ? nullptr : lists.patterns.indices.data();
    if (lists.inBuffers)
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, lists.buffers[2]);
    std::size_t sinceFlush = 0;
    drawn.blocks = visible.size();
    std::vector<TerrainIndex> kept; // the triangles of a block outside its hidden parts
    for (const Shown& entry : visible) {
        const TerrainChunk& c = *entry.chunk;
        const size_t first = c.firstVertex();
        // glVertexPointer and glNormalPointer remember the array buffer bound when they are
        // called, so each needs its own buffer bound just before it.
        if (lists.inBuffers)
            glBindBuffer(GL_ARRAY_BUFFER, lists.buffers[0]);
        glVertexPointer(3, GL_FLOAT, 0, positions + first * 3 * sizeof(float));
        if (lists.inBuffers)
            glBindBuffer(GL_ARRAY_BUFFER, lists.buffers[1]);
        // GL scales signed shorts to the range -1 to 1 when they are used as normals.
        glNormalPointer(GL_SHORT, 0, normals + first * 3 * sizeof(std::int16_t));
        // s = (x - block x) / 32, t = (z - block z) / 32.
        const GLfloat sPlane[4] = {1.0f / 32, 0, 0, -c.cellX / 32.0f};
        // The last term makes the texture start at 0 on the block's edge: with cellX 64, a vertex
        // at x = 80 gets s = 80 / 32 - 2 = 0.5.
        const GLfloat tPlane[4] = {0, 0, 1.0f / 32, -c.cellZ / 32.0f};
        glTexGenfv(GL_S, GL_OBJECT_PLANE, sPlane);
        glTexGenfv(GL_T, GL_OBJECT_PLANE, tPlane);
        // The highest index the block can use, its far corner: cellsZ whole field rows down and
        // cellsX along, counted from its first vertex. Indices are 16-bit, so this must not exceed
        // 65535.
        const GLuint last = static_cast<GLuint>(c.cellsZ * kFieldSize + c.cellsX);
        const int p = c.pattern();
        if (mode == 0) {
            // Cells near the eye first, as the blocks are: what they hide is
            // rejected before it is shaded.
            const int order = nearFirstOrder(c, eye[0], eye[2]);
            if (entry.hidden != 0) {
                // What nearer ground hides would fail the depth test; left
                // out, it costs neither vertex work nor triangle set-up.
                kept.clear();
                trianglesOutsideParts(lists.patterns.indices.data() + lists.patterns.firstTriangle[p][order],
                                      lists.patterns.triangleIndices[p], entry.hidden, kept);
                // kept is in client memory. With an index buffer bound, GL would take its address
                // for an offset, so the buffer is unbound for this draw and bound again for the
                // next block.
                if (lists.inBuffers)
                    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
                // Client indices have been read when the call returns, so kept can be cleared and
                // refilled for the next block.
                glDrawRangeElements(GL_TRIANGLES, 0, last, static_cast<GLsizei>(kept.size()), GL_UNSIGNED_SHORT,
                                    kept.data());
                if (lists.inBuffers)
                    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, lists.buffers[2]);
                sinceFlush += kept.size() / 3;
            } else {
                glDrawRangeElements(GL_TRIANGLES, 0, last, static_cast<GLsizei>(lists.patterns.triangleIndices[p]),
                                    GL_UNSIGNED_SHORT, indices + lists.patterns.firstTriangle[p][order]);
                sinceFlush += lists.patterns.triangleIndices[p] / 3;
            }
        } else {
            glDrawRangeElements(GL_LINES, 0, last, static_cast<GLsizei>(lists.patterns.lineIndices[p]),
                                GL_UNSIGNED_SHORT, indices + lists.patterns.firstLine[p]);
            // Two indices make a line, so in this mode sent counts lines instead of triangles.
            sinceFlush += lists.patterns.lineIndices[p] / 2;
        }
        // A software renderer draws what it was given on its own threads
        // once it is flushed, while this thread goes on preparing the next
        // part; unflushed, the whole frame waits for the swap.
        if (sinceFlush >= kFlushTriangles) {
            glFlush();
            drawn.sent += sinceFlush;
            sinceFlush = 0;
        }
    }
    drawn.sent += sinceFlush;
    // Later code such as drawExhaust passes plain memory addresses, which GL would read as offsets
    // if a buffer stayed bound.
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    glPopAttrib();
    glPopClientAttrib();
    return drawn;
}

// Draws the whole field cell by cell without lists, buffers or culling.
void drawTerrainCells(const HeightField& f, int mode) {
    auto vertex = [&](int x, int z, double s, double t) {
        const float* n = f.normal(x, z);
        glNormal3f(n[0] / 6, n[1] / 6, n[2] / 6);
        glTexCoord2d(s, t);
        glVertex3f(static_cast<float>(x), f.height(x, z), static_cast<float>(z));
    };
    // In the line mode a group of three vertices gives one line, from its first two; GL ignores
    // the third. A cell thus shows its diagonal and its edge from (x, z) to (x, z + 1).
    const GLenum primitive = mode == 0 ? GL_TRIANGLES : GL_LINES;
    // kFieldSize vertices in a row make kFieldSize - 1 cells, so x + 1 and z + 1 stay inside the
    // field.
    for (int z = 0; z + 1 < kFieldSize; ++z)
        for (int x = 0; x + 1 < kFieldSize; ++x) {
            const double s0 = texStart(x), s1 = texEnd(x), t0 = texStart(z), t1 = texEnd(z);
            glBegin(primitive);
            // Both triangles share the diagonal from (x, z) to (x + 1, z + 1) and turn
            // counterclockwise seen from above, so face culling keeps their upper sides.
            vertex(x, z, s0, t0);
            vertex(x + 1, z + 1, s1, t1);
            vertex(x + 1, z, s1, t0);
            glEnd();
            glBegin(primitive);
            vertex(x, z, s0, t0);
            vertex(x, z + 1, s0, t1);
            vertex(x + 1, z + 1, s1, t1);
            glEnd();
        }
}

namespace {
// List offsets from SceneLists::base.
enum ListIndex { kSunList, kAsteroidList1, kRocketList = kAsteroidList1 + 10, kListCount };

// puffShape builds this same sphere for the batched exhaust; radius and divisions must match
// kPuffRadius and kPuffSides.
void particleSphere(GLUquadric* q) { gluSphere(q, 0.05, 4, 4); }
void sunSphere(GLUquadric* q) { gluSphere(q, 20, 15, 15); }
void asteroidSphere(GLUquadric* q, double radius) { gluSphere(q, radius, 15, 15); }

// Cone, body and tail disk along +z from the nose, then the four fins
// (drawn on both sides).
void rocketShape(GLUquadric* q, const Rocket& r) {
    if (q) {
        gluCylinder(q, 0, r.coneRadius, r.coneLength, 14, 14);
        // These moves add up and are not undone here, so the caller must push the matrix first.
        // After both, the origin is at the tail, 3.5 along z, where the fins are set.
        glTranslated(0, 0, r.coneLength);
        gluCylinder(q, r.coneRadius, r.tailRadius, r.bodyLength, 14, 14);
        glTranslated(0, 0, r.bodyLength);
        gluDisk(q, 0, r.tailRadius, 14, 1);
    }
    // A fin is a single flat quad seen from either side. Culling is switched on again at the end
    // whatever it was before, and a compiled list repeats both switches.
    glDisable(GL_CULL_FACE);
    glPushMatrix();
    // Turns the fins' +y toward -z, back to the nose, so their top point at finHeight lies on the
    // axis 1.3 ahead of the tail.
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
}

// The rocket's quadric: fill, smooth normals, texture coordinates.
Quadric rocketQuadric() {
    Quadric q(gluNewQuadric());
    if (q) {
        gluQuadricDrawStyle(q.get(), GLU_FILL);
        gluQuadricNormals(q.get(), GLU_SMOOTH);
        gluQuadricTexture(q.get(), GL_TRUE);
    }
    return q;
}

// The list of an asteroid of this radius, or 0 (radii are whole numbers
// 1 to 10).
GLuint asteroidList(const SceneLists* lists, double radius) {
    // The range test is negated so that NaN fails too. A radius such as 2.5 has no list, and
    // drawAsteroid then draws the sphere directly.
    if (lists == nullptr || lists->base == 0 || !(radius >= 1 && radius <= 10) || radius != std::floor(radius))
        return 0;
    // Radius 3 gives base + 1 + 3 - 1 = base + 3. As base is at least 1, a real list is never 0.
    return lists->base + kAsteroidList1 + static_cast<GLuint>(radius) - 1;
}
} // namespace

// The rocket's dimensions are fixed into its list here, so a later change to them shows only after
// compiling again; position, angles and scale are applied by drawRocket at each draw.
SceneLists compileSceneLists(const Rocket& shape) {
    SceneLists lists;
    Quadric q = texturedQuadric();
    if (!q)
        return lists;
    // Twelve names in a row: the sun at 0, asteroids at 1 to 10, the rocket at 11. On failure base
    // stays 0, and the draw functions then use quadrics.
    lists.base = glGenLists(kListCount);
    if (lists.base == 0)
        return lists;
    glNewList(lists.base + kSunList, GL_COMPILE);
    // The list records the GL commands the quadric produces, not the quadric, which may therefore
    // be freed when this function ends.
    sunSphere(q.get());
    glEndList();
    for (int r = 1; r <= 10; ++r) {
        glNewList(lists.base + kAsteroidList1 + r - 1, GL_COMPILE);
        asteroidSphere(q.get(), r);
        glEndList();
    }
    Quadric rq = rocketQuadric();
    glNewList(lists.base + kRocketList, GL_COMPILE);
    rocketShape(rq.get(), shape);
    glEndList();
    return lists;
}

void deleteSceneLists(SceneLists& lists) {
    if (lists.base != 0)
        glDeleteLists(lists.base, kListCount);
    lists = SceneLists{};
}

void drawAsteroid(const Asteroid& a, const SceneLists* lists) {
    glPushMatrix();
    glTranslated(a.x, a.y, a.z);
    // GLU puts a sphere's poles on the z axis; this turns them to the y axis. GL applies the last
    // call first, so the sphere is turned before it is moved.
    glRotatef(-90, 1, 0, 0);
    if (GLuint list = asteroidList(lists, a.radius)) {
        glCallList(list);
    } else {
        Quadric q = texturedQuadric();
        if (q)
            asteroidSphere(q.get(), a.radius);
    }
    glPopMatrix();
}

void drawSun(const Sun& s, const SceneLists* lists) {
    glPushMatrix();
    glTranslatef(s.x, s.y, s.z);
    if (lists != nullptr && lists->base != 0) {
        glCallList(lists->base + kSunList);
    } else {
        Quadric q = texturedQuadric();
        if (q)
            sunSphere(q.get());
    }
    glPopMatrix();
}

// Draws a cube centred on c. The corners of all six faces run counterclockwise seen from inside,
// so with culling on the sky is visible from within.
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
    // Saves the enable switches only: the white colour and the last bound sky texture remain in
    // force after the pop.
    glPushAttrib(GL_ENABLE_BIT);
    glEnable(GL_TEXTURE_2D);
    glDisable(GL_LIGHTING);
    glDisable(GL_BLEND);
    // White leaves the texture colours as they are when GL multiplies the two.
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

Frustum currentFrustum() {
    GLfloat projection[16], modelview[16];
    glGetFloatv(GL_PROJECTION_MATRIX, projection);
    glGetFloatv(GL_MODELVIEW_MATRIX, modelview);
    return frustumOf(projection, modelview);
}

void applyOrbitCamera(const OrbitCamera& cam) {
    LookAt l = orbitLookAt(cam);
    // gluLookAt multiplies onto the current matrix, so the modelview matrix should hold the
    // identity before this call.
    gluLookAt(l.eye[0], l.eye[1], l.eye[2], l.target[0], l.target[1], l.target[2], l.up[0], l.up[1], l.up[2]);
}

void drawRocket(Rocket& r, const SceneLists* lists, const Frustum* view) {
    glPushMatrix();
    glTranslated(r.position.x, r.position.y, r.position.z);
    // Roll about y is applied to the shape first, then pitch about x. At pitch 90 the tail axis
    // comes out as (sin roll, -cos roll, 0), just where localToWorld puts it.
    if (r.pitch != 0)
        glRotated(r.pitch, 1, 0, 0);
    if (r.roll != 0)
        glRotated(r.roll, 0, 1, 0);
    // The scale acts about the nose, so the crash effect shrinks the rocket toward its tip.
    glScaled(r.scale, r.scale, r.scale);
    // Changes the rocket, so draw it once a frame: a second call would run the effect at double
    // speed. The new scale shows from the next draw.
    advanceCrashEffect(r);
    if (lists != nullptr && lists->base != 0) {
        glCallList(lists->base + kRocketList);
    } else {
        Quadric q = rocketQuadric();
        rocketShape(q.get(), r);
    }
    glPopMatrix();
    if (!r.frozen)
        drawExhaust(r, lists, view);
}

namespace {
// The puff as one piece of a vertex array: the sphere gluSphere makes with
// 4 slices and 4 stacks (slice i at angle 2 pi i / 4 from +y toward +x,
// stack j at z = -cos(pi j / 4), s = i / 4, t = j / 4), each of its quads as
// two triangles facing out. The vertices are the quadric's own, so the
// outline on screen is the same; only the diagonal splitting a quad may
// differ, which moves its shading inside the puff (a few pixels wide).
constexpr int kPuffSides = 4;
// Five by five, not four by four: the first and last vertex of a ring share a place but need s = 0
// and s = 1.
constexpr int kPuffVertices = (kPuffSides + 1) * (kPuffSides + 1);
// Sixteen quads of two triangles, 96 indices a puff.
constexpr int kPuffIndices = kPuffSides * kPuffSides * 6;
constexpr double kPuffRadius = 0.05;

struct PuffShape {
    float unit[kPuffVertices][3]; // on the unit sphere: the normal, and the position / radius
    float tex[kPuffVertices][2];
    GLushort index[kPuffIndices];
};

const PuffShape& puffShape() {
    // Built by the first call and shared by later ones.
    static const PuffShape shape = [] {
        constexpr double kPi = 3.14159265358979323846;
        PuffShape p{};
        for (int j = 0; j <= kPuffSides; ++j)
            for (int i = 0; i <= kPuffSides; ++i) {
                // For j = 2, i = 1 both angles are pi / 2: vertex 11 at (1, 0, 0), with s = 0.25
                // and t = 0.5.
                const double theta = 2 * kPi * i / kPuffSides, phi = kPi * j / kPuffSides;
                const int v = j * (kPuffSides + 1) + i;
                p.unit[v][0] = static_cast<float>(std::sin(phi) * std::sin(theta));
                p.unit[v][1] = static_cast<float>(std::sin(phi) * std::cos(theta));
                p.unit[v][2] = static_cast<float>(-std::cos(phi));
                p.tex[v][0] = static_cast<float>(i) / kPuffSides;
                p.tex[v][1] = static_cast<float>(j) / kPuffSides;
            }
        int n = 0;
        for (int j = 0; j < kPuffSides; ++j)
            for (int i = 0; i < kPuffSides; ++i) {
                // a and b are neighbours on one ring, c and d those on the next. For j = 1, i = 2
                // they are 7, 8, 12 and 13, giving triangles 7, 12, 13 and 7, 13, 8. At the poles
                // one triangle of each quad has no area and draws nothing.
                const GLushort a = static_cast<GLushort>(j * (kPuffSides + 1) + i), b = a + 1;
                const GLushort c = static_cast<GLushort>(a + kPuffSides + 1), d = c + 1;
                // Up the stack before along the slice: the outward turn.
                for (GLushort k : {a, c, d, a, d, b})
                    p.index[n++] = k;
            }
        return p;
    }();
    return shape;
}

// The arrays of one frame's puffs, kept from frame to frame.
struct PuffArrays {
    // Filled in step, vertex by vertex: 3, 3, 2 and 4 floats each. An uneven push would shift the
    // attributes of all later vertices.
    std::vector<float> positions, normals, tex, colours;
    std::vector<GLushort> indices;

    // Clearing a vector keeps its memory, so later frames can refill it without allocating.
    void clear() {
        positions.clear();
        normals.clear();
        tex.clear();
        colours.clear();
        indices.clear();
    }
};
} // namespace

void drawExhaust(const Rocket& r, const SceneLists* lists, const Frustum* view) {
    if (r.frozen)
        return;
    const bool listed = lists != nullptr && lists->base != 0;
    if (!listed) {
        for (const ExhaustParticle& p : r.exhaust) {
            if (view != nullptr && !ballVisible(*view, p.x, p.y, p.z, kPuffRadius))
                continue;
            glPushMatrix();
            glTranslatef(p.x, p.y, p.z);
            // The remaining life is the alpha, so a puff fades out as it ages.
            glColor4f(p.red, p.green, p.blue, p.life);
            Quadric q = texturedQuadric();
            if (q)
                particleSphere(q.get());
            glPopMatrix();
            glColor4f(1, 1, 1, 1);
        }
        return;
    }
    // Every puff in one draw: 800 separate small draws cost the processor
    // more than their few thousand vertices.
    static PuffArrays a;
    const PuffShape& shape = puffShape();
    a.clear();
    // 16-bit indices: at most 65536 / 25 puffs a draw.
    constexpr std::size_t kPuffsPerDraw = 65536 / kPuffVertices;
    // The pointers are set at each flush because the vectors may have moved while growing. GL has
    // read the arrays when the draw returns, so they can be cleared at once.
    auto flush = [&] {
        if (a.indices.empty())
            return;
        glVertexPointer(3, GL_FLOAT, 0, a.positions.data());
        glNormalPointer(GL_FLOAT, 0, a.normals.data());
        glTexCoordPointer(2, GL_FLOAT, 0, a.tex.data());
        glColorPointer(4, GL_FLOAT, 0, a.colours.data());
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(a.indices.size()), GL_UNSIGNED_SHORT, a.indices.data());
        a.clear();
    };
    glPushClientAttrib(GL_CLIENT_VERTEX_ARRAY_BIT);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_NORMAL_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    for (const ExhaustParticle& p : r.exhaust) {
        if (view != nullptr && !ballVisible(*view, p.x, p.y, p.z, kPuffRadius))
            continue;
        // Taken before the vertices are added: the third puff in a batch starts at 50, so its
        // index 7 becomes 57.
        const std::size_t first = a.positions.size() / 3;
        for (int v = 0; v < kPuffVertices; ++v) {
            a.positions.push_back(static_cast<float>(p.x + kPuffRadius * shape.unit[v][0]));
            a.positions.push_back(static_cast<float>(p.y + kPuffRadius * shape.unit[v][1]));
            a.positions.push_back(static_cast<float>(p.z + kPuffRadius * shape.unit[v][2]));
            // The unit sphere's points serve as normals unscaled, so they keep length 1.
            a.normals.insert(a.normals.end(), shape.unit[v], shape.unit[v] + 3);
            a.tex.insert(a.tex.end(), shape.tex[v], shape.tex[v] + 2);
            a.colours.insert(a.colours.end(), {p.red, p.green, p.blue, p.life});
        }
        for (GLushort k : shape.index)
            a.indices.push_back(static_cast<GLushort>(first + k));
        // Counts the puffs including this one. At 2621 the highest index is 65524; one more puff
        // would pass the 16-bit limit of 65535.
        if (first / kPuffVertices + 1 >= kPuffsPerDraw)
            flush();
    }
    // Sends the last, partly filled batch; it must come before the pop, which takes away the array
    // settings.
    flush();
    glPopClientAttrib();
    // Drawing with a colour array leaves GL's current colour undefined, so it is set to white for
    // what follows.
    glColor4f(1, 1, 1, 1);
}
