// One round: the ship over the level's terrain, falling asteroids, two
// cameras, the landing verdict, the score and the one-line display.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Asteroid.h"
#include "Moonship.h"
#include "Scene.h"
#include "SceneCamera.h"
#include "Terrain.h"

class Moon : public Scene {
public:
    static constexpr size_t kMaxAsteroids = 10;
    static constexpr float kLimitX = 1.5f;
    static constexpr float kLimitY = 5.0f;
    static constexpr float kLimitZ = 1.5f;
    static constexpr float kFlatness = 0.5f;

    // The round's time on the display: unpaused milliseconds, counted from
    // the tick mark of the previous count (0 before the first one).
    struct HudTimer {
        std::uint32_t elapsed = 0;
        std::uint32_t lastTicks = 0;
        void Count(std::uint32_t ticks, bool paused)
        {
            if (!paused && lastTicks != 0)
                elapsed += ticks - lastTicks;
            lastTicks = ticks;
        }
    };

    // What the round leads to once it is over.
    enum class Outcome { None, Win, Loss, Menu };

    // An asteroid to spawn: where, how fast and how big.
    struct Spawn {
        Vector3 position;
        Vector3 velocity;
        float scale = 0.0f;
    };

    Moon();
    ~Moon() override;

    void OnMouse(const SDL_Event& event) override;
    void OnKeyboard(const SDL_Event& event) override;
    void Init() override;
    void Release() override;
    void Render(std::uint32_t ticks) override;
    void Update(std::uint32_t ticks) override;
    // Only while paused: the ship, the rocks and the clock stand still.
    bool IsStill() const override;

    // The landing rule: gentle in every direction and flat enough.
    static bool IsLanding(Vector3 velocity, float span);
    // The points of a landing and the breakdown lines printed for it.
    static float LandingPoints(Vector3 velocity, float fuel, std::string& breakdown);
    // One spawn roll of an unpaused update; the random source stands for rand().
    static bool RollSpawn(int level, size_t alive, const float eye[3], const std::function<int()>& random,
                          Spawn& spawn);

    void SetRandomSource(std::function<int()> random) { _random = std::move(random); }
    Terrain& GetTerrain() { return _terrain; }
    Moonship& GetShip() { return _ship; }
    std::vector<std::unique_ptr<Asteroid>>& GetAsteroids() { return _asteroids; }
    Outcome GetOutcome() const;
    bool IsLeaving() const { return _leave; }
    const HudTimer& GetTimer() const { return _timer; }
    const SceneCamera& GetCurrentCamera() const { return *_current; }
    int GetCameraIndex() const { return _cameraIndex; }
    float GetZoom() const { return _zoom; }
    bool IsDragging() const { return _dragging; }

    // Places both cameras around the ship (every unpaused update).
    void PlaceCameras();

private:
    void ApplyCamera();
    void SetLights();
    void DrawDisplay(std::uint32_t ticks);
    void Leave(Scene* next, Outcome outcome);

    Moonship _ship;
    Terrain _terrain;
    HudTimer _timer;
    bool _dragging = false;
    float _mouse[3] = {0.0f, 0.0f, 0.0f};
    float _previousMouse[3] = {0.0f, 0.0f, 0.0f};
    SceneCamera _onboard;
    SceneCamera _orbit;
    std::vector<SceneCamera*> _cameras;
    std::int16_t _cameraIndex = 0;
    SceneCamera* _current = nullptr;
    bool _projectionDirty = true;
    float _zoom = 0.0f;
    std::vector<std::unique_ptr<Asteroid>> _asteroids;
    bool _leave = false;
    std::unique_ptr<Scene> _next;
    Outcome _outcome = Outcome::None;
    std::function<int()> _random;
};
