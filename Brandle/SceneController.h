// Holds every registered scene by id, the current scene and the scene
// requested for the next frame. All scene changes go through it. The
// registry and the next slot are shared with the loader thread and guarded
// by the controller's mutex; `current` is the main thread's alone.
#pragma once

#include "FScene.h"

#include <map>
#include <memory>
#include <mutex>
#include <vector>

class SceneController {
public:
    SceneController() = default;
    virtual ~SceneController();
    SceneController(const SceneController&) = delete;
    SceneController& operator=(const SceneController&) = delete;

    static SceneController& instance();

    // Takes the scene; a scene already registered under its id is destroyed.
    bool registerScene(std::unique_ptr<FScene> scene);
    // Makes the scene under `id` the next one; an unknown id changes nothing.
    void requestScene(int id);
    // Removes the entry without destroying the scene; it is destroyed when
    // the main thread switches away from it (or at the end).
    void unregister(int id);
    // The loader thread's hand-over as one step under the mutex: register
    // the built scene, request it and unregister the loading scene.
    void handOver(std::unique_ptr<FScene> target, int loaderId);

    // Main thread, top of a frame: switches to the requested scene, runs its
    // activate and destroys every scene that is no longer registered and not
    // the new current one. Returns true when a switch happened.
    bool switchScene();

    FScene* current() const { return current_; }
    bool isRegistered(int id) const;
    bool hasPendingSwitch() const;
    FScene* find(int id) const;

    // Destroys every scene (at the end of the program).
    void clear();

private:
    mutable std::mutex mutex_;
    std::map<int, std::unique_ptr<FScene>> registry_;
    std::vector<std::unique_ptr<FScene>> detached_;
    FScene* next_ = nullptr;
    FScene* current_ = nullptr;
};
