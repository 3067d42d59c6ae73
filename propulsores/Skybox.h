// The star box around the camera, from one picture laid out as a cross,
// lit by the sky's own light (light 1).
#pragma once

class Skybox {
public:
    Skybox(int textura, float tam);
    virtual ~Skybox();
    // The box around (x, z), then its light: drawn first, under all else.
    void render(float x, float z) const;
    // The same in two parts, for a cheaper frame: the light before the
    // scene, the box after the scene's solid things, only where they left
    // the background showing (the same picture without painting the sky
    // under the ground).
    void ponerLuz(float x, float z) const;
    void dibujarAlFondo(float x, float z) const;
    void reloadTextures();

private:
    void dibujarCaja() const;

    int textura_;
};
