// Owns the three cameras, follows the ship and forwards camera input to
// the active one.
#pragma once

#include "AerialCamera.h"
#include "CockpitCamera.h"
#include "SpotPlaneCamera.h"

#include <memory>

class CameraManager : public PositionObserver, public MouseListener, public KeyboardListener {
public:
    static CameraManager* getInstance();

    Camera* getActiveCamera() const { return activeCamera; }
    int getCameraType() const { return cameraType; }
    // 0 aerial, 1 orbit, 2 cockpit; the new view is loaded at once.
    void setCameraType(int type);

    SpotPlaneCamera* getSpotCamera() const { return spotCamera.get(); }
    AerialCamera* getAerialCamera() const { return aerialCamera.get(); }
    CockpitCamera* getCockpitCamera() const { return cockpitCamera.get(); }

    void positionChanged(float x, float y, float z) override;
    void rightButtonDown() override;
    void rightButtonUp() override;
    void mouseMoved(double xrel, double yrel, double x, double y) override;
    void cPressed() override;
    void aPressed() override;

private:
    CameraManager();
    std::unique_ptr<SpotPlaneCamera> spotCamera;
    std::unique_ptr<AerialCamera> aerialCamera;
    std::unique_ptr<CockpitCamera> cockpitCamera;
    Camera* activeCamera = nullptr;
    int cameraType = 0;
};
