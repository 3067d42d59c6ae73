#include "MoonTerrain.h"

#include <GL/gl.h>

#include "Settings.h"

MoonTerrain::MoonTerrain(float heightScale)
{
    const Image bitmap = readBitmap("Terreno/terreno6.bmp");
    texture_ = TextureImage::load("Texturas/moon.jpg");
    build(bitmap, heightScale);
}

MoonTerrain::MoonTerrain(const Image& bitmap, float heightScale) { build(bitmap, heightScale); }

MoonTerrain::~MoonTerrain()
{
    if (list_ != 0)
        glDeleteLists(list_, 1);
}

void MoonTerrain::build(const Image& bitmap, float heightScale)
{
    width_ = bitmap.width;
    length_ = bitmap.height;
    const size_t cells = static_cast<size_t>(width_) * static_cast<size_t>(length_);
    if (width_ <= 0 || length_ <= 0 || bitmap.pixels.size() < cells * 3) {
        width_ = length_ = 0;
        return;
    }
    heights_.assign(cells, 0.0f);
    normals_.assign(cells, Vec3());
    for (int z = 0; z < length_; ++z)
        for (int x = 0; x < width_; ++x) {
            const unsigned char red = bitmap.pixels[index(x, z) * 3];
            heights_[index(x, z)] = heightScale * (static_cast<float>(red) / 255.0f - 0.5f);
        }
    computeNormals();
}

void MoonTerrain::computeNormals()
{
    for (int z = 0; z < length_; ++z) {
        for (int x = 0; x < width_; ++x) {
            const float h = height(x, z);
            Vec3 out, in, left, right;
            if (z > 0)
                out = Vec3(0.0f, height(x, z - 1) - h, -1.0f);
            if (z < length_ - 1)
                in = Vec3(0.0f, height(x, z + 1) - h, 1.0f);
            if (x > 0)
                left = Vec3(-1.0f, height(x - 1, z) - h, 0.0f);
            if (x < width_ - 1)
                right = Vec3(1.0f, height(x + 1, z) - h, 0.0f);
            Vec3 sum;
            if (x > 0) {
                if (z > 0)
                    sum = sum + out.cross(left).unit();
                if (z < length_ - 1)
                    sum = sum + left.cross(in).unit();
            }
            if (x < width_ - 1) {
                if (z < length_ - 1)
                    sum = sum + in.cross(right).unit();
                if (z > 0)
                    sum = sum + right.cross(out).unit();
            }
            normals_[index(x, z)] = sum;
        }
    }
    normalsComputed_ = true;
}

void MoonTerrain::compileList()
{
    if (!listNeeded_)
        return;
    list_ = glGenLists(1);
    glNewList(list_, GL_COMPILE);
    glColor3f(1.0f, 1.0f, 1.0f);
    for (int z = 0; z + 1 < length_; ++z) {
        glBegin(GL_TRIANGLE_STRIP);
        for (int x = 0; x < width_; ++x) {
            const Vec3& n0 = normal(x, z);
            glNormal3f(n0.x, n0.y, n0.z);
            glTexCoord2f(0.02f * x, 0.02f * z);
            glVertex3f(static_cast<float>(x), height(x, z), static_cast<float>(z));
            const Vec3& n1 = normal(x, z + 1);
            glNormal3f(n1.x, n1.y, n1.z);
            glTexCoord2f(0.02f * x, 0.02f * (z + 1));
            glVertex3f(static_cast<float>(x), height(x, z + 1), static_cast<float>(z + 1));
        }
        glEnd();
    }
    glEndList();
    listNeeded_ = false;
}

void MoonTerrain::draw()
{
    const bool textured = settings().textures;
    texture_.bind();
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glPushMatrix();
    if (textured) {
        glEnable(GL_TEXTURE_2D);
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    }
    glTranslatef(-(width_ - 1) * 0.5f, 0.0f, -static_cast<float>(length_ - 100));
    // The ground is white under its texture: it shows the picture under the
    // light as set. Its material is set here rather than left to the colour
    // it tracks, which can still hold the last object's colour: the sky puts
    // back the material it found, and a colour equal to the current one
    // (white, the sky's) does not update the tracked material again.
    static const GLfloat white[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    glPushAttrib(GL_ENABLE_BIT);
    glDisable(GL_COLOR_MATERIAL);
    glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE, white);
    glCallList(list_);
    glPopAttrib();
    if (textured)
        glDisable(GL_TEXTURE_2D);
    glPopMatrix();
}
