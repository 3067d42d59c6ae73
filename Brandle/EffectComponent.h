// The effects of one entity, drawn in key order.
#pragma once

#include "Component.h"
#include "Effect.h"

#include <map>
#include <memory>

class EffectComponent : public Component {
public:
    void onAttach() override {}
    void setScene(FScene* scene) override;
    void removeFromScene() override;

    std::map<int, std::unique_ptr<Effect>> effects;
};
