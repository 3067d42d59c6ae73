#include "Superficie.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <cstdio>
#include <iostream>

#include "Alturas.h"

#ifndef GL_MIRRORED_REPEAT
#define GL_MIRRORED_REPEAT 0x8370
#endif

namespace {

const float kBrilla[4] = {0.2f, 0.2f, 0.2f, 0};
const float kApagado[4] = {0, 0, 0, 0};

// The quad strips of the square of `celdas` x `celdas` cells from point
// (fila0, columna0). The pad's points glow a little: in a square that holds
// pad points the emission is given with every pair of points, so every
// vertex of its strips carries it (Mesa's display lists drew stray triangles
// when it came only part way along a strip), and the square ends with it
// off again, as every other square expects.
void compilarFranjas(const MallaTerreno& malla, int fila0, int columna0, int celdas)
{
    bool hayPad = false;
    for (int i = fila0; i < fila0 + celdas; ++i)
        for (int j = columna0; j <= columna0 + celdas; ++j)
            hayPad = hayPad || esPad(i, j);
    for (int i = fila0; i < fila0 + celdas; ++i) {
        glBegin(GL_QUAD_STRIP);
        for (int j = columna0; j <= columna0 + celdas; ++j) {
            if (hayPad)
                glMaterialfv(GL_FRONT, GL_EMISSION, esPad(i, j) ? kBrilla : kApagado);
            for (int l : {i + 1, i}) {
                glNormal3f(malla.nor(l, j).x, malla.nor(l, j).y, malla.nor(l, j).z);
                glTexCoord2f(malla.sv(l, j), malla.tv(l, j));
                glVertex3f(malla.pos(l, j).x, malla.pos(l, j).y, malla.pos(l, j).z);
            }
        }
        glEnd();
    }
    if (hayPad)
        glMaterialfv(GL_FRONT, GL_EMISSION, kApagado);
}

} // namespace

Superficie::~Superficie()
{
    if (listaTile)
        glDeleteLists(listaTile, 1);
    if (listasBloques)
        glDeleteLists(listasBloques, kBloquesPorLado * kBloquesPorLado);
    if (listaEstado)
        glDeleteLists(listaEstado, 1);
    if (textura)
        glDeleteTextures(1, &textura);
}

int Superficie::cargar(const std::string& rutaBMP, const std::string& rutaPNG)
{
    if (!alturas::hayGrid()) {
        std::vector<std::uint8_t> valores;
        std::string error;
        if (!leerMapaBMP(rutaBMP, valores, error)) {
            std::printf("Error cargando mapa de alturas %s: %s\n", rutaBMP.c_str(), error.c_str());
            return 1;
        }
        alturas::construir(valores);
    }
    const MallaTerreno malla = construirMalla();
    bloques = bloquesDeMalla(malla);
    if (!malla.posicion.empty()) {
        normalFinal = malla.nor(kCeldasTile - 1, kCeldasTile);
        sFinal = malla.sv(kCeldasTile - 1, kCeldasTile);
        tFinal = malla.tv(kCeldasTile - 1, kCeldasTile);
    }

    std::string error;
    imagen = leerImagenRGBA(rutaPNG, error);
    if (!imagen) {
        std::printf("IMG_LoadPNG_RW: %s\n", error.c_str());
        return -1;
    }
    glGenTextures(1, &textura);
    glBindTexture(GL_TEXTURE_2D, textura);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_LUMINANCE, imagen->w, imagen->h, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 imagen->pixels);
    std::printf("Error: %s\n", reinterpret_cast<const char*>(gluErrorString(glGetError())));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_MIRRORED_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_MIRRORED_REPEAT);

    listaEstado = glGenLists(1);
    glNewList(listaEstado, GL_COMPILE);
    const float ambiente[4] = {0.2f, 0.2f, 0.2f, 1}, difusa[4] = {0.5f, 0.5f, 0.5f, 1};
    const float especular[4] = {0.5f, 0.5f, 0.5f, 1};
    glMaterialfv(GL_FRONT, GL_AMBIENT, ambiente);
    glMaterialfv(GL_FRONT, GL_DIFFUSE, difusa);
    glMaterialfv(GL_FRONT, GL_SPECULAR, especular);
    glMaterialf(GL_FRONT, GL_SHININESS, 0.5f);
    glMaterialfv(GL_FRONT, GL_EMISSION, kApagado);
    glColor3f(0.5f, 0.5f, 0.5f);
    glBindTexture(GL_TEXTURE_2D, textura);
    glEnable(GL_CULL_FACE);
    glEndList();

    if (todo) {
        listaTile = glGenLists(1);
        glNewList(listaTile, GL_COMPILE);
        compilarFranjas(malla, 0, 0, kCeldasTile);
        glEndList();
    } else {
        const int n = static_cast<int>(bloques.size());
        listasBloques = glGenLists(n);
        for (int k = 0; k < n; ++k) {
            glNewList(listasBloques + k, GL_COMPILE);
            compilarFranjas(malla, bloques[k].fila0, bloques[k].columna0, kCeldasBloque);
            glEndList();
        }
    }
    ultimoCentro = Vector(-1000, -1000, -1000);
    return 0;
}

void Superficie::dibujar(const Mirada& m, double aspecto)
{
    if (debeReconstruir(m.ojo, ultimoCentro)) {
        ultimoCentro = m.ojo;
        tileX = primerTile(m.ojo.x);
        tileZ = primerTile(m.ojo.z);
    }
    glCallList(listaEstado);
    if (todo) {
        for (int a = 0; a < 3; ++a)
            for (int b = 0; b < 3; ++b) {
                glPushMatrix();
                glTranslatef(static_cast<float>((tileX + a) * kTamTile), 0, static_cast<float>((tileZ + b) * kTamTile));
                glCallList(listaTile);
                glPopMatrix();
            }
        return;
    }
    const Frustum f = frustumDe(m, kCampoVertical, aspecto, kCerca, kLejos);
    const std::vector<Pieza> piezas = piezasVisibles(tileX, tileZ, bloques, f, m.ojo);
    const auto dibujarPieza = [this](const Pieza& p) {
        glPushMatrix();
        glTranslatef(static_cast<float>((tileX + p.tile / 3) * kTamTile), 0,
                     static_cast<float>((tileZ + p.tile % 3) * kTamTile));
        glCallList(listasBloques + p.bloque);
        glPopMatrix();
    };
    if (!glIsEnabled(GL_FOG)) {
        for (const Pieza& p : piezas)
            dibujarPieza(p);
    } else {
        // With the fog on: the pieces out of its reach first, with it off,
        // then the others with it on again.
        glDisable(GL_FOG);
        for (const Pieza& p : piezas)
            if (!p.enNiebla)
                dibujarPieza(p);
        glEnable(GL_FOG);
        for (const Pieza& p : piezas)
            if (p.enNiebla)
                dibujarPieza(p);
    }
    // Whichever block came last, the current normal and texture values are
    // those of a tile's last point, as after the whole tile.
    glNormal3f(normalFinal.x, normalFinal.y, normalFinal.z);
    glTexCoord2f(sFinal, tFinal);
}
