// Drawing the terrain: the ground texture and one display list of quads.
#include "Terrain.h"
#include "TextureManager.h"

#include <GL/gl.h>

void Terrain::prepararGL()
{
    TextureManager::Inst().LoadTexture(archivoTextura_, static_cast<unsigned>(id_), kFormatoBGR, kInternoRGB, 0, 0,
                                       false);
    generarDisplaylistTerreno(id_);
}

void Terrain::generarDisplaylistTerreno(int id)
{
    glNewList(static_cast<GLuint>(id), GL_COMPILE);
    glPushMatrix();
    TextureManager::Inst().BindTexture(static_cast<unsigned>(id));
    glDisable(GL_BLEND);
    glBegin(GL_QUADS);
    glColor3f(1.0f, 1.0f, 1.0f);
    const float escala = static_cast<float>(n_ - 1);
    auto vertice = [&](int i, int j) {
        const float x = kPaso * static_cast<float>(i), z = kPaso * static_cast<float>(j);
        glTexCoord2f(x / escala, z / escala);
        glVertex3f(x, alturas_[indice(i, j)], z);
    };
    for (int i = 0; i <= n_ - 2; ++i)
        for (int j = 0; j <= n_ - 2; ++j) {
            vertice(i, j);
            vertice(i, j + 1);
            vertice(i + 1, j + 1);
            vertice(i + 1, j);
        }
    glEnd();
    glPopMatrix();
    glEndList();
    listaHecha_ = true;
    listaPendiente_ = false;
}

void Terrain::render()
{
    if (!listaHecha_ || listaPendiente_)
        generarDisplaylistTerreno(id_);
    TextureManager::Inst().BindTexture(static_cast<unsigned>(id_));
    glCallList(static_cast<GLuint>(id_));
}

void Terrain::reloadTextures()
{
    TextureManager::Inst().UnloadTexture(static_cast<unsigned>(id_));
    TextureManager::Inst().LoadTexture(archivoTextura_, static_cast<unsigned>(id_), kFormatoBGR, kInternoRGB, 0, 0,
                                       false);
    generarDisplaylistTerreno(id_);
}
