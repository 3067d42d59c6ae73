/*
 * Load takes the height grid from the texture cache and bakes it into nine tiles, each compiled
 * once plain and once textured. Update chooses which tile goes where around the ship, and Render
 * draws the sky and then that 3 x 3 block. TouchesGround does not use the tiles: it reads the grid
 * directly, in cells of 300 / 82 units where the drawing uses 100 / 27. Load must come before
 * Render.
 */
#include "Terrain.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "EventManager.h"
#include "Game.h"
#include "GameState.h"

// The % operator keeps the sign of a, so -1 % 3 is -1 and needs m added to give 2. m must be
// positive.
int Terrain::Wrap(int a, int m)
{
    const int r = a % m;
    return r < 0 ? r + m : r;
}

namespace {

// The remainder of a whole number held in a double, in [0, m).
int WrapWhole(double a, int m)
{
    // Worked out in double because a cell number far from the origin may not fit an int; only the
    // remainder is converted.
    double r = std::fmod(a, static_cast<double>(m));
    if (r < 0.0)
        r += m;
    const int k = static_cast<int>(r);
    return k >= m ? 0 : k;
}

} // namespace

// i runs along x and j along z. Without a grid, or outside it, the ground is at height 0.
float Terrain::Height(int i, int j) const
{
    if (!_heights || i < 0 || j < 0 || static_cast<size_t>(i) >= _heights->size())
        return 0.0f;
    const std::vector<float>& column = (*_heights)[static_cast<size_t>(i)];
    return static_cast<size_t>(j) < column.size() ? column[static_cast<size_t>(j)] : 0.0f;
}

void Terrain::Load(const std::string& heightmapPath)
{
    TextureManager* textures = TextureManager::GetInstance();
    _heights = &textures->LoadHeightmap(heightmapPath, kSamples, kSamples, kHeightScale);
    _groundTexture = textures->LoadTexture(_folder + "terrenoLunar_1.png");
    // The heights are copied into the lists as vertices, so the grid has to be set first, and a
    // new grid shows only after another build.
    BuildLists();
    _starBox.Load(kStarBoxSize);
    if (EventManager* events = Game::GetInstance()->GetEventManager())
        events->SubscribeKeyboard(this);
    _state = GameState::GetInstance();
}

void Terrain::Release()
{
    for (int k = 0; k < 9; ++k) {
        if (_plainLists[k] != 0)
            glDeleteLists(_plainLists[k], 1);
        if (_texturedLists[k] != 0)
            glDeleteLists(_texturedLists[k], 1);
        // Zeroed so that a second Release or a later BuildLists does not delete these names again.
        _plainLists[k] = _texturedLists[k] = 0;
    }
    _starBox.Release();
}

// For a flat unit cell the diagonals are (-1, 0, 1) and (1, 0, 1), whose cross product (0, 2, 0)
// points up. Swapping the operands would turn the lighting over.
Vector3 Terrain::QuadNormal(Vector3 p00, Vector3 p01, Vector3 p11, Vector3 p10)
{
    return (p01 - p10).Cross(p11 - p00).Normalize();
}

void Terrain::BuildLists()
{
    for (int k = 0; k < 9; ++k) {
        if (_plainLists[k] != 0)
            glDeleteLists(_plainLists[k], 1);
        if (_texturedLists[k] != 0)
            glDeleteLists(_texturedLists[k], 1);
    }
    const float c = kDrawCell;
    for (int tr = 0; tr < 3; ++tr) {
        for (int tc = 0; tc < 3; ++tc) {
            const int k = 3 * tr + tc;
            // A compiled list cannot change its contents, so each tile is recorded twice: with a
            // plain colour, and with texture coordinates.
            for (int pass = 0; pass < 2; ++pass) {
                const bool textured = pass == 1;
                const GLuint list = glGenLists(1);
                (textured ? _texturedLists : _plainLists)[k] = list;
                glNewList(list, GL_COMPILE);
                glBegin(GL_QUADS);
                // a and b are grid samples along z and x, lr and lc the cell inside the tile. Tile
                // column 1 uses samples 27 to 54, sharing sample 27 with column 0, so neighbours
                // meet without a step. Vertices run from 0 to 100 in each tile; Render moves them
                // into place.
                for (int a = 27 * tr; a < 27 * tr + 27; ++a) {
                    const int lr = a - 27 * tr;
                    for (int b = 27 * tc; b < 27 * tc + 27; ++b) {
                        const int lc = b - 27 * tc;
                        const float x0 = lc * c, x1 = (lc + 1) * c, z0 = lr * c, z1 = (lr + 1) * c;
                        const Vector3 p00(x0, Height(b, a), z0);
                        const Vector3 p01(x0, Height(b, a + 1), z1);
                        const Vector3 p11(x1, Height(b + 1, a + 1), z1);
                        const Vector3 p10(x1, Height(b + 1, a), z0);
                        const Vector3 n = QuadNormal(p00, p01, p11, p10);
                        const float s0 = lc / 27.0f, s1 = (lc + 1) / 27.0f;
                        const float t0 = lr / 27.0f, t1 = (lr + 1) / 27.0f;
                        if (!textured)
                            glColor3f(50.0f, 20.0f, 5.0f);
                        glNormal3f(n.x, n.y, n.z);
                        if (textured)
                            glTexCoord2f(s0, t0);
                        glVertex3f(p00.x, p00.y, p00.z);
                        if (textured)
                            glTexCoord2f(s0, t1);
                        glVertex3f(p01.x, p01.y, p01.z);
                        if (textured)
                            glTexCoord2f(s1, t1);
                        glVertex3f(p11.x, p11.y, p11.z);
                        if (textured)
                            glTexCoord2f(s1, t0);
                        glVertex3f(p10.x, p10.y, p10.z);
                    }
                }
                glEnd();
                glEndList();
            }
        }
    }
}

