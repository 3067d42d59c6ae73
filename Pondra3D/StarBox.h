// The sky: five textured faces of a box that follows the ship.
#pragma once

#include <string>

#include <GL/gl.h>

class StarBox {
public:
    enum Face { Left, Back, Right, Front, Top, Bottom, FaceCount };

    StarBox();
    void Load(int size);
    void BuildLists();
    void Render(float x, float z);
    // Frees the display lists (the textures stay in the texture cache).
    void Release();

    static const char* FileName(int face);

private:
    GLuint _textures[FaceCount] = {};
    GLuint _lists[FaceCount] = {};
    std::string _files[FaceCount];
    std::string _folder = "resources\\textures\\";
    int _size = 0;
};
