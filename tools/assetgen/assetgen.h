// The asset generator's library: image and model writers, and deterministic
// generators for heightmaps, textures and meshes. Each game's recipe
// (tools/assetgen/GAME.cpp) builds its files from these pieces.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace ag {

// ---------------------------------------------------------------- basics

struct Vec2 { float x = 0, y = 0; };
struct Vec3 {
    float x = 0, y = 0, z = 0;
    Vec3() = default;
    Vec3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
};
Vec3 operator+(Vec3 a, Vec3 b);
Vec3 operator-(Vec3 a, Vec3 b);
Vec3 operator*(Vec3 a, float s);
float dot(Vec3 a, Vec3 b);
Vec3 cross(Vec3 a, Vec3 b);
float length(Vec3 a);
Vec3 normalize(Vec3 a); // zero stays zero

struct Rgb { float r = 0, g = 0, b = 0; }; // 0..1

// A deterministic random source (splitmix64); the same seed gives the same
// sequence on every machine.
class Rng {
public:
    explicit Rng(std::uint64_t seed) : state_(seed) {}
    std::uint32_t next();
    float uniform();                 // [0, 1)
    float range(float lo, float hi); // [lo, hi)
    int below(int n);                // [0, n)
private:
    std::uint64_t state_;
};

// Smooth value noise in [0, 1]. With period > 0 the lattice wraps, so the
// noise tiles every `period` units in x and y.
float valueNoise(float x, float y, std::uint32_t seed, int period = 0);
// Fractal sum of octaves of valueNoise, in [0, 1]. The base frequency is
// `cells` lattice cells across `size` units; with tile = true it tiles every
// `size` units.
float fbm(float x, float y, float size, int cells, int octaves, std::uint32_t seed, bool tile);
// 3D value noise in [0, 1] (continuous everywhere; used for sky colours).
float valueNoise3(Vec3 p, std::uint32_t seed);

// ---------------------------------------------------------------- images

// 8 bits per channel, row 0 is the top of the picture. A new image is black;
// a new RGBA image is opaque black (clear px to 0 for a transparent one).
struct Image {
    int w = 0, h = 0, channels = 3; // 1 grey, 3 RGB, 4 RGBA
    std::vector<std::uint8_t> px;
    Image() = default;
    Image(int w_, int h_, int channels_);
    std::uint8_t* at(int x, int y) { return &px[(static_cast<size_t>(y) * w + x) * channels]; }
    const std::uint8_t* at(int x, int y) const { return &px[(static_cast<size_t>(y) * w + x) * channels]; }
    void set(int x, int y, Rgb c, float alpha = 1.0f);
    Rgb get(int x, int y) const;
};

Image flipVertical(const Image& img);
Image flipHorizontal(const Image& img);
Image rotate90(const Image& img); // clockwise
Image toGrey(const Image& img);
Image toRGB(const Image& img);   // drops alpha, expands grey
Image withAlpha(const Image& img, const std::function<float(int x, int y)>& alpha);
// Copies src into dst with its top-left corner at (x, y), clipped.
void blit(Image& dst, const Image& src, int x, int y);
void fillRect(Image& img, int x, int y, int w, int h, Rgb c, float alpha = 1.0f);
void drawFrame(Image& img, int x, int y, int w, int h, int thickness, Rgb c);
// Draws text with a TrueType font (FreeType) into img, alpha-blended.
// Returns the advance width in pixels; false font path gives 0 and draws nothing.
int drawText(Image& img, const std::string& fontPath, int pixelHeight, int x, int baselineY,
             const std::string& text, Rgb c);
int textWidth(const std::string& fontPath, int pixelHeight, const std::string& text);

// Writers; each returns false (and prints why) when the file cannot be written.
bool writeBMP(const std::string& path, const Image& img);  // 1 channel: 8-bit grey palette; else 24-bit
bool writePNG(const std::string& path, const Image& img);  // grey, RGB or RGBA as the image is
bool writeJPEG(const std::string& path, const Image& img, int quality = 90); // grey or RGB
bool writeTGA(const std::string& path, const Image& img, bool topLeftOrigin = false); // uncompressed
// Writes through FreeImage in the format its extension names (DDS is written
// by our own writer as uncompressed 32-bit BGRA).
bool writeImage(const std::string& path, const Image& img);
bool writeDDS(const std::string& path, const Image& img);

