// Drawing the terrain: the ground texture and the display lists of its blocks.
#include "Terrain.h"
#include "TextureManager.h"
#include "Vista.h"

#include <GL/gl.h>

void Terrain::prepararGL()
{
    TextureManager::Inst().LoadTexture(archivoTextura_, static_cast<unsigned>(id_), kFormatoBGR, kInternoRGB, 0, 0,
                                       false);
    generarDisplaylistTerreno(id_);
}

// The quads of each block with their normals, as indexed arrays: each
// grid point is sent once with its normal, however many quads share it.
void Terrain::generarDisplaylistTerreno(int id)
{
    Malla m;
    construirMalla(m);
    if (listaBloques_ == 0 || !glIsList(listaBloques_))
        listaBloques_ = glGenLists(static_cast<GLsizei>(m.bloques.size()));
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_NORMAL_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glVertexPointer(3, GL_FLOAT, 0, m.posiciones.data());
    glNormalPointer(GL_FLOAT, 0, m.normales.data());
    glTexCoordPointer(2, GL_FLOAT, 0, m.texturas.data());
    for (std::size_t b = 0; b < m.bloques.size(); ++b) {
        glNewList(listaBloques_ + static_cast<GLuint>(b), GL_COMPILE);
        glDrawElements(GL_QUADS, static_cast<GLsizei>(m.bloques[b].cuenta), GL_UNSIGNED_INT,
                       m.indices.data() + m.bloques[b].primero);
        glEndList();
    }
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glDisableClientState(GL_NORMAL_ARRAY);
    glDisableClientState(GL_VERTEX_ARRAY);
    bloques_ = m.bloques;

    glNewList(static_cast<GLuint>(id), GL_COMPILE);
    glPushMatrix();
    TextureManager::Inst().BindTexture(static_cast<unsigned>(id));
    glDisable(GL_BLEND);
    glColor3f(1.0f, 1.0f, 1.0f);
    for (std::size_t b = 0; b < bloques_.size(); ++b)
        glCallList(listaBloques_ + static_cast<GLuint>(b));
    glPopMatrix();
    glEndList();
    listaHecha_ = true;
    listaPendiente_ = false;
}

// What list 310 does, with only the blocks whose boxes reach into the view:
// the others would not put a pixel on the screen.
void Terrain::render()
{
    if (!listaHecha_ || listaPendiente_)
        generarDisplaylistTerreno(id_);
    float proyeccion[16], modelo[16], m[16];
    glGetFloatv(GL_PROJECTION_MATRIX, proyeccion);
    glGetFloatv(GL_MODELVIEW_MATRIX, modelo);
    multiplicarMatrices(proyeccion, modelo, m);
    glPushMatrix();
    TextureManager::Inst().BindTexture(static_cast<unsigned>(id_));
    glDisable(GL_BLEND);
    glColor3f(1.0f, 1.0f, 1.0f);
    bloquesDibujados_ = 0;
    for (std::size_t b = 0; b < bloques_.size(); ++b) {
        const Bloque& k = bloques_[b];
        if (!cajaFueraDeVista(m, k.x0, k.x1, k.y0, k.y1, k.z0, k.z1)) {
            glCallList(listaBloques_ + static_cast<GLuint>(b));
            ++bloquesDibujados_;
        }
    }
    glPopMatrix();
}

void Terrain::renderCompleto()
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
    // A new context holds none of the old lists.
    listaBloques_ = 0;
    generarDisplaylistTerreno(id_);
}
