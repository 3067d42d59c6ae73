// mdl: a small Wavefront OBJ/MTL model library.
//
// mdlReadOBJ turns an OBJ file and the MTL library it names into one
// MDLmodel record; the other operations write the model back, compute
// normals, measure, move and weld its geometry, and free it. Drawing lives
// apart (mdlDraw, mdlList: target mdl_gl) so the rest builds without GL.
//
// Every record is plain data owned by its model; mdlDelete frees it all.
// Vertex, normal, texture-coordinate and facet-normal arrays are 1-based as
// in the file: entry 0 exists, is zero and names "no data".
#pragma once

#include <memory>
#include <string>

struct MDLmaterial {
    char* name;          // owned text
    float diffuse[4];
    float ambient[4];
    float specular[4];
    float emmissive[4];  // reserved for an emission colour; not read or written
    float shininess;
};

struct MDLtriangle {
    unsigned int vindices[3];  // vertex numbers, 1-based, winding order
    unsigned int nindices[3];  // normal numbers (0 when the face gives none)
    unsigned int tindices[3];  // texture-coordinate numbers (0 when none)
    unsigned int findex;       // facet normal number (set by mdlFacetNormals)
};

struct MDLgroup {
    char* name;                // owned text
    unsigned int numtriangles;
    unsigned int* triangles;   // triangle numbers, 0-based
    unsigned int material;     // index into the model's materials
    MDLgroup* next;
};

struct MDLmodel {
    char* pathname;            // the OBJ file name as given
    char* mtllibname;          // the last mtllib name, or null

    float translacao[3];
    float escala[3];
    float rotacao[4];

    unsigned int numvertices;
    float* vertices;           // (numvertices + 1) * 3

    unsigned int numnormals;
    float* normals;            // (numnormals + 1) * 3, or null

    unsigned int numtexcoords;
    float* texcoords;          // (numtexcoords + 1) * 2, or null

    unsigned int numfacetnorms;
    float* facetnorms;         // (numfacetnorms + 1) * 3, or null

    unsigned int numtriangles;
    MDLtriangle* triangles;

    unsigned int nummaterials;
    MDLmaterial* materials;    // null when the file names no library

    unsigned int numgroups;
    MDLgroup* groups;          // newest first

    float position[3];
};

// A node of the per-vertex triangle lists built by mdlVertexNormals.
struct MDLnode {
    unsigned int index;        // triangle number
    bool averaged;
    MDLnode* next;
};

// Mode bits for drawing and writing.
enum : unsigned int {
    MDL_NONE = 0,
    MDL_FLAT = 1u << 0,
    MDL_SMOOTH = 1u << 1,
    MDL_TEXTURE = 1u << 2,
    MDL_COLOR = 1u << 3,
    MDL_MATERIAL = 1u << 4,
};

// Reader dialect switches (alunizaje uses the defaults).
struct MDLreadOptions {
    bool rawShininess = false;            // Ns * 128, no division by 1000
    bool skipMapStatements = false;       // MTL keywords starting with 'm': consume the line, ignore
    bool silentBadVertexKeyword = false;  // unknown v-keyword: exit(1) without a message
    bool silentMissingMaterial = false;   // mdlFindMaterial: 0 without a message
};

// ---------------------------------------------------------------- reading

// Reads an OBJ file and the material library it names. A file that cannot
// be opened or is malformed ends the program with exit code 1 after a
// message (see mdlTryReadOBJ for the texts).
MDLmodel* mdlReadOBJ(const char* filename);
MDLmodel* mdlReadOBJ(const char* filename, const MDLreadOptions& options);

// The same read, but a failure is returned instead of ending the program:
// the result is null, *error holds the message line (without line end),
// *errorToStdout tells which stream mdlReadOBJ prints it on, and *silent is
// true when the dialect asks for no message at all.
struct MDLreadError {
    std::string message;
    bool toStdout = false;
    bool silent = false;
};
MDLmodel* mdlTryReadOBJ(const char* filename, const MDLreadOptions& options, MDLreadError* error);

MDLgroup* mdlAddGroup(MDLmodel* model, const char* name);
MDLgroup* mdlFindGroup(MDLmodel* model, const char* name);
unsigned int mdlFindMaterial(MDLmodel* model, const char* name);
unsigned int mdlFindMaterial(MDLmodel* model, const char* name, const MDLreadOptions& options);

// The directory part of a path, cut just after its last '/'; "" without one.
std::string mdlDirName(const char* path);

// ---------------------------------------------------------------- the rest

// Mode corrections of mdlDraw and mdlWriteOBJ; each prints its warning
// lines on standard output unless `quiet`.
unsigned int mdlDrawMode(const MDLmodel* model, unsigned int mode, bool quiet = false);
unsigned int mdlWriteMode(const MDLmodel* model, unsigned int mode, bool quiet = false);

void mdlWriteOBJ(MDLmodel* model, const char* filename, unsigned int mode);
void mdlFacetNormals(MDLmodel* model);
void mdlVertexNormals(MDLmodel* model, float angle);
void mdlDimensions(MDLmodel* model, float* dimensions);
float mdlUnitize(MDLmodel* model);
void mdlScale(MDLmodel* model, float scale);
void mdlReverseWinding(MDLmodel* model);
void mdlLinearTexture(MDLmodel* model);
void mdlSpheremapTexture(MDLmodel* model);
void mdlWeld(MDLmodel* model, float epsilon);
// Returns a new array (malloc'd, numvectors + 1 triples; free() it) of the
// unique triples; rewrites each input triple's x with its kept number.
float* mdlWeldVectors(float* vectors, unsigned int* numvectors, float epsilon);
void mdlDelete(MDLmodel* model);

// Drawing (target mdl_gl).
void mdlDraw(MDLmodel* model, unsigned int mode);
unsigned int mdlList(MDLmodel* model, unsigned int mode);

// Owning handle for code that prefers RAII.
struct MDLmodelDeleter {
    void operator()(MDLmodel* model) const { mdlDelete(model); }
};
using MDLmodelPtr = std::unique_ptr<MDLmodel, MDLmodelDeleter>;