// ---------------------------------------------------------------- textures

Image regolithTexture(int size, std::uint32_t seed);   // tileable grey-brown moon dust with small craters
Image rockTexture(int size, std::uint32_t seed);       // tileable
Image metalTexture(int size, std::uint32_t seed);      // brushed plates with rivets
Image starField(int w, int h, std::uint32_t seed, float density = 0.002f); // black with stars, tileable

// The sky seen along a direction: black space, faint nebula and stars.
// Continuous in direction, so any projection of it joins at its seams.
struct Sky {
    std::uint32_t seed = 7;
    int stars = 6000;
    float nebula = 0.25f;         // 0 = none
    Rgb nebulaTint{0.35f, 0.25f, 0.55f};
    bool groundBelowHorizon = false; // dark grey ground below y = 0
};
// Renders a picture whose pixel (x, y) looks along dirOf(u, v), u, v in [0, 1)
// at the pixel centre.
Image renderSky(int w, int h, const Sky& sky, const std::function<Vec3(float u, float v)>& dirOf);
// Cube-map face direction, OpenGL convention: face 0..5 = +x, -x, +y, -y, +z, -z;
// s, t in [0, 1], t = 0 at the top row of the picture.
Vec3 cubeFaceDirection(int face, float s, float t);
// Equirectangular direction: u = longitude 0..1, v = 0 at the top (+y).
Vec3 panoramaDirection(float u, float v);

// ---------------------------------------------------------------- heightfields

// Row-major heights, y = 0 is the first row as the game reads it.
struct Heightfield {
    int w = 0, h = 0;
    std::vector<float> v;
    Heightfield() = default;
    Heightfield(int w_, int h_, float fill = 0.0f) : w(w_), h(h_), v(static_cast<size_t>(w_) * h_, fill) {}
    float& at(int x, int y) { return v[static_cast<size_t>(y) * w + x]; }
    float at(int x, int y) const { return v[static_cast<size_t>(y) * w + x]; }
};

// Smooth hills in [lo, hi]; tile = true makes opposite edges meet.
Heightfield noiseHeightfield(int w, int h, std::uint32_t seed, int cells, int octaves,
                             float lo, float hi, bool tile = false);
// A bowl of the given radius (in samples) and depth with a raised rim.
void addCrater(Heightfield& hf, float cx, float cy, float radius, float depth, bool wrap = false);
// Flattens a square of half-size `half` samples at height `height`, blending
// into the surroundings over `blend` samples.
void flattenPad(Heightfield& hf, int cx, int cy, int half, float height, int blend = 4);
// Maps heights to 0..255 grey: lo -> 0, hi -> 255 (clamped, rounded).
Image heightfieldToGrey(const Heightfield& hf, float lo, float hi);
// A lit relief picture of the heightfield (for ground textures drawn on it).
Image shadedRelief(const Heightfield& hf, float heightScale, Rgb low, Rgb high);

// ---------------------------------------------------------------- meshes

struct Face {
    int v[3] = {0, 0, 0}; // indices into Mesh::pos (and uv, one per vertex)
    int material = 0;     // index into the material list the writer gets
    int group = 0;        // index into Mesh::groups
};

struct Mesh {
    std::vector<Vec3> pos;
    std::vector<Vec2> uv;     // empty, or one per position
    std::vector<Face> faces;  // counter-clockwise seen from outside
    std::vector<std::string> groups{"default"};

    int addVertex(Vec3 p, Vec2 t = {});
    void addTriangle(int a, int b, int c, int material = 0, int group = 0);
    void addQuad(int a, int b, int c, int d, int material = 0, int group = 0);
    // Appends another mesh, moving its faces onto `material` (>= 0) and a
    // new group called `group` (when not empty).
    void append(const Mesh& other, int material = -1, const std::string& group = "");
    void bounds(Vec3& lo, Vec3& hi) const;
};