void Terrain::TileFor(float x, float z)
{
    // The number of the tile under the ship. trunc rounds towards zero, so negative positions take
    // one more off: x = 250 gives tile 2, x = -50 gives tile -1. The block starts one tile
    // earlier, for x = -50 at -200, and reaches to 100.
    const double fx = std::trunc(static_cast<double>(x) / kTileSize) - (x < 0.0f ? 1.0 : 0.0);
    const double fz = std::trunc(static_cast<double>(z) / kTileSize) - (z < 0.0f ? 1.0 : 0.0);
    _originX = static_cast<float>((fx - 1.0) * kTileSize);
    _originZ = static_cast<float>((fz - 1.0) * kTileSize);
    for (int r = 0; r < 3; ++r) {
        // A tile's list depends only on its number modulo 3, so the ground stays put as the block
        // moves. With the ship in tile -1, columns -2, -1 and 0 take list columns 1, 2 and 0.
        for (int c = 0; c < 3; ++c)
            _slots[3 * r + c] = 3 * WrapWhole(fz - 1.0 + r, 3) + WrapWhole(fx - 1.0 + c, 3);
    }
}

void Terrain::Update(std::uint32_t)
{
    const GameState* state = GameState::GetInstance();
    if (state->IsPaused())
        return;
    const Vector3 p = state->GetPosition();
    // An infinite or NaN position has no tile number that could be converted to an int; the last
    // block stays in use.
    if (std::isfinite(p.x) && std::isfinite(p.z))
        TileFor(p.x, p.z);
}

void Terrain::Render()
{
    const Vector3 p = GameState::GetInstance()->GetPosition();
    glPushMatrix();
    // The sky goes first, since it ignores depth and would paint over the ground.
    _starBox.Render(p.x, p.z);
    glEnable(GL_NORMALIZE);
    const float specular[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, 1.0f);
    glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, specular);
    // The ground's own colour response, so it does not take over whatever
    // material the ship or an asteroid left behind.
    const float ambient[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    const float diffuse[4] = {0.9f, 0.9f, 0.9f, 1.0f};
    glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, ambient);
    glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, diffuse);
    const bool textured = GameState::GetInstance()->IsTextured();
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) {
            const int slot = _slots[3 * r + c];
            glPushMatrix();
            glTranslatef(c * kTileSize + _originX, 0.0f, r * kTileSize + _originZ);
            if (textured) {
                glEnable(GL_TEXTURE_2D);
                glBindTexture(GL_TEXTURE_2D, _groundTexture);
                glCallList(_texturedLists[slot]);
            } else {
                glCallList(_plainLists[slot]);
            }
            glPopMatrix();
        }
    }
    glDisable(GL_TEXTURE_2D);
    glPopMatrix();
}

// Tests the lowest point of the sphere against each sample under its bounding square, so contact
// is coarser than the true round shape. When an input is not finite it returns false and leaves
// highest and lowest unwritten.
bool Terrain::TouchesGround(Vector3 centre, float radius, float& highest, float& lowest) const
{
    if (!std::isfinite(centre.x) || !std::isfinite(centre.y) || !std::isfinite(centre.z) || !std::isfinite(radius))
        return false;
    const float bottom = centre.y - radius;
    // Anything below height 0 is in contact, whatever the samples say.
    bool contact = bottom < 0.0f;
    highest = -1.0f;
    lowest = FLT_MAX;

    // The square under the sphere, in contact cells; it may cross the seam
    // of the grid, so every index is wrapped on its own.
    const double s = kContactCell;
    // Cells are about 3.66 units wide. A sphere of radius 3.2 at x = 0 covers cells -1 and 0, so
    // the count is 2, the start wraps to 81 and the loop visits 81 and then 0.
    const double xLow = std::floor((static_cast<double>(centre.x) - radius) / s);
    const double xHigh = std::floor((static_cast<double>(centre.x) + radius) / s);
    const double zLow = std::floor((static_cast<double>(centre.z) - radius) / s);
    const double zHigh = std::floor((static_cast<double>(centre.z) + radius) / s);
    // Beyond 82 cells the samples would only repeat. The cap is applied in double, before the
    // conversion, so a huge radius cannot overflow the int.
    const int xCount = static_cast<int>(std::min(xHigh - xLow + 1.0, static_cast<double>(kSamples)));
    const int zCount = static_cast<int>(std::min(zHigh - zLow + 1.0, static_cast<double>(kSamples)));
    const int xStart = WrapWhole(xLow, kSamples);
    const int zStart = WrapWhole(zLow, kSamples);
    for (int di = 0; di < xCount; ++di) {
        const int i = (xStart + di) % kSamples;
        for (int dj = 0; dj < zCount; ++dj) {
            const int j = (zStart + dj) % kSamples;
            const float h = Height(i, j);
            highest = std::max(highest, h);
            lowest = std::min(lowest, h);
            // No early exit on contact: highest and lowest must cover the whole square.
            if (bottom <= h)
                contact = true;
        }
    }
    return contact;
}
