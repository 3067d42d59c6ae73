#define GL_GLEXT_PROTOTYPES 1
#include "Vista.h"

#include <GL/glext.h>
#include <GL/glu.h>
#include <SDL/SDL.h>
#include <SDL/SDL_image.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

#include "Salida.h"

namespace vessel3d {

namespace {

// The six planes of the current view (projection times model-view), each
// (a, b, c, d) with a x + b y + c z + d >= 0 inside.
struct Frustum {
    float p[6][4];

    static Frustum current()
    {
        float P[16], M[16], C[16];
        glGetFloatv(GL_PROJECTION_MATRIX, P);
        glGetFloatv(GL_MODELVIEW_MATRIX, M);
        for (int c = 0; c < 4; ++c)
            for (int r = 0; r < 4; ++r) {
                float v = 0;
                for (int k = 0; k < 4; ++k)
                    v += P[k * 4 + r] * M[c * 4 + k];
                C[c * 4 + r] = v;
            }
        Frustum f;
        for (int k = 0; k < 3; ++k)
            for (int c = 0; c < 4; ++c) {
                f.p[2 * k][c] = C[c * 4 + 3] + C[c * 4 + k];
                f.p[2 * k + 1][c] = C[c * 4 + 3] - C[c * 4 + k];
            }
        return f;
    }

    bool boxVisible(float x0, float y0, float z0, float x1, float y1, float z1) const
    {
        for (const auto& q : p) {
            float x = q[0] >= 0 ? x1 : x0, y = q[1] >= 0 ? y1 : y0, z = q[2] >= 0 ? z1 : z0;
            if (q[0] * x + q[1] * y + q[2] * z + q[3] < 0)
                return false;
        }
        return true;
    }
};

// Column-major GL matrices: a point and a direction through the matrix,
// and back through a rigid one (a rotation and a move, as a view is).
void aplicar(const float m[16], const float v[3], float w, float out[3])
{
    for (int r = 0; r < 3; ++r)
        out[r] = m[r] * v[0] + m[4 + r] * v[1] + m[8 + r] * v[2] + m[12 + r] * w;
}

void deshacerRigida(const float m[16], const float v[3], float w, float out[3])
{
    const float d[3] = {v[0] - m[12] * w, v[1] - m[13] * w, v[2] - m[14] * w};
    for (int c = 0; c < 3; ++c)
        out[c] = m[c * 4] * d[0] + m[c * 4 + 1] * d[1] + m[c * 4 + 2] * d[2];
}

const GLenum kLamparas[4] = {GL_LIGHT1, GL_LIGHT2, GL_LIGHT3, GL_LIGHT4};

} // namespace

Vista::Vista(const Settings& s) : settings(s)
{
    tex = cargarTexturaSurf();
    cargarModelo(NOMBRE_MODELO_NAVE, NOMBRE_TEXTURA_NAVE1, nave);
    std::string error;
    if (!bomba.CargarModelo(NOMBRE_MODELO_MISIL, error))
        terminar(1, std::string("No se pudo cargar el modelo ") + NOMBRE_MODELO_MISIL + ": " + error);
}

Vista::~Vista()
{
    if (listaNave)
        glDeleteLists(listaNave, 1);
    if (listaBomba)
        glDeleteLists(listaBomba, 1);
    if (tex)
        glDeleteTextures(1, &tex);
    if (buffer)
        glDeleteBuffers(1, &buffer);
}

GLuint Vista::cargarTexturaSurf()
{
    return cargarTextura(NOMBRE_TEXTURA_PISO);
}

void Vista::draw(const State& world, Terreno terreno)
{
    const shipdata& s = world.ship;
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    const float eye[3] = {s.position.x + s.camera.dist * std::cos(s.camera.at),
                          s.position.y + s.camera.dist * std::sin(s.camera.at),
                          std::max(5.0f, 2 * s.position.z + s.camera.dist * std::sin(s.camera.az))};
    // The eye climbs twice as fast as the craft: a far plane fixed at the
    // visibility would lose the whole ground once the eye is that high, so
    // it reaches the visibility beyond the height of the eye.
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(45, static_cast<double>(settings.width) / settings.height, 10,
                   settings.visibility + std::max(0.0f, eye[2]));
    glMatrixMode(GL_MODELVIEW);
    gluLookAt(eye[0], eye[1], eye[2], s.position.x, s.position.y, s.position.z, 0, 0, 1);
    renderLevel(world.level, s, eye, terreno);
    renderShip(s);
    for (const missile& m : world.missiles)
        renderMissile(m, s, world.level.x, world.level.y);
    hud.insertarTexto(s.position, s.speed, s.game.fuel, settings.width, settings.height);
    glPopMatrix();
}

void Vista::renderLevel(const GameLevel& level, const shipdata& craft, const float eye[3], Terreno terreno)
{
    glPushMatrix();
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    glPushClientAttrib(GL_CLIENT_VERTEX_ARRAY_BIT);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_NORMAL_ARRAY);
    glFrontFace(GL_CCW);
    glTexGeni(GL_S, GL_TEXTURE_GEN_MODE, GL_OBJECT_LINEAR);
    glTexGeni(GL_T, GL_TEXTURE_GEN_MODE, GL_OBJECT_LINEAR);
    glEnable(GL_TEXTURE_GEN_S);
    glEnable(GL_TEXTURE_GEN_T);
    glBindTexture(GL_TEXTURE_2D, tex);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    const float suelo[4] = {149 / 255.0f, 117 / 255.0f, 106 / 255.0f, 1};
    glMaterialfv(GL_FRONT, GL_AMBIENT_AND_DIFFUSE, suelo);
    glMaterialf(GL_FRONT, GL_SHININESS, 20);
    if (terreno == Terreno::Parches)
        renderParches(level, craft, eye);
    else
        renderTiras(level, craft);
    glPopClientAttrib();
    glPopAttrib();
    glPopMatrix();
}

