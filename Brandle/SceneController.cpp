/*
 * Scenes live in one of two owning places, registry_ for those that can be requested and detached_
 * for those dropped but not yet destroyed; next_ and current_ only point at them. A change of
 * scene takes two steps: requestScene or handOver fills next_, and a later switchScene empties it,
 * activates the scene and then frees what is detached.
 */
#include "SceneController.h"

SceneController::~SceneController() { clear(); }

SceneController& SceneController::instance() {
    static SceneController controller;
    return controller;
}

bool SceneController::registerScene(std::unique_ptr<FScene> scene) {
    if (!scene) return false;
    std::lock_guard<std::mutex> lock(mutex_);
    int id = scene->id;
    // Assigning over an existing entry destroys the old scene here with mutex_ held, so an FScene
    // destructor must not call a locking method of the controller: std::mutex is not recursive.
    registry_[id] = std::move(scene);
    return true;
}

void SceneController::requestScene(int id) {
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = registry_.find(id);
    if (it != registry_.end()) next_ = it->second.get();
}

void SceneController::unregister(int id) {
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = registry_.find(id);
    if (it == registry_.end()) return;
    // Kept alive because current_ may still point at it.
    detached_.push_back(std::move(it->second));
    registry_.erase(it);
}

void SceneController::handOver(std::unique_ptr<FScene> target, int loaderId) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (target) {
        int id = target->id;
        next_ = target.get();
        registry_[id] = std::move(target);
    }
    auto it = registry_.find(loaderId);
    if (it != registry_.end()) {
        detached_.push_back(std::move(it->second));
        registry_.erase(it);
    }
}

bool SceneController::switchScene() {
    FScene* incoming;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        incoming = next_;
        // Emptied before activate runs, so a request made during activate stays for the next call.
        next_ = nullptr;
    }
    if (!incoming) return false;
    current_ = incoming;
    // The lock is already released, so activate may itself call requestScene.
    current_->activate();
    // Every unregistered scene but the one now shown is destroyed: the one
    // just left, and one dropped while another was shown (a finished mission).
    std::vector<std::unique_ptr<FScene>> doomed;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        for (auto it = detached_.begin(); it != detached_.end();) {
            if (it->get() != current_) {
                doomed.push_back(std::move(*it));
                it = detached_.erase(it);
            } else {
                ++it;
            }
        }
    }
    // Destroyed outside the lock: a scene's destructor may be long.
    doomed.clear();
    return true;
}

bool SceneController::isRegistered(int id) const {
    std::lock_guard<std::mutex> lock(mutex_);
    return registry_.count(id) != 0;
}

bool SceneController::hasPendingSwitch() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return next_ != nullptr;
}

FScene* SceneController::find(int id) const {
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = registry_.find(id);
    return it == registry_.end() ? nullptr : it->second.get();
}

void SceneController::clear() {
    std::map<int, std::unique_ptr<FScene>> registry;
    std::vector<std::unique_ptr<FScene>> detached;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // The locals outlive the inner block, so the scenes are destroyed after the lock is
        // released.
        registry.swap(registry_);
        detached.swap(detached_);
        next_ = nullptr;
        current_ = nullptr;
    }
}
