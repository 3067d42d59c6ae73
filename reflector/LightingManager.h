// The two lights: the sun (GL_LIGHT0) over one edge of the map and the
// spot light (GL_LIGHT1) hanging under the ship.
#pragma once

#include "MouseListener.h"
#include "Vector3d.h"

class LightingManager : public MouseListener {
public:
    static constexpr double initialTilt = 1.1853981633974482;

    static LightingManager* getInstance();

    void setupLights();
    void applyLightColours();
    void applyLightPositions();

    void setSpotPosition(const Vector3d& p) { spotPosition = p; }
    const Vector3d& getSpotPosition() const { return spotPosition; }
    void setSpotYaw(double yaw) { spotYaw = yaw; }
    double getSpotYaw() const { return spotYaw; }
    void setSpotTilt(double tilt) { spotTilt = tilt; }
    double getSpotTilt() const { return spotTilt; }
    const Vector3d& getSunPosition() const { return sunPosition; }
    void resetSpot();

    // The spot direction after tilt and yaw.
    Vector3d spotBeam() const;
    // The spot colour for a light-colour setting (also the panel's swatch).
    static Vector3d colourOf(int lightColour);

    void wheelUp() override;
    void wheelDown() override;

private:
    LightingManager();
    Vector3d spotPosition{0, 0, 0};
    Vector3d sunPosition{0, 500, 0};
    Vector3d spotDirection{0, -1, 0};
    double spotYaw = 0.0;
    double spotTilt = initialTilt;
};