void scaleMesh(Mesh& m, Vec3 s);
void translateMesh(Mesh& m, Vec3 d);
void rotateMesh(Mesh& m, Vec3 axis, float radians);
void swapYZ(Mesh& m); // y-up to z-up (x, y, z) -> (x, -z, y); keeps faces outward
void flipFaces(Mesh& m);
std::vector<Vec3> vertexNormals(const Mesh& m); // smooth, area-weighted

// Primitives, all centred on the origin with y up, outward faces CCW, UVs set.
Mesh boxMesh(Vec3 size);
Mesh cylinderMesh(float radius, float height, int segments, bool caps = true);
Mesh coneMesh(float radius, float height, int segments);
Mesh sphereMesh(float radius, int slices, int stacks);
// Revolves the (radius, y) profile, bottom to top, about the y axis.
Mesh latheMesh(const std::vector<Vec2>& profile, int segments, bool capBottom, bool capTop);

// Game objects, y up, of about the stated size; each uses materials
// 0 (hull), 1 (dark detail), 2 (glow or accent), and named groups.
Mesh landerMesh();   // about 2 wide, 1.8 tall, feet at y = 0
Mesh saucerMesh();   // about 4 across, 1 tall, centred
Mesh missileMesh();  // nose along +y, 1 long, centred
Mesh asteroidMesh(std::uint32_t seed, int subdivisions = 2); // radius about 1

struct Material {
    std::string name = "default";
    Rgb ambient{0.2f, 0.2f, 0.2f};
    Rgb diffuse{0.8f, 0.8f, 0.8f};
    Rgb specular{0.3f, 0.3f, 0.3f};
    float shininess = 32.0f; // OBJ Ns 0..1000; 3DS gets shininess/1000 as a percentage
    float opacity = 1.0f;
    std::string texture;     // file name of the diffuse map, empty for none
};

struct ObjOptions {
    bool normals = true;     // write vn and v/t/n (or v//n)
    bool texcoords = true;   // write vt (when the mesh has UVs)
    bool smoothing = false;  // write "s 1"
    int floatDigits = 5;
    bool crlf = false;
};
// Writes objPath and, when materials are given, the MTL library mtlName
// beside it ("mtllib mtlName" in the OBJ).
bool writeOBJ(const std::string& objPath, const Mesh& mesh, const std::vector<Material>& materials,
              const std::string& mtlName, const ObjOptions& options = {});
bool writeMTL(const std::string& path, const std::vector<Material>& materials);

struct Object3ds {
    std::string name; // under 11 characters by the format's convention
    Mesh mesh;        // needs UVs for a textured material; at most 65535 vertices and faces
};
struct Write3dsOptions {
    bool materialGroups = true; // 0x4130 face material lists
    bool localMatrix = true;    // 0x4160 identity matrix
    bool masterScale = true;
};
bool write3DS(const std::string& path, const std::vector<Object3ds>& objects,
              const std::vector<Material>& materials, const Write3dsOptions& options = {});

// ---------------------------------------------------------------- files

bool makeDirs(const std::string& path);     // like mkdir -p
bool writeFile(const std::string& path, const std::string& bytes);
bool writeFile(const std::string& path, const std::vector<std::uint8_t>& bytes);

enum class FontFace { Sans, SansBold, Mono, MonoBold, Serif, SansSemiBold };
// The installed font file for a face (Liberation, else DejaVu); empty if none.
std::string fontPath(FontFace face);
bool copyFont(FontFace face, const std::string& dest);

// ---------------------------------------------------------------- recipes

// A recipe writes one game's assets into `dir` (its run folder, ending in '/').
// Returns false on any failure. Register with ASSETGEN_RECIPE(name).
using Recipe = bool (*)(const std::string& dir);
bool registerRecipe(const char* name, Recipe recipe);
#define ASSETGEN_RECIPE(game)                                                         \
    static bool assetgen_recipe_##game(const std::string& dir);                       \
    static const bool assetgen_registered_##game =                                    \
        ::ag::registerRecipe(#game, &assetgen_recipe_##game);                         \
    static bool assetgen_recipe_##game(const std::string& dir)

} // namespace ag
