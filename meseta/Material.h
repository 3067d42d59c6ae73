// A model's material as the 3DS reader keeps it and the video driver sets it.
#pragma once

namespace TORVESK {

union fColorRGBA {
    struct {
        float r, g, b, a;
    };
    float rgba[4];
};

struct Material {
    char name[256] = {};
    fColorRGBA ambient{};
    fColorRGBA diffuse{};
    fColorRGBA specular{};
    fColorRGBA emissive{};
};

} // namespace TORVESK
