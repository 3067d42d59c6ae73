// Drawing the craft: its model tree, its exhaust and its texture.
#include "Nave.h"
#include "TextureManager.h"

#include <GL/gl.h>
#include <assimp/scene.h>

#include <iostream>

namespace {
constexpr unsigned kTexturaNave = 100;
const char* const kArchivoTexturaNave = "TextObj/SpiderTex.jpg";
} // namespace

void Nave::loadTexture()
{
    TextureManager::Inst().LoadTexture(kArchivoTexturaNave, kTexturaNave, kFormatoBGR, kInternoRGB, 0, 0, false);
}

void Nave::reloadTextures()
{
    // The old texture goes first because loadTexture fills the same identifier again.
    TextureManager::Inst().UnloadTexture(kTexturaNave);
    loadTexture();
}

void Nave::render(const aiScene* escena, const aiNode* nodo) const
{
    if (!escena || !nodo)
        return;
    TextureManager::Inst().BindTexture(kTexturaNave);
    // Assimp stores matrices by rows and glMultMatrixf reads columns, hence the transpose. It is
    // done on a copy because the scene is const and is drawn again later.
    aiMatrix4x4 m = nodo->mTransformation;
    m.Transpose();
    glPushMatrix();
    glMultMatrixf(&m.a1);
    for (unsigned k = 0; k < nodo->mNumMeshes; ++k) {
        if (nodo->mMeshes[k] >= escena->mNumMeshes)
            continue;
        const aiMesh* malla = escena->mMeshes[nodo->mMeshes[k]];
        if (malla->HasNormals())
            glEnable(GL_LIGHTING);
        else
            glDisable(GL_LIGHTING);
        // With color material enabled, glColor feeds the lit material; otherwise lighting ignores
        // the colours set below.
        const bool colores = malla->HasVertexColors(0);
        if (colores)
            glEnable(GL_COLOR_MATERIAL);
        else
            glDisable(GL_COLOR_MATERIAL);
        const bool uv = malla->HasNormals() && malla->HasTextureCoords(0) && malla->HasPositions();
        for (unsigned f = 0; f < malla->mNumFaces; ++f) {
            const aiFace& cara = malla->mFaces[f];
            // Faces with four or more indices stay polygons.
            GLenum modo = GL_POLYGON;
            switch (cara.mNumIndices) {
            case 1: modo = GL_POINTS; break;
            case 2: modo = GL_LINES; break;
            case 3: modo = GL_TRIANGLES; break;
            default: break;
            }
            glBegin(modo);
            for (unsigned n = 0; n < cara.mNumIndices; ++n) {
                const unsigned v = cara.mIndices[n];
                // Skips the same indices as contar in Modelo.cpp, so that count matches what is
                // sent here.
                if (v >= malla->mNumVertices)
                    continue;
                if (colores) {
                    const aiColor4D& c = malla->mColors[0][v];
                    glColor3f(c.r, c.g, c.b);
                } else {
                    glColor3f(1.0f, 0.0f, 0.0f);
                }
                if (uv) {
                    const aiVector3D& t = malla->mTextureCoords[0][v];
                    // The vertical coordinate is flipped: 0.25 becomes 0.75.
                    glTexCoord2f(t.x, 1.0f - t.y);
                }
                if (malla->HasNormals())
                    glNormal3fv(&malla->mNormals[v].x);
                // glVertex emits the vertex with the current colour, texture coordinate and
                // normal, so it has to come last.
                glVertex3fv(&malla->mVertices[v].x);
            }
            glEnd();
        }
    }
    // Children are drawn before the matrix is popped, so their transforms build on this node's.
    for (unsigned c = 0; c < nodo->mNumChildren; ++c)
        render(escena, nodo->mChildren[c]);
    glPopMatrix();
}

void Nave::renderThrusts(bool detallado) const
{
    std::cout << "en render thrusts" << std::endl;
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Additive blending: overlapping particles brighten, and their drawing order doesn't matter,
    // so no sorting is needed.
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    // Depth writes are off so that one billboard doesn't hide another behind it.
    glDepthMask(GL_FALSE);
    glPushMatrix();
    for (Indice i : {IZQUIERDO, DERECHO, HORARIO, ANTIHORARIO, FRONTAL, TRASERO, PRINCIPAL})
        if (propulsores_[i].emisor) {
            if (detallado)
                propulsores_[i].emisor->renderDetallado();
            else
                propulsores_[i].emisor->render();
        }
    glPopMatrix();
    // These are fixed values, not the caller's earlier state: blending ends up off, and depth
    // writes and back-face culling on.
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
}