void Vista::renderParches(const GameLevel& level, const shipdata& craft, const float eye[3])
{
    const size_t n = level.vertex_array.size();
    if (bufferNivel != &level) {
        if (!buffer)
            glGenBuffers(1, &buffer);
        glBindBuffer(GL_ARRAY_BUFFER, buffer);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(2 * n * sizeof(float)), nullptr, GL_STATIC_DRAW);
        glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(n * sizeof(float)), level.vertex_array.data());
        glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(n * sizeof(float)),
                        static_cast<GLsizeiptr>(n * sizeof(float)), level.normal_array.data());
        bufferNivel = &level;
    }
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    glVertexPointer(3, GL_FLOAT, 0, nullptr);
    glNormalPointer(GL_FLOAT, 0, reinterpret_cast<const void*>(n * sizeof(float)));

    const Frustum view = Frustum::current();
    const int sx = static_cast<int>(std::floor(craft.position.x));
    const int sy = static_cast<int>(std::floor(craft.position.y));
    const std::vector<Parche> parches = level.parches(sx, sy);

    // The lamps where the ground meets them: placed by the last frame in
    // the eye's frame, seen through this frame's view.
    float vistaM[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, vistaM);
    Lampara lamparas[4];
    for (int k = 0; k < 4; ++k) {
        deshacerRigida(vistaM, lamparasOjo[k].pos, 1, lamparas[k].pos);
        deshacerRigida(vistaM, lamparasOjo[k].dir, 0, lamparas[k].dir);
    }

    // The matrix of each copy of the grid, made by the same translations
    // as the strips make it, so both draw the same vertices.
    int bx = 0, by = 0;
    const size_t copiasX = GameLevel::copias(sx, level.visibility, level.x, false, bx).size();
    const size_t copiasY = GameLevel::copias(sy, level.visibility, level.y, true, by).size();
    std::vector<std::array<float, 16>> matrices(copiasX * copiasY);
    glTranslatef(static_cast<float>(-bx * level.x), static_cast<float>(-by * level.y), 0);
    for (size_t kx = 0; kx < copiasX; ++kx) {
        for (size_t ky = 0; ky < copiasY; ++ky) {
            glGetFloatv(GL_MODELVIEW_MATRIX, matrices[kx * copiasY + ky].data());
            glTranslatef(0, static_cast<float>(level.y), 0);
        }
        glTranslatef(static_cast<float>(level.x), -static_cast<float>(level.y) * static_cast<float>(copiasY), 0);
    }

    // Patches in view, nearest first: the depth test then turns down the
    // hidden ground before it is shaded.
    struct Visible {
        const Parche* p;
        float d2;
        bool lamparas; // some lamp may light it
    };
    std::vector<Visible> visibles;
    visibles.reserve(parches.size());
    for (const Parche& p : parches) {
        const float x0 = p.ox + static_cast<float>(p.x0), x1 = p.ox + static_cast<float>(p.x1);
        const float y0 = p.oy + static_cast<float>(p.y0), y1 = p.oy + static_cast<float>(p.y1);
        if (!view.boxVisible(x0, y0, p.lo, x1, y1, p.hi))
            continue;
        const float dx = (x0 + x1) / 2 - eye[0], dy = (y0 + y1) / 2 - eye[1], dz = (p.lo + p.hi) / 2 - eye[2];
        // Before the craft placed its lamps, they light everything. The
        // lamps go on and off together: every other mix of lights would be
        // one more vertex program for the driver to build.
        bool lit = true;
        if (lamparasPuestas) {
            const float lo[3] = {x0, y0, p.lo}, hi[3] = {x1, y1, p.hi};
            lit = false;
            for (const Lampara& l : lamparas)
                lit = lit || lamparaAlcanza(l, lo, hi);
        }
        visibles.push_back({&p, dx * dx + dy * dy + dz * dz, lit});
    }
    std::sort(visibles.begin(), visibles.end(), [](const Visible& a, const Visible& b) { return a.d2 < b.d2; });

    // Cell (i, j) is the quad (i, j + 1), (i, j), (i + 1, j), (i + 1, j + 1):
    // split on its (i, j)-(i + 1, j + 1) diagonal into the triangles a
    // column's quad strip gives, corners in the same order, the last corner
    // giving a flat-shaded quad its colour.
    bool encendidas = true; // lights 1 to 4
    for (const Visible& v : visibles) {
        const Parche& p = *v.p;
        if (v.lamparas != encendidas) {
            for (GLenum l : kLamparas)
                v.lamparas ? glEnable(l) : glDisable(l);
            encendidas = v.lamparas;
        }
        indices.clear();
        for (int j = p.y0; j < p.y1; ++j)
            for (int i = p.x0; i < p.x1; ++i)
                for (int k : {level.index(i, j + 1), level.index(i, j), level.index(i + 1, j), level.index(i + 1, j + 1)})
                    indices.push_back(static_cast<std::uint16_t>(k));
        glLoadMatrixf(matrices[static_cast<size_t>(p.copia)].data());
        glDrawElements(GL_QUADS, static_cast<GLsizei>(indices.size()), GL_UNSIGNED_SHORT, indices.data());
    }
    glBindBuffer(GL_ARRAY_BUFFER, 0);
}

