// Connects the texture manager to OpenGL (needs a current context).
#pragma once

#include "TextureManager.h"

void instalarTexturasGL();
// Deletes every texture while the context is still there, then leaves the
// manager without a graphics side.
void soltarTexturasGL();
