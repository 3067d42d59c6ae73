/*
 * Loads an OBJ model and draws it in immediate mode, group by group. loadModel passes what it read
 * through modelProblem, and drawModelStride relies on those checks: it indexes the arrays without
 * testing, so a model obtained another way needs the same check first.
 */
#include "ModelDrawing.h"

#include <GL/gl.h>

#include <stdexcept>

MDLreadOptions pantallasReadOptions()
{
    MDLreadOptions options;
    options.rawShininess = true;
    options.skipMapStatements = true;
    options.silentBadVertexKeyword = true;
    options.silentMissingMaterial = true;
    return options;
}

std::string modelProblem(const MDLmodel& model)
{
    if (!model.vertices || model.numvertices == 0)
        return "the model has no vertices";
    if (model.numtriangles > 0 && (!model.normals || model.numnormals == 0))
        return "the model has no vertex normals";
    if (model.numtriangles > 0 && !model.triangles)
        return "the model has no triangles";
    for (unsigned i = 0; i < model.numtriangles; ++i) {
        const MDLtriangle& t = model.triangles[i];
        for (int k = 0; k < 3; ++k) {
            // Vertex and normal numbers start at 1: with 8 vertices, 8 passes while 0 and 9 are
            // refused.
            if (t.vindices[k] < 1 || t.vindices[k] > model.numvertices)
                return "a face names a vertex that does not exist";
            if (t.nindices[k] < 1 || t.nindices[k] > model.numnormals)
                return "a face has no vertex normal";
        }
    }
    for (const MDLgroup* g = model.groups; g; g = g->next) {
        if (g->numtriangles > 0 && !g->triangles)
            return "a group lost its triangles";
        // Triangle numbers in a group start at 0, so with 12 triangles 11 is the last to pass.
        for (unsigned i = 0; i < g->numtriangles; ++i)
            if (g->triangles[i] >= model.numtriangles)
                return "a group names a triangle that does not exist";
    }
    return std::string();
}

ModelPtr loadModel(const std::string& filename)
{
    ModelPtr model(mdlReadOBJ(filename.c_str(), pantallasReadOptions()));
    if (!model)
        throw std::runtime_error(filename + ": the model could not be read");
    const std::string problem = modelProblem(*model);
    if (!problem.empty())
        throw std::runtime_error(filename + ": " + problem);
    return model;
}

void drawModelStride(const MDLmodel& model, int stride)
{
    if (stride < 1)
        return;
    for (const MDLgroup* g = model.groups; g; g = g->next) {
        glBegin(GL_TRIANGLES);
        for (unsigned i = 0; i < g->numtriangles; i += static_cast<unsigned>(stride)) {
            const MDLtriangle& t = model.triangles[g->triangles[i]];
            for (int k = 0; k < 3; ++k) {
                // Number n begins at float 3 * n, so the first three floats of both arrays are
                // never read here.
                glNormal3fv(&model.normals[3 * t.nindices[k]]);
                glVertex3fv(&model.vertices[3 * t.vindices[k]]);
            }
        }
        glEnd();
    }
}

void drawModel(const MDLmodel& model) { drawModelStride(model, 1); }

namespace {
int breakUpCounter = 1; // one per run, never reset
}

int breakUpStride(int counter)
{
    if (counter >= 40)
        return 0;
    const int stride = counter % 10;
    return stride == 0 ? 10 : stride; // a multiple of ten would loop forever
}

int nextBreakUpStride()
{
    // The count stops at 40, where drawing ends. It starts at 1 and is raised before use, so the
    // first crash gives stride 2, the ninth 10, the tenth 1 again, and the thirty-ninth and later
    // ones 0.
    if (breakUpCounter < 40)
        ++breakUpCounter;
    return breakUpStride(breakUpCounter);
}
