// The free camera, flown with ten letter keys. Angles in degrees.
#pragma once

#include <SDL/SDL_keyboard.h>

struct CLVector {
    float x, y, z;
};

CLVector F3dVector(float x, float y, float z);
float GetF3dVectorLength(const CLVector* v);
// The vector over its length; zero stays zero.
CLVector Normalize3dVector(CLVector v);
CLVector operator+(CLVector u, CLVector v);
CLVector operator-(CLVector u, CLVector v);
CLVector operator*(CLVector v, float r);
float operator*(CLVector u, CLVector v); // dot product
CLVector CrossProduct(const CLVector* u, const CLVector* v);

class CamaraLibre {
public:
    void move(CLVector d);
    void rotateX(float angle);
    void rotateY(float angle);
    void rotateZ(float angle);
    void moveForward(float d);
    void strafeRight(float d);
    void moveUpward(float d);
    // The keys of one pass, each while held: W S forward and back, A D turn,
    // E X pitch, R C up and down, F G sideways.
    void handle_inputs(const Uint8* keys);
    // One of those ten keys is held.
    static bool algunaTecla(const Uint8* keys);
    // gluLookAt from the camera (the program's drawing code).
    void render() const;

    CLVector getPosition() const { return position; }
    CLVector getViewDir() const { return viewDir; }
    CLVector getUpVector() const { return upVector; }
    CLVector getRightVector() const { return rightVector; }

private:
    CLVector viewDir{0, 0, -1};
    CLVector rightVector{1, 0, 0};
    CLVector upVector{0, 1, 0};
    CLVector position{0, 0, 0};
    float rotatedX = 0, rotatedY = 0, rotatedZ = 0;
};
