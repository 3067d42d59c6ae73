// Reading the craft model in this game's OBJ/MTL dialect, and drawing it.
#pragma once

#include <memory>
#include <string>

#include "mdl.h"

using ModelPtr = MDLmodelPtr; // frees with mdlDelete

// This game's reading differences: raw shininess, map statements ignored,
// silent refusals.
MDLreadOptions pantallasReadOptions();

// What makes a read model unfit for drawing (no vertices, faces without
// normals, numbers outside the arrays); empty when it is fit.
std::string modelProblem(const MDLmodel& model);

// Reads and checks a model; throws std::runtime_error naming the file and
// the problem when it cannot be drawn.
ModelPtr loadModel(const std::string& filename);

// Every group's triangles, each corner as normal then vertex.
void drawModel(const MDLmodel& model);

// The break-up drawing of a crashed craft: every stride-th triangle of each
// group, the stride growing with each crash of the run.
int breakUpStride(int counter); // 0: draw nothing
int nextBreakUpStride();        // counts one crash and gives its stride
void drawModelStride(const MDLmodel& model, int stride);
