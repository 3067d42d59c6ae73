/*
 * Load fetches the six face textures and compiles the box into display lists; Render then only
 * moves the box and calls them. The bottom face gets a texture but no list and is not drawn.
 * Loading and drawing both need a current GL context.
 */
#include "StarBox.h"

#include "TextureManager.h"

// The names stand in the order of the Face enum, so the two must change together; face must be
// below FaceCount.
const char* StarBox::FileName(int face)
{
    static const char* const names[FaceCount] = {
        "resources\\textures\\skyboxleft_31.png",  "resources\\textures\\skyboxBack_31.png",
        "resources\\textures\\skyboxRight_31.png", "resources\\textures\\skyboxFront_31.png",
        "resources\\textures\\skyboxTop_3.png",    "resources\\textures\\skyboxBooton_3.png"};
    return names[face];
}

StarBox::StarBox()
{
    for (int f = 0; f < FaceCount; ++f)
        _files[f] = FileName(f);
}

void StarBox::Load(int size)
{
    _size = size;
    TextureManager* textures = TextureManager::GetInstance();
    const Face order[] = {Back, Left, Front, Right, Top, Bottom};
    for (Face f : order)
        _textures[f] = textures->LoadTexture(_files[f]);
    BuildLists();
}

namespace {

struct Corner {
    float s, t, x, y, z;
};

GLuint CompileFace(const Corner (&c)[4])
{
    const GLuint list = glGenLists(1);
    glNewList(list, GL_COMPILE);
    glBegin(GL_QUADS);
    for (const Corner& k : c) {
        glTexCoord2f(k.s, k.t);
        glVertex3f(k.x, k.y, k.z);
    }
    glEnd();
    glEndList();
    return list;
}

} // namespace

void StarBox::BuildLists()
{
    // Frees the lists of an earlier build, whose names would otherwise be overwritten and lost.
    Release();
    const float S = static_cast<float>(_size);
    // Half the size to each side, the full size in height: Terrain's 270 gives x and z from -135
    // to 135 and y from 0 to 270.
    const float h = static_cast<float>(_size / 2);
    const Corner back[4] = {{0, 0, h, S, h}, {1, 0, -h, S, h}, {1, 1, -h, 0, h}, {0, 1, h, 0, h}};
    const Corner left[4] = {{0, 0, -h, S, h}, {1, 0, -h, S, -h}, {1, 1, -h, 0, -h}, {0, 1, -h, 0, h}};
    const Corner front[4] = {{1, 0, h, S, -h}, {0, 0, -h, S, -h}, {0, 1, -h, 0, -h}, {1, 1, h, 0, -h}};
    const Corner right[4] = {{0, 0, h, S, -h}, {1, 0, h, S, h}, {1, 1, h, 0, h}, {0, 1, h, 0, -h}};
    const Corner top[4] = {{1, 0, h, S, h}, {0, 0, -h, S, h}, {0, 1, -h, S, -h}, {1, 1, h, S, -h}};
    _lists[Back] = CompileFace(back);
    _lists[Left] = CompileFace(left);
    _lists[Front] = CompileFace(front);
    _lists[Right] = CompileFace(right);
    _lists[Top] = CompileFace(top);
}

void StarBox::Release()
{
    for (GLuint& list : _lists) {
        if (list != 0)
            glDeleteLists(list, 1);
        // Zero marks a face without a list, so releasing twice does no harm and Render skips it.
        list = 0;
    }
}

void StarBox::Render(float x, float z)
{
    glPushMatrix();
    // Follows the ship in x and z only; the box keeps its foot at height 0 as the ship climbs.
    glTranslatef(x, 0.0f, z);
    glDisable(GL_LIGHTING);
    // Without the depth test nothing is written to the depth buffer either, so whatever is drawn
    // later covers the sky, even when it lies farther away than the box.
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_TEXTURE_2D);
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    const Face order[] = {Back, Left, Front, Right, Top};
    for (Face f : order) {
        glBindTexture(GL_TEXTURE_2D, _textures[f]);
        if (_lists[f] != 0)
            glCallList(_lists[f]);
    }
    // Lighting and depth testing are switched on here whatever they were before the call.
    glEnable(GL_LIGHTING);
    glEnable(GL_DEPTH_TEST);
    glDisable(GL_TEXTURE_2D);
    glPopMatrix();
}
