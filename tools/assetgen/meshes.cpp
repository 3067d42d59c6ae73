/*
 * Builds triangle meshes for the asset recipes. Boxes and solids of revolution are the basic
 * shapes; the lander, saucer and missile are put together by making a part, moving it into place
 * and merging it with Mesh::append, while the asteroid is a subdivided icosahedron displaced by
 * noise. Faces are index triples into the vertex list, wound counter-clockwise seen from outside,
 * and code that mirrors a mesh has to restore that order. The shapes are made with y up.
 */
#include "assetgen.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>

namespace ag {

namespace {
constexpr float kPi = 3.14159265358979f;
}

// Position and texture coordinate go in together so that one index serves both lists.
int Mesh::addVertex(Vec3 p, Vec2 t)
{
    pos.push_back(p);
    uv.push_back(t);
    return static_cast<int>(pos.size()) - 1;
}

void Mesh::addTriangle(int a, int b, int c, int material, int group)
{
    Face f;
    f.v[0] = a;
    f.v[1] = b;
    f.v[2] = c;
    f.material = material;
    f.group = group;
    faces.push_back(f);
}

// Splits along the a-c diagonal, so the corners must go round the outline in order; both triangles
// inherit that winding.
void Mesh::addQuad(int a, int b, int c, int d, int material, int group)
{
    addTriangle(a, b, c, material, group);
    addTriangle(a, c, d, material, group);
}

// Adds the other mesh behind this one and shifts its indexes by the old vertex count: with 10
// vertices present, index 3 becomes 13. A negative material keeps each face's own. An empty group
// name keeps the other mesh's groups, matched by name because the two meshes may number them
// differently.
void Mesh::append(const Mesh& other, int material, const std::string& group)
{
    int base = static_cast<int>(pos.size());
    // Worked out before the insert below, while pos still shows whether this mesh was empty.
    // Vertices already here without texture coordinates mean the new ones are dropped too, since a
    // partial list would not line up with pos.
    bool keepUV = !uv.empty() || pos.empty();
    pos.insert(pos.end(), other.pos.begin(), other.pos.end());
    if (keepUV) {
        if (other.uv.size() == other.pos.size())
            uv.insert(uv.end(), other.uv.begin(), other.uv.end());
        else
            uv.resize(pos.size());
    }
    int groupIndex = -1;
    if (!group.empty()) {
        auto it = std::find(groups.begin(), groups.end(), group);
        if (it == groups.end()) {
            groups.push_back(group);
            groupIndex = static_cast<int>(groups.size()) - 1;
        } else {
            groupIndex = static_cast<int>(it - groups.begin());
        }
    }
    for (Face f : other.faces) {
        for (int& v : f.v)
            v += base;
        if (material >= 0)
            f.material = material;
        if (groupIndex >= 0) {
            f.group = groupIndex;
        } else {
            // A group index past the end of the other mesh's list goes to a group called
            // "default".
            const std::string& name = f.group < static_cast<int>(other.groups.size()) ? other.groups[f.group] : "default";
            auto it = std::find(groups.begin(), groups.end(), name);
            if (it == groups.end()) {
                groups.push_back(name);
                f.group = static_cast<int>(groups.size()) - 1;
            } else {
                f.group = static_cast<int>(it - groups.begin());
            }
        }
        faces.push_back(f);
    }
}

void Mesh::bounds(Vec3& lo, Vec3& hi) const
{
    // An empty mesh gives a zero box at the origin.
    if (pos.empty()) {
        lo = hi = {};
        return;
    }
    lo = hi = pos[0];
    for (const Vec3& p : pos) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
    }
}

void scaleMesh(Mesh& m, Vec3 s)
{
    for (Vec3& p : m.pos)
        p = {p.x * s.x, p.y * s.y, p.z * s.z};
    // Only an odd number of negative factors mirrors: {-1, 1, 1} multiplies to -1 and flips, while
    // {-1, -1, 1} is a half turn and needs no flip.
    if (s.x * s.y * s.z < 0)
        flipFaces(m); // a mirror turns faces inside out
}

void translateMesh(Mesh& m, Vec3 d)
{
    for (Vec3& p : m.pos)
        p = p + d;
}

