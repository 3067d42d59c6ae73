#include "Vista.h"

#include <GL/glu.h>
#include <SDL/SDL.h>
#include <SDL/SDL_image.h>

#include <algorithm>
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
}

GLuint Vista::cargarTexturaSurf()
{
    return cargarTextura(NOMBRE_TEXTURA_PISO);
}

void Vista::draw(const State& world)
{
    const shipdata& s = world.ship;
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    float eyeZ = std::max(5.0f, 2 * s.position.z + s.camera.dist * std::sin(s.camera.az));
    // The eye climbs twice as fast as the craft: a far plane fixed at the
    // visibility would lose the whole ground once the eye is that high, so
    // it reaches the visibility beyond the height of the eye.
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(45, static_cast<double>(settings.width) / settings.height, 10,
                   settings.visibility + std::max(0.0f, eyeZ));
    glMatrixMode(GL_MODELVIEW);
    gluLookAt(s.position.x + s.camera.dist * std::cos(s.camera.at), s.position.y + s.camera.dist * std::sin(s.camera.at),
              eyeZ, s.position.x, s.position.y, s.position.z, 0, 0, 1);
    renderLevel(world.level, s);
    renderShip(s);
    for (const missile& m : world.missiles)
        renderMissile(m, s, world.level.x, world.level.y);
    hud.insertarTexto(s.position, s.speed, s.game.fuel, settings.width, settings.height);
    glPopMatrix();
}

void Vista::renderLevel(const GameLevel& level, const shipdata& craft)
{
    glPushMatrix();
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    glPushClientAttrib(GL_CLIENT_VERTEX_ARRAY_BIT);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_NORMAL_ARRAY);
    glVertexPointer(3, GL_FLOAT, 0, level.vertex_array.data());
    glNormalPointer(GL_FLOAT, 0, level.normal_array.data());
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
    glPopClientAttrib();
    glPopAttrib();
    glPopMatrix();
}

void Vista::renderShip(const shipdata& s)
{
    const float dir4[3] = {s.speed.x, s.speed.y, -2};
    glLightfv(GL_LIGHT4, GL_SPOT_DIRECTION, dir4);
    glPushMatrix();
    glTranslatef(s.position.x, s.position.y, s.position.z);
    float n = std::sqrt(s.speed.x * s.speed.x + s.speed.y * s.speed.y);
    if (n != 0)
        glRotatef(n * 10, -s.speed.y, s.speed.x, 0);
    const float origen[4] = {0, 0, 0, 1};
    for (GLenum l : {GL_LIGHT1, GL_LIGHT2, GL_LIGHT3, GL_LIGHT4})
        glLightfv(l, GL_POSITION, origen);
    const float d1[3] = {1, 0, -5}, d2[3] = {-1.44f, 1.44f, -5}, d3[3] = {-1.44f, -1.44f, -5};
    glLightfv(GL_LIGHT1, GL_SPOT_DIRECTION, d1);
    glLightfv(GL_LIGHT2, GL_SPOT_DIRECTION, d2);
    glLightfv(GL_LIGHT3, GL_SPOT_DIRECTION, d3);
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

} // namespace vessel3d
