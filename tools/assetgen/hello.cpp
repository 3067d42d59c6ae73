// Assets of the tiny harness program: a texture for its triangle.
#include "assetgen.h"

ASSETGEN_RECIPE(hello)
{
    ag::Image tex = ag::regolithTexture(64, 3);
    return ag::writePNG(dir + "hello.png", tex);
}
