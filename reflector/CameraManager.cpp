/*
 * Ship positions and camera input arrive here and go on to the active camera alone, so a drag
 * turns only the view in use.
 */
#include "CameraManager.h"

#include "World.h"

CameraManager* CameraManager::getInstance()
{
    static CameraManager* instance = new CameraManager();
    return instance;
}

// The class declares activeCamera after the three owners, so aerialCamera is already built when
// its pointer is taken.
CameraManager::CameraManager()
    : spotCamera(std::make_unique<SpotPlaneCamera>()),
      aerialCamera(std::make_unique<AerialCamera>()),
      cockpitCamera(std::make_unique<CockpitCamera>()),
      activeCamera(aerialCamera.get())
{
}

// An unknown type is stored but leaves the active camera as it was; the next aPressed() then goes
// back to 0.
void CameraManager::setCameraType(int type)
{
    cameraType = type;
    if (type == 1)
        activeCamera = spotCamera.get();
    else if (type == 2)
        activeCamera = cockpitCamera.get();
    else if (type == 0)
        activeCamera = aerialCamera.get();
    // A camera loads its matrix when it is told a position, so the observers are notified now
    // instead of at the ship's next move.
    World::getInstance()->notifyShipObservers();
}

// Steps through aerial, cockpit and orbit: 0 to 2, 2 to 1, 1 to 0.
void CameraManager::aPressed()
{
    switch (cameraType) {
    case 1: setCameraType(0); break;
    case 0: setCameraType(2); break;
    case 2: setCameraType(1); break;
    default: setCameraType(0); break;
    }
}

void CameraManager::positionChanged(float x, float y, float z)
{
    activeCamera->positionChanged(x, y, z);
}

void CameraManager::rightButtonDown()
{
    activeCamera->rightButtonDown();
}

void CameraManager::rightButtonUp()
{
    activeCamera->rightButtonUp();
}

void CameraManager::mouseMoved(double xrel, double yrel, double x, double y)
{
    activeCamera->mouseMoved(xrel, yrel, x, y);
}

void CameraManager::cPressed()
{
    activeCamera->cPressed();
}
