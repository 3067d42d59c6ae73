#include "Superficie.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <cstdio>
#include <iostream>

#include "Alturas.h"
#include "MallaTerreno.h"

#ifndef GL_MIRRORED_REPEAT
#define GL_MIRRORED_REPEAT 0x8370
#endif

Superficie::~Superficie()
{
    if (listaMosaico)
        glDeleteLists(listaMosaico, 1);
    if (listaMalla)
        glDeleteLists(listaMalla, 1);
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

    listaMalla = glGenLists(1);
    glNewList(listaMalla, GL_COMPILE);
    const float ambiente[4] = {0.2f, 0.2f, 0.2f, 1}, difusa[4] = {0.5f, 0.5f, 0.5f, 1};
    const float especular[4] = {0.5f, 0.5f, 0.5f, 1};
    const float brilla[4] = {0.2f, 0.2f, 0.2f, 0}, apagado[4] = {0, 0, 0, 0};
    glMaterialfv(GL_FRONT, GL_AMBIENT, ambiente);
    glMaterialfv(GL_FRONT, GL_DIFFUSE, difusa);
    glMaterialfv(GL_FRONT, GL_SPECULAR, especular);
    glMaterialf(GL_FRONT, GL_SHININESS, 0.5f);
    glColor3f(0.5f, 0.5f, 0.5f);
    glBindTexture(GL_TEXTURE_2D, textura);
    glEnable(GL_CULL_FACE);
    for (int i = 0; i < kCeldasTile; ++i) {
        glBegin(GL_QUAD_STRIP);
        for (int j = 0; j <= kCeldasTile; ++j) {
            glMaterialfv(GL_FRONT, GL_EMISSION, esPad(i, j) ? brilla : apagado);
            for (int l : {i + 1, i}) {
                glNormal3f(malla.nor(l, j).x, malla.nor(l, j).y, malla.nor(l, j).z);
                glTexCoord2f(malla.sv(l, j), malla.tv(l, j));
                glVertex3f(malla.pos(l, j).x, malla.pos(l, j).y, malla.pos(l, j).z);
            }
        }
        glEnd();
    }
    glEndList();
    ultimoCentro = Vector(-1000, -1000, -1000);
    return 0;
}

void Superficie::dibujar(const Vector& c)
{
    if (debeReconstruir(c, ultimoCentro)) {
        ultimoCentro = c;
        // The superseded arrangement is released, not left behind.
        if (listaMosaico)
            glDeleteLists(listaMosaico, 1);
        listaMosaico = glGenLists(1);
        const float T = static_cast<float>(kTamTile);
        const float tx = static_cast<float>(primerTile(c.x)) * T;
        const float tz = static_cast<float>(primerTile(c.z)) * T;
        glNewList(listaMosaico, GL_COMPILE);
        glPushMatrix();
        glTranslatef(tx, 0, tz);
        for (int a = 0; a < 3; ++a)
            for (int b = 0; b < 3; ++b) {
                glPushMatrix();
                glTranslatef(a * T, 0, b * T);
                glCallList(listaMalla);
                glPopMatrix();
            }
        glPopMatrix();
        glEndList();
    }
    glCallList(listaMosaico);
}
