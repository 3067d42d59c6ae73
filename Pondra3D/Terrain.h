// The ground of a round: an 82 x 82 heightmap drawn as nine display-list
// tiles of 100 x 100 units, laid out 3 x 3 around the ship's tile so the
// ground repeats every 300 units and never ends. Also owns the sky.
#pragma once

#include <cstdint>
#include <string>

#include <GL/gl.h>

#include "IEventsNotificable.h"
#include "StarBox.h"
#include "TextureManager.h"
#include "Vector3.h"

class GameState;

class Terrain : public IEventsNotificable {
public:
    static constexpr int kSamples = 82;
    static constexpr float kTileSize = 100.0f;
    static constexpr float kDrawCell = 100.0f / 27.0f;
    static constexpr float kContactCell = 300.0f / 82.0f;
    static constexpr float kHeightScale = 0.05f;
    static constexpr int kStarBoxSize = 300 * 9 / 10;

    Terrain() = default;

    void OnKeyboard(const SDL_Event&) override {}
    void OnQuit() override {}

    void Load(const std::string& heightmapPath);
    void Update(std::uint32_t ticks);
    void Render();
    // Frees the display lists of the tiles and the sky.
    void Release();

    // Whether a sphere touches the ground, with the highest and lowest
    // ground height under its square (always measured).
    bool TouchesGround(Vector3 centre, float radius, float& highest, float& lowest) const;

    // The block origin and the list of each block slot for a ship position.
    void TileFor(float x, float z);
    static int Wrap(int a, int m);

    void BuildLists();
    // The normal of one ground quad: its two diagonals crossed so that it faces up.
    static Vector3 QuadNormal(Vector3 p00, Vector3 p01, Vector3 p11, Vector3 p10);

    // The grid the ground is made of (the cache owns it).
    void SetHeights(const HeightGrid* heights) { _heights = heights; }
    float OriginX() const { return _originX; }
    float OriginZ() const { return _originZ; }
    int Slot(int i) const { return _slots[i]; }

private:
    float Height(int i, int j) const;

    std::string _folder = "resources\\textures\\";
    GameState* _state = nullptr;
    StarBox _starBox;
    const HeightGrid* _heights = nullptr;
    GLuint _plainLists[9] = {};
    GLuint _texturedLists[9] = {};
    GLuint _groundTexture = 0;
    float _originX = 0.0f, _originZ = 0.0f;
    int _slots[9] = {0, 1, 2, 3, 4, 5, 6, 7, 8};
};
