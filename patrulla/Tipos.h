// The small value types every part of the game passes around.
#pragma once

// A point or a direction in model or world units.
struct Vertex {
    float x = 0.0f, y = 0.0f, z = 0.0f;
};

// Where a flying object is, in world units (y up).
struct posObjeto {
    float posX = 0.0f, posY = 0.0f, posZ = 0.0f;
};
