/*
 * Draws the pieces of a play frame and some screen text with immediate-mode GL, so a current GL
 * context is needed before any call. The functions pass nothing to each other except GL state: the
 * current matrices, colour, texturing and blending carry over from one call to the next. Text goes
 * through proyeccionOrtogonal first and texto after it, while the terrain sets its own model-view
 * matrix and works out what to draw from the projection in force.
 */
#include "Dibujo.h"

#include <GL/gl.h>
#include <GL/glu.h>
#include <GL/glut.h>

#include <cmath>

#include "Juego.h"
#include "Utils.h"

void proyeccionOrtogonal()
{
    // Both matrices are overwritten, not pushed, so a caller that wants perspective again must set
    // it up afresh, as MenuAjustes does. The model-view matrix is left as the current one.
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(-1, 1, -1, 1, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

void texto(float x, float y, void* fuente, const std::string& s)
{
    // GL latches the current colour here, so glColor must come before the call. If the position is
    // clipped, the whole string is dropped, not just its first letters.
    glRasterPos2f(x, y);
    // The cast keeps bytes above 127 from reaching GLUT as negative character codes.
    for (char c : s)
        glutBitmapCharacter(fuente, static_cast<unsigned char>(c));
}

void DibujarBarraCombustible(float combustible)
{
    // The length follows the fuel linearly: 50 fuel gives 50 * 0.5 / 100 = 0.25. Only three faces
    // are drawn, the one at z = 0, the top and the right end.
    const float largo = combustible * 0.5f / 100.0f, grosor = 0.08f;
    glColor3f(1, 0, 0);
    glBegin(GL_QUADS);
    glNormal3f(0, 0, 1);
    glVertex3f(0, 0, 0);
    glVertex3f(largo, 0, 0);
    glVertex3f(largo, grosor, 0);
    glVertex3f(0, grosor, 0);
    glNormal3f(0, 1, 0);
    glVertex3f(0, grosor, 0);
    glVertex3f(largo, grosor, 0);
    glVertex3f(largo, grosor, grosor);
    glVertex3f(0, grosor, grosor);
    glNormal3f(1, 0, 0);
    glVertex3f(largo, 0, 0);
    glVertex3f(largo, 0, grosor);
    glVertex3f(largo, grosor, grosor);
    glVertex3f(largo, grosor, 0);
    glEnd();
}

void DibujarFuego(float largo, float size)
{
    const float s = size;
    // The square lies at y = size, not at 0, so the flame is size + largo tall in all.
    const float esquinas[4][3] = {{s, s, s}, {-s, s, s}, {-s, s, -s}, {s, s, -s}};
    // The four sides: pairs of corners of the square.
    const int lados[4][2] = {{0, 1}, {1, 2}, {2, 3}, {0, 3}};
    static const float emision[4] = {0, 1, 0, 0};
    // The blend function is whatever the caller has set; only the switch is turned on and off
    // here.
    glEnable(GL_BLEND);
    glBegin(GL_QUADS);
    glColor3f(1, 0, 0);
    glNormal3f(0, 1, 0);
    for (const auto& e : esquinas)
        glVertex3fv(e);
    glEnd();
    for (const auto& lado : lados) {
        glMaterialfv(GL_FRONT, GL_EMISSION, emision);
        glBegin(GL_TRIANGLES);
        glColor3f(1, 0, 0);
        glVertex3fv(esquinas[lado[0]]);
        glVertex3fv(esquinas[lado[1]]);
        // With smooth shading the face fades from red at the square to yellow at the tip.
        glColor3f(1, 1, 0);
        glVertex3f(0, -largo, 0);
        glEnd();
    }
    glDisable(GL_BLEND);
}

void DibujarEsfera(float /*r*/, int lats, int longs)
{
    const double pi = 3.14159265358979;
    for (int i = 0; i <= lats; ++i) {
        // Each pass draws the band from lat0 to lat1. With lats = 10, pass 0 runs from -108 to -90
        // degrees and folds back over the band of pass 1, and pass 10 ends at the north pole. Both
        // lats and longs must be above zero, as they are divisors.
        double lat0 = pi * (-0.5 + static_cast<double>(i - 1) / lats);
        double z0 = std::sin(lat0), zr0 = std::cos(lat0);
        double lat1 = pi * (-0.5 + static_cast<double>(i) / lats);
        double z1 = std::sin(lat1), zr1 = std::cos(lat1);
        glBegin(GL_QUAD_STRIP);
        for (int j = 0; j <= longs; ++j) {
            // The longitude starts one step before zero and ends a full turn later, so the last
            // pair of vertices meets the first and closes the strip.
            double lng = 2 * pi * static_cast<double>(j - 1) / longs;
            double x = std::cos(lng), y = std::sin(lng);
            // On a unit sphere around the origin the normal equals the position.
            glNormal3d(x * zr0, y * zr0, z0);
            glVertex3d(x * zr0, y * zr0, z0);
            glNormal3d(x * zr1, y * zr1, z1);
            glVertex3d(x * zr1, y * zr1, z1);
        }
        glEnd();
    }
}

void dibujarTerreno(const MallaTerreno& malla, bool conTextura, bool entera)
{
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    // This shifts the mesh by (-200, -25, 200). The landing test subtracts the same 25 from the
    // map heights, so the two must change together. As the model-view matrix was just reset, a
    // camera transform affects the terrain only if it is held in the projection matrix.
    glTranslatef(-largoMapa * separacionPixels / 2, -kHundimientoTerreno, largoMapa * separacionPixels / 2);
    if (conTextura)
        glEnable(GL_TEXTURE_2D);
    else
        glDisable(GL_TEXTURE_2D);
    glColor3f(0.2f, 0.2f, 0.2f);
    // An empty mesh skips the drawing and the division by verticesPorTira below; the marker still
    // appears.
    if (malla.verticesPorTira > 0) {
        // Vertex arrays: the same strips as one begin/end per column pair,
        // at a pace software GL keeps up with.
        glInterleavedArrays(GL_T2F_N3F_V3F, 0, malla.vertices.data());
        if (entera) {
            const int tiras = static_cast<int>(malla.vertices.size() / malla.verticesPorTira);
            for (int c = 0; c < tiras; ++c)
                glDrawArrays(GL_TRIANGLE_STRIP, c * malla.verticesPorTira, malla.verticesPorTira);
        } else {
            // Only the pieces the view can show: about a fifth of the map
            // lies within the far plane, 100 units off.
            float proyeccion[16], modelo[16], clip[16];
            // The matrices are read after the translation, so the product takes mesh coordinates
            // straight to clip space.
            glGetFloatv(GL_PROJECTION_MATRIX, proyeccion);
            glGetFloatv(GL_MODELVIEW_MATRIX, modelo);
            for (int c = 0; c < 4; ++c)
                for (int f = 0; f < 4; ++f) {
                    // GL stores matrices by columns: element (row f, column c) is at 4 * c + f.
                    // The sum is projection times model-view in that layout.
                    float suma = 0;
                    for (int k = 0; k < 4; ++k)
                        suma += proyeccion[4 * k + f] * modelo[4 * c + k];
                    clip[4 * c + f] = suma;
                }
            for (const auto& rango : rangosVisibles(malla, clip))
                glDrawArrays(GL_TRIANGLE_STRIP, rango.first, rango.second);
        }
        // glInterleavedArrays switched these arrays on. Left enabled, they would have later array
        // draws read from this mesh's memory.
        glDisableClientState(GL_TEXTURE_COORD_ARRAY);
        glDisableClientState(GL_NORMAL_ARRAY);
        glDisableClientState(GL_VERTEX_ARRAY);
    }
    glDisable(GL_TEXTURE_2D);
    glColor3f(0, 0, 1);
    // The marker is placed in the shifted space, so it stands at (-200, -25, 190). The model-view
    // matrix keeps this offset on return.
    glTranslatef(0, 0, -10);
    glutSolidSphere(1, 10, 10);
}

void Utils::MenuAjustes()
{
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // Lighting is off while the text is drawn so that glColor alone decides its colour.
    glDisable(GL_LIGHTING);
    proyeccionOrtogonal();
    glClear(GL_COLOR_BUFFER_BIT);
    glColor3f(1, 1, 0);
    texto(-0.95f, 0.9f, GLUT_BITMAP_TIMES_ROMAN_24, "AJUSTES");
    texto(-0.5f, 0.7f, GLUT_BITMAP_HELVETICA_18, "WIREFRAME (ON/OFF):");
    glEnable(GL_LIGHTING);
    // Puts back a 45 degree perspective with a fixed 4:3 aspect in place of the orthographic
    // projection. The buffers are not swapped here.
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(45, 640.0 / 480.0, 0.1, 1000);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}