void Vista::renderTiras(const GameLevel& level, const shipdata& craft)
{
    glVertexPointer(3, GL_FLOAT, 0, level.vertex_array.data());
    glNormalPointer(GL_FLOAT, 0, level.normal_array.data());
    const int X = level.x, Y = level.y;
    const int sx = static_cast<int>(std::floor(craft.position.x));
    const int sy = static_cast<int>(std::floor(craft.position.y));
    int bx = 0, by = 0;
    std::vector<Rango> xs = GameLevel::copias(sx, level.visibility, X, false, bx);
    std::vector<Rango> ys = GameLevel::copias(sy, level.visibility, Y, true, by);
    std::vector<std::uint16_t> idx(level.indexing_array.size());
    const Frustum view = Frustum::current();
    // Each strip is drawn in pieces of kRowsPerPiece quads, and a piece
    // wholly outside the view is skipped: the square round the craft is far
    // larger than what the camera sees of it.
    const int kRowsPerPiece = 16;
    glTranslatef(static_cast<float>(-bx * X), static_cast<float>(-by * Y), 0);
    float ox = static_cast<float>(-bx * X);
    for (const Rango& rx : xs) {
        float oy = static_cast<float>(-by * Y);
        for (const Rango& ry : ys) {
            for (int i = rx.lo; i < rx.hi; ++i) {
                for (int j0 = ry.lo; j0 + 1 < ry.hi; j0 += kRowsPerPiece) {
                    const int j1 = std::min(j0 + kRowsPerPiece, ry.hi - 1);
                    if (!view.boxVisible(ox + i, oy + j0, level.lowest, ox + i + 1, oy + j1, level.highest))
                        continue;
                    size_t n = 0;
                    for (int j = j0; j <= j1; ++j) {
                        idx[n++] = static_cast<std::uint16_t>(level.index(i, j));
                        idx[n++] = static_cast<std::uint16_t>(level.index(i + 1, j));
                    }
                    glDrawElements(GL_QUAD_STRIP, static_cast<GLsizei>(n), GL_UNSIGNED_SHORT, idx.data());
                }
            }
            glTranslatef(0, static_cast<float>(Y), 0);
            oy += static_cast<float>(Y);
        }
        glTranslatef(static_cast<float>(X), -static_cast<float>(Y) * static_cast<float>(ys.size()), 0);
        ox += static_cast<float>(X);
    }
}

