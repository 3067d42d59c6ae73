// The star box around the camera, from one picture laid out as a cross,
// lit by the sky's own light (light 1).
#pragma once

class Skybox {
public:
    Skybox(int textura, float tam);
    virtual ~Skybox();
    void render(float x, float z) const;
    void reloadTextures();

private:
    int textura_;
};
