// The module's engine flame: a cap quad and a star of five vertical quads
// reaching 2.3 units along the entity's -z axis.
#pragma once

#include "Effect.h"
#include "Texture.h"

#include <memory>

class FireEffect : public Effect {
public:
    FireEffect();
    void render() override;

    std::unique_ptr<Texture> fireTexture;
    std::unique_ptr<Texture> fireTopTexture;
};