void Vista::renderShip(const shipdata& s)
{
    const float dir4[3] = {s.speed.x, s.speed.y, -2};
    glLightfv(GL_LIGHT4, GL_SPOT_DIRECTION, dir4);
    float m[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, m);
    aplicar(m, dir4, 0, lamparasOjo[3].dir);
    glPushMatrix();
    glTranslatef(s.position.x, s.position.y, s.position.z);
    float n = std::sqrt(s.speed.x * s.speed.x + s.speed.y * s.speed.y);
    if (n != 0)
        glRotatef(n * 10, -s.speed.y, s.speed.x, 0);
    const float origen[4] = {0, 0, 0, 1};
    for (GLenum l : kLamparas)
        glLightfv(l, GL_POSITION, origen);
    const float d1[3] = {1, 0, -5}, d2[3] = {-1.44f, 1.44f, -5}, d3[3] = {-1.44f, -1.44f, -5};
    glLightfv(GL_LIGHT1, GL_SPOT_DIRECTION, d1);
    glLightfv(GL_LIGHT2, GL_SPOT_DIRECTION, d2);
    glLightfv(GL_LIGHT3, GL_SPOT_DIRECTION, d3);
    glGetFloatv(GL_MODELVIEW_MATRIX, m);
    for (int k = 0; k < 4; ++k)
        aplicar(m, origen, 1, lamparasOjo[k].pos);
    aplicar(m, d1, 0, lamparasOjo[0].dir);
    aplicar(m, d2, 0, lamparasOjo[1].dir);
    aplicar(m, d3, 0, lamparasOjo[2].dir);
    lamparasPuestas = true;
    if (listaNave) {
        glCallList(listaNave);
    } else {
        listaNave = glGenLists(1);
        glNewList(listaNave, GL_COMPILE_AND_EXECUTE);
        glScalef(0.4f, 0.4f, 0.4f);
        nave.Dibujar();
        glEndList();
    }
    glPopMatrix();
}

void Vista::renderMissile(const missile& m, const shipdata& craft, int X, int Y)
{
    Vec3f p = m.drawn(craft, X, Y);
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    glPushMatrix();
    glTranslatef(p.x, p.y, p.z);
    glRotatef(std::atan2(m.speed.y, m.speed.x) * 180.0f / 3.14159265f - 90, 0, 0, 1);
    glScalef(0.025f, 0.05f, 0.025f);
    glColor3f(0.3f, 0.3f, 0.3f);
    if (listaBomba) {
        glCallList(listaBomba);
    } else {
        listaBomba = glGenLists(1);
        glNewList(listaBomba, GL_COMPILE_AND_EXECUTE);
        bomba.Dibujar();
        glEndList();
    }
    glPopMatrix();
    glPopAttrib();
}

void estadoGL(const Settings& s)
{
    const float specular[4] = {s.lightr, s.lightg, s.lightb, 1};
    glMaterialfv(GL_FRONT, GL_SPECULAR, specular);
    glMaterialf(GL_FRONT, GL_SHININESS, 80);
    const float pos0[4] = {s.lights, s.lightt, s.lightu, s.lightv};
    glLightfv(GL_LIGHT0, GL_POSITION, pos0);
    glEnable(GL_LIGHTING);
    for (GLenum l : {GL_LIGHT0, GL_LIGHT1, GL_LIGHT2, GL_LIGHT3, GL_LIGHT4})
        glEnable(l);
    const float rojo[4] = {1, 0, 0, 1}, verde[4] = {0, 1, 0, 1}, azul[4] = {0, 0, 1, 1}, gris[4] = {0.4f, 0.4f, 0.4f, 1};
    glLightfv(GL_LIGHT1, GL_DIFFUSE, rojo);
    glLightfv(GL_LIGHT2, GL_DIFFUSE, verde);
    glLightfv(GL_LIGHT3, GL_DIFFUSE, azul);
    glLightfv(GL_LIGHT4, GL_DIFFUSE, gris);
    for (GLenum l : {GL_LIGHT1, GL_LIGHT2, GL_LIGHT3, GL_LIGHT4})
        glLightf(l, GL_SPOT_CUTOFF, 15);
    const float d1[3] = {1, 0, -10}, d2[3] = {-1.44f, 1.44f, -10}, d3[3] = {-1.44f, -1.44f, -10};
    glLightfv(GL_LIGHT1, GL_SPOT_DIRECTION, d1);
    glLightfv(GL_LIGHT2, GL_SPOT_DIRECTION, d2);
    glLightfv(GL_LIGHT3, GL_SPOT_DIRECTION, d3);

    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_FOG);
    glEnable(GL_TEXTURE_2D);
    glFogi(GL_FOG_MODE, GL_EXP);
    glFogf(GL_FOG_DENSITY, 0.02f);
    const float niebla[4] = {0.3f, 0.2f, 0.1f, 1};
    glFogfv(GL_FOG_COLOR, niebla);

    // The models are drawn scaled (the craft at 0.4, the bombs at 0.025 by
    // 0.05, the overlay's planet at 0.05), which scales their normals too:
    // without renormalising, their lighting saturates to white or black.
    glEnable(GL_NORMALIZE);
    glClearDepth(1);
    glDepthRange(0, 1);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);

    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(45, static_cast<double>(s.width) / s.height, 10, s.visibility);
    glMatrixMode(GL_MODELVIEW);

    glClearColor(s.ccolorR, s.ccolorG, s.ccolorB, s.ccolorA);
}

} // namespace vessel3d
