// Colours and shininess of one material index; each set only when its flag is.
#pragma once

class Material {
public:
    virtual ~Material() = default;
    // Sets the enabled values on the front faces.
    void apply() const;

    bool useAmbient = false, useDiffuse = false, useEmission = false, useSpecular = false,
         useShininess = false;
    float ambient[4] = {1, 1, 1, 1};
    float diffuse[4] = {1, 1, 1, 1};
    float emission[4] = {1, 1, 1, 1};
    float specular[4] = {1, 1, 1, 1};
    float shininess = 0;
    int id = 0;
};