// Rodrigues' rotation, right-handed about an axis through the origin. A part already moved away
// from the origin therefore swings round it instead of turning in place.
void rotateMesh(Mesh& m, Vec3 axis, float radians)
{
    Vec3 k = normalize(axis);
    float c = std::cos(radians), s = std::sin(radians);
    for (Vec3& p : m.pos)
        p = p * c + cross(k, p) * s + k * (dot(k, p) * (1 - c));
}

// A quarter turn about x that takes up from (0, 1, 0) to (0, 0, 1). Being a rotation and not a
// plain exchange of axes, it leaves the winding valid. A second call does not undo it but gives
// (x, -y, -z).
void swapYZ(Mesh& m)
{
    for (Vec3& p : m.pos)
        p = {p.x, -p.z, p.y};
}

void flipFaces(Mesh& m)
{
    for (Face& f : m.faces)
        std::swap(f.v[1], f.v[2]);
}

// The cross product is as long as twice the triangle's area, so summing it unnormalised lets large
// faces weigh more. Only faces that share an index are blended; the sides of a box have their own
// corners and keep hard edges.
std::vector<Vec3> vertexNormals(const Mesh& m)
{
    std::vector<Vec3> n(m.pos.size());
    for (const Face& f : m.faces) {
        Vec3 fn = cross(m.pos[f.v[1]] - m.pos[f.v[0]], m.pos[f.v[2]] - m.pos[f.v[0]]);
        for (int v : f.v)
            n[v] = n[v] + fn;
    }
    for (Vec3& v : n) {
        v = normalize(v);
        // A vertex that no face uses has no direction of its own, so it gets straight up.
        if (length(v) == 0)
            v = {0, 1, 0};
    }
    return n;
}

