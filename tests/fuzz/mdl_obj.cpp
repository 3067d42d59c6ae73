// Fuzz target: the mdl OBJ/MTL reader in both dialects, then what the games
// and the library do with a model read.
//
// Input: one flag byte, then the OBJ text, then optionally a line "@@mtl"
// followed by the MTL text. The OBJ is written to a file of its own; the MTL
// text is written under every plain library name the OBJ gives, beside it.
//
// Flag bits:
//   0  pantallas' dialect (raw shininess, map lines skipped, silent refusals)
//      and its checks and drawing; otherwise alunizaje's
//   1  the library's operations: facet and vertex normals, sphere and linear
//      texture maps, measuring, scaling, winding, welding, writing it back
//   2  display lists as well as immediate drawing
//   3..7  the smoothing angle and weld distance
#include "mdl.h"
#include "ModelDrawing.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>

#include "mdl_gl_stubs.h"

namespace {

std::string gFolder;

void removeFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(gFolder, ignored);
}

void writeText(const std::string& path, std::string_view text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
}

// The library names an OBJ text gives that are plain names in its folder.
std::set<std::string> libraryNames(std::string_view obj) {
    std::set<std::string> names;
    size_t at = 0;
    while (at < obj.size() && names.size() < 8) {
        size_t end = obj.find('\n', at);
        if (end == std::string_view::npos)
            end = obj.size();
        std::string_view line = obj.substr(at, end - at);
        at = end + 1;
        size_t start = line.find_first_not_of(" \t");
        if (start == std::string_view::npos || line[start] != 'm')
            continue;
        line.remove_prefix(start);
        size_t word = line.find_first_of(" \t");
        if (word == std::string_view::npos)
            continue;
        line.remove_prefix(word);
        size_t b = line.find_first_not_of(" \t\r\v\f");
        if (b == std::string_view::npos)
            continue;
        line.remove_prefix(b);
        std::string name(line.substr(0, line.find_first_of(" \t\r\v\f")));
        if (name.empty() || name.size() > 64 || name == "." || name == ".." || name == "model.obj" ||
            name.find('/') != std::string::npos || name.find('\0') != std::string::npos)
            continue;
        names.insert(name);
    }
    return names;
}

// alunizaje's drawing of an object: flat normals and texture coordinates,
// each dropped when the model lacks it.
void drawAsAlunizaje(MDLmodel* model) {
    unsigned int mode = mdlDrawMode(model, MDL_FLAT | MDL_TEXTURE, true);
    const bool tex = (mode & MDL_TEXTURE) != 0;
    const bool flat = (mode & MDL_FLAT) != 0;
    for (MDLgroup* g = model->groups; g; g = g->next) {
        glBegin(GL_TRIANGLES);
        for (unsigned int k = 0; k < g->numtriangles; ++k) {
            const MDLtriangle& t = model->triangles[g->triangles[k]];
            if (flat)
                glNormal3fv(&model->facetnorms[3 * t.findex]);
            for (int c = 0; c < 3; ++c) {
                if (tex)
                    glTexCoord2fv(&model->texcoords[2 * t.tindices[c]]);
                glVertex3fv(&model->vertices[3 * t.vindices[c]]);
            }
        }
        glEnd();
    }
}

void libraryOperations(MDLmodel* model, unsigned int flags, bool lists) {
    const float angle = static_cast<float>((flags >> 3) * 6);
    mdlFacetNormals(model);
    mdlVertexNormals(model, angle);
    mdlDraw(model, MDL_SMOOTH | MDL_MATERIAL);
    mdlSpheremapTexture(model);
    mdlDraw(model, MDL_SMOOTH | MDL_TEXTURE | MDL_COLOR);
    float dims[3];
    mdlDimensions(model, dims);
    mdlLinearTexture(model);
    mdlDraw(model, MDL_FLAT | MDL_TEXTURE | MDL_MATERIAL);
    mdlUnitize(model);
    mdlScale(model, 2.5f);
    mdlReverseWinding(model);
    mdlDraw(model, MDL_SMOOTH | MDL_FLAT | MDL_COLOR | MDL_MATERIAL);
    if (model->numvertices <= 500) // welding compares every pair
        mdlWeld(model, static_cast<float>(flags >> 3) * 0.01f);
    mdlFacetNormals(model);
    mdlVertexNormals(model, 90.0f);
    mdlDraw(model, MDL_SMOOTH | MDL_TEXTURE | MDL_MATERIAL);
    if (lists)
        mdlList(model, MDL_FLAT | MDL_COLOR);
    // The library is written beside the model under the name read; only a
    // plain name stays inside the folder.
    const std::string lib = model->mtllibname ? model->mtllibname : "";
    const bool plain = !lib.empty() && lib != "." && lib != ".." && lib.find('/') == std::string::npos;
    const std::string written = gFolder + "/written.obj";
    mdlWriteOBJ(model, written.c_str(), MDL_SMOOTH | MDL_TEXTURE | (plain ? MDL_MATERIAL : 0u));
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    char pattern[] = "/tmp/fuzz_mdl_XXXXXX";
    if (!mkdtemp(pattern))
        std::abort();
    gFolder = pattern;
    std::atexit(removeFolder);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1)
        return 0;
    const unsigned int flags = data[0];
    std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    std::string_view obj = text, mtl;
    const size_t cut = text.find("\n@@mtl\n");
    if (cut != std::string_view::npos) {
        obj = text.substr(0, cut + 1);
        mtl = text.substr(cut + 7);
    }

    // A fresh folder for each input, so no library is left from the last one.
    removeFolder();
    std::filesystem::create_directories(gFolder);
    const std::string path = gFolder + "/model.obj";
    writeText(path, obj);
    for (const std::string& name : libraryNames(obj))
        writeText(gFolder + "/" + name, mtl);

    const bool pantallas = flags & 1;
    const MDLreadOptions options = pantallas ? pantallasReadOptions() : MDLreadOptions{};
    MDLreadError error;
    MDLmodelPtr model(mdlTryReadOBJ(path.c_str(), options, &error));
    if (!model)
        return 0;

    if (pantallas) {
        // The game refuses a model it cannot draw, then draws it whole and
        // broken up.
        if (!modelProblem(*model).empty())
            return 0;
        drawModel(*model);
        for (int counter = 1; counter <= 40; counter += 7)
            drawModelStride(*model, breakUpStride(counter));
    } else {
        if (!model->facetnorms && model->numtriangles > 0)
            mdlFacetNormals(model.get());
        drawAsAlunizaje(model.get());
    }
    if (flags & 2)
        libraryOperations(model.get(), flags, (flags & 4) != 0);
    return 0;
}