Mesh boxMesh(Vec3 size)
{
    Mesh m;
    Vec3 h = size * 0.5f;
    struct Side { Vec3 n, u, v; };
    // In each row u cross v equals n, which is what makes the quad below face outward. Keep that
    // when changing a row.
    const Side sides[] = {
        {{1, 0, 0}, {0, 0, -1}, {0, 1, 0}}, {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
        {{0, 1, 0}, {1, 0, 0}, {0, 0, -1}}, {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
        {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},  {{0, 0, -1}, {-1, 0, 0}, {0, 1, 0}},
    };
    auto mul = [](Vec3 a, Vec3 b) { return Vec3{a.x * b.x, a.y * b.y, a.z * b.z}; };
    for (const Side& s : sides) {
        Vec3 c = mul(s.n, h), u = mul(s.u, h), v = mul(s.v, h);
        int a = m.addVertex(c - u - v, {0, 0});
        int b = m.addVertex(c + u - v, {1, 0});
        int cc = m.addVertex(c + u + v, {1, 1});
        int d = m.addVertex(c - u + v, {0, 1});
        m.addQuad(a, b, cc, d);
    }
    return m;
}

// Turns a profile of (radius, height) points round the y axis. The profile must run from bottom to
// top, or the sides face inward. Fewer than two points or three segments gives an empty mesh.
Mesh latheMesh(const std::vector<Vec2>& profile, int segments, bool capBottom, bool capTop)
{
    Mesh m;
    int rings = static_cast<int>(profile.size());
    if (rings < 2 || segments < 3)
        return m;
    // Texture v runs along the profile by arc length.
    std::vector<float> arc(static_cast<size_t>(rings), 0.0f);
    for (int i = 1; i < rings; ++i)
        arc[i] = arc[i - 1] + std::hypot(profile[i].x - profile[i - 1].x, profile[i].y - profile[i - 1].y);
    // If all the points coincide the length is 0, and dividing by 1 instead avoids 0/0.
    float total = arc.back() > 0 ? arc.back() : 1.0f;
    std::vector<int> first(static_cast<size_t>(rings));
    for (int i = 0; i < rings; ++i) {
        first[i] = static_cast<int>(m.pos.size());
        // The last column repeats the first in place but with u = 1, so the texture closes without
        // running backwards: 8 segments make 9 vertices a ring.
        for (int j = 0; j <= segments; ++j) {
            float a = 2 * kPi * static_cast<float>(j) / segments;
            float r = profile[i].x;
            m.addVertex({r * std::cos(a), profile[i].y, -r * std::sin(a)},
                        {static_cast<float>(j) / segments, arc[i] / total});
        }
    }
    for (int i = 0; i + 1 < rings; ++i)
        for (int j = 0; j < segments; ++j) {
            int a = first[i] + j, b = a + 1, c = first[i + 1] + j + 1, d = first[i + 1] + j;
            // A radius of 0 shrinks the ring to a point, where one of the quad's two triangles has
            // no area; only the other is added. Two such rings in a row give no surface.
            bool lowPoint = profile[i].x <= 0, highPoint = profile[i + 1].x <= 0;
            if (lowPoint && highPoint)
                continue;
            if (lowPoint)
                m.addTriangle(a, c, d);
            else if (highPoint)
                m.addTriangle(a, b, c);
            else
                m.addQuad(a, b, c, d);
        }
    // A cap has its own rim vertices, so the edge stays sharp and the texture can be laid flat as
    // a disc. The bottom takes the opposite winding from the top in order to face down.
    auto cap = [&](int ring, bool top) {
        float r = profile[ring].x, y = profile[ring].y;
        if (r <= 0)
            return;
        int centre = m.addVertex({0, y, 0}, {0.5f, 0.5f});
        int base = static_cast<int>(m.pos.size());
        for (int j = 0; j <= segments; ++j) {
            float a = 2 * kPi * static_cast<float>(j) / segments;
            m.addVertex({r * std::cos(a), y, -r * std::sin(a)}, {0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a)});
        }
        for (int j = 0; j < segments; ++j) {
            if (top)
                m.addTriangle(centre, base + j, base + j + 1);
            else
                m.addTriangle(centre, base + j + 1, base + j);
        }
    };
    if (capBottom)
        cap(0, false);
    if (capTop)
        cap(rings - 1, true);
    return m;
}

Mesh cylinderMesh(float radius, float height, int segments, bool caps)
{
    return latheMesh({{radius, -height / 2}, {radius, height / 2}}, segments, caps, caps);
}

// The zero top radius brings the sides to a point, so only the base needs a cap.
Mesh coneMesh(float radius, float height, int segments)
{
    return latheMesh({{radius, -height / 2}, {0, height / 2}}, segments, true, false);
}

Mesh sphereMesh(float radius, int slices, int stacks)
{
    std::vector<Vec2> profile;
    for (int i = 0; i <= stacks; ++i) {
        float a = kPi * static_cast<float>(i) / stacks;
        float r = radius * std::sin(a);
        // Rounding keeps sin(kPi) from being exactly 0; the poles are set to 0 so that their
        // vertices coincide.
        if (i == 0 || i == stacks)
            r = 0;
        profile.push_back({r, -radius * std::cos(a)});
    }
    return latheMesh(profile, slices, false, false);
}

// Each append names the material: 0 for the hull, 1 for dark details, 2 for gold foil. Recipes
// renumber from these, so the numbers must keep their meaning.
Mesh landerMesh()
{
    Mesh m;
    m.groups = {"descent"};
    // Descent stage: an octagonal drum with gold foil.
    Mesh drum = latheMesh({{0.62f, 0.45f}, {0.62f, 0.95f}}, 8, true, true);
    m.append(drum, 2, "descent");
    // Ascent stage: a faceted cabin with a dark window band.
    Mesh cabin = latheMesh({{0.50f, 0.95f}, {0.55f, 1.15f}, {0.50f, 1.45f}, {0.30f, 1.62f}, {0.0f, 1.68f}}, 7, false, false);
    m.append(cabin, 0, "ascent");
    Mesh window = boxMesh({0.30f, 0.14f, 0.06f});
    translateMesh(window, {0, 1.30f, -0.52f});
    m.append(window, 1, "window");
    Mesh antenna = cylinderMesh(0.02f, 0.35f, 6);
    translateMesh(antenna, {0.18f, 1.78f, 0.05f});
    m.append(antenna, 1, "antenna");
    // Engine bell under the drum.
    Mesh bell = latheMesh({{0.30f, 0.18f}, {0.16f, 0.32f}, {0.12f, 0.45f}}, 12, false, true);
    m.append(bell, 1, "nozzle");
    // Four legs with feet, reaching the ground at y = 0.
    for (int k = 0; k < 4; ++k) {
        // The legs stand on the diagonals, at 45, 135, 225 and 315 degrees.
        float a = kPi / 4 + k * kPi / 2;
        Vec3 dir{std::cos(a), 0, std::sin(a)};
        Vec3 top = dir * 0.55f + Vec3{0, 0.80f, 0};
        Vec3 foot = dir * 1.0f + Vec3{0, 0.05f, 0};
        Vec3 along = foot - top;
        // The leg is made upright with the length of the top-to-foot line, here about 0.87, then
        // turned from the y axis onto that line and moved to its midpoint. Turning must come
        // first, as rotateMesh works about the origin.
        Mesh leg = boxMesh({0.07f, length(along), 0.07f});
        Vec3 w = normalize(along);
        // The clamp keeps rounding from pushing w.y outside the range of acos, which would give
        // NaN.
        rotateMesh(leg, cross({0, 1, 0}, w), std::acos(std::clamp(w.y, -1.0f, 1.0f)));
        translateMesh(leg, (top + foot) * 0.5f);
        m.append(leg, 0, "legs");
        Mesh pad = cylinderMesh(0.14f, 0.05f, 10);
        translateMesh(pad, {foot.x, 0.025f, foot.z});
        m.append(pad, 1, "feet");
    }
    Vec3 lo, hi;
    m.bounds(lo, hi);
    // The pads already span y = 0 to 0.05, so this hardly moves anything now; it keeps the feet on
    // the ground if a part is made to reach lower.
    translateMesh(m, {0, -lo.y, 0});
    return m;
}

Mesh saucerMesh()
{
    Mesh m;
    m.groups = {"hull"};
    Mesh hull = latheMesh({{0.0f, -0.30f}, {0.9f, -0.25f}, {1.7f, -0.08f}, {2.0f, 0.0f}, {1.7f, 0.10f}, {0.9f, 0.20f}, {0.75f, 0.22f}},
                          32, false, true);
    m.append(hull, 0, "hull");
    Mesh dome = latheMesh({{0.72f, 0.22f}, {0.65f, 0.40f}, {0.45f, 0.55f}, {0.0f, 0.62f}}, 24, false, false);
    m.append(dome, 2, "dome");
    for (int k = 0; k < 8; ++k) {
        Mesh light = sphereMesh(0.08f, 8, 5);
        float a = k * kPi / 4;
        // At radius 1.85 the hull spans about y = -0.04 to 0.05, so lights of radius 0.08 show
        // above and below the rim.
        translateMesh(light, {1.85f * std::cos(a), 0.0f, 1.85f * std::sin(a)});
        m.append(light, 1, "lights");
    }
    Vec3 lo, hi;
    m.bounds(lo, hi);
    // Centres the height on 0: from -0.30 to 0.62 the shift is -0.16.
    translateMesh(m, {0, -(lo.y + hi.y) / 2, 0});
    return m;
}

Mesh missileMesh()
{
    Mesh m;
    m.groups = {"body"};
    Mesh body = latheMesh({{0.06f, -0.5f}, {0.07f, -0.45f}, {0.07f, 0.22f}, {0.055f, 0.35f}, {0.0f, 0.5f}}, 12, true, false);
    m.append(body, 0, "body");
    Mesh tip = latheMesh({{0.03f, 0.44f}, {0.0f, 0.5f}}, 12, true, false);
    // The small lift keeps the tip's point from coinciding with the body's, both being at y = 0.5.
    translateMesh(tip, {0, 0.001f, 0});
    m.append(tip, 2, "tip");
    for (int k = 0; k < 4; ++k) {
        Mesh fin = boxMesh({0.02f, 0.22f, 0.16f});
        // The fin spans z = 0.05 to 0.21, so its root is sunk into the body of radius 0.07. Moving
        // it out before the rotation is what spreads the four fins round the axis.
        translateMesh(fin, {0, -0.36f, 0.13f});
        rotateMesh(fin, {0, 1, 0}, k * kPi / 2);
        m.append(fin, 1, "fins");
    }
    return m;
}

// Each subdivision makes four faces of one: 20 become 80, then 320. The same seed gives the same
// rock.
Mesh asteroidMesh(std::uint32_t seed, int subdivisions)
{
    // An icosahedron, subdivided and pushed in and out by noise.
    const float t = (1.0f + std::sqrt(5.0f)) / 2.0f;
    std::vector<Vec3> v = {{-1, t, 0}, {1, t, 0}, {-1, -t, 0}, {1, -t, 0}, {0, -1, t}, {0, 1, t},
                           {0, -1, -t}, {0, 1, -t}, {t, 0, -1}, {t, 0, 1}, {-t, 0, -1}, {-t, 0, 1}};
    for (Vec3& p : v)
        p = normalize(p);
    std::vector<std::array<int, 3>> f = {{0, 11, 5}, {0, 5, 1}, {0, 1, 7}, {0, 7, 10}, {0, 10, 11}, {1, 5, 9}, {5, 11, 4},
                                         {11, 10, 2}, {10, 7, 6}, {7, 1, 8}, {3, 9, 4}, {3, 4, 2}, {3, 2, 6}, {3, 6, 8},
                                         {3, 8, 9}, {4, 9, 5}, {2, 4, 11}, {6, 2, 10}, {8, 6, 7}, {9, 8, 1}};
    for (int s = 0; s < subdivisions; ++s) {
        // Keyed by the ordered pair of ends, so two triangles sharing an edge get the same
        // midpoint vertex and the surface stays closed when noise moves it.
        std::map<std::pair<int, int>, int> mid;
        auto midpoint = [&](int a, int b) {
            auto key = std::make_pair(std::min(a, b), std::max(a, b));
            auto it = mid.find(key);
            if (it != mid.end())
                return it->second;
            v.push_back(normalize((v[a] + v[b]) * 0.5f));
            int idx = static_cast<int>(v.size()) - 1;
            mid[key] = idx;
            return idx;
        };
        std::vector<std::array<int, 3>> next;
        for (auto& tri : f) {
            // The three corner triangles and the middle one keep the parent's winding.
            int a = midpoint(tri[0], tri[1]), b = midpoint(tri[1], tri[2]), c = midpoint(tri[2], tri[0]);
            next.push_back({tri[0], a, c});
            next.push_back({tri[1], b, a});
            next.push_back({tri[2], c, b});
            next.push_back({a, b, c});
        }
        f.swap(next);
    }
    Mesh m;
    m.groups = {"rock"};
    for (const Vec3& d : v) {
        // Moves the vertex along its own direction only: a broad noise layer for the shape, a
        // finer and weaker one for the surface.
        float r = 0.75f + 0.35f * valueNoise3(d * 1.6f, seed) + 0.12f * valueNoise3(d * 4.0f, seed + 1);
        // Longitude and latitude of the undisplaced direction: (1, 0, 0) maps to (0.5, 0.5). Here
        // v is 0 at the top, the reverse of latheMesh.
        Vec2 uv{0.5f + std::atan2(d.z, d.x) / (2 * kPi), 0.5f - std::asin(std::clamp(d.y, -1.0f, 1.0f)) / kPi};
        m.addVertex(d * r, uv);
    }
    // The icosahedron's faces above wind clockwise seen from outside; turn them.
    for (auto& tri : f)
        m.addTriangle(tri[0], tri[2], tri[1]);
    // Make sure they face out whatever the table's winding.
    int outward = 0;
    // Each face votes by whether its normal points away from the origin. Face 0, 11, 5 is
    // counter-clockwise in the table, so the exchange above turns it inward, the vote is negative
    // and flipFaces turns it back; this step is needed.
    for (const Face& fc : m.faces) {
        Vec3 n = cross(m.pos[fc.v[1]] - m.pos[fc.v[0]], m.pos[fc.v[2]] - m.pos[fc.v[0]]);
        outward += dot(n, m.pos[fc.v[0]]) > 0 ? 1 : -1;
    }
    if (outward < 0)
        flipFaces(m);
    return m;
}

} // namespace ag
