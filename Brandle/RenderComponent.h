// Draws its model in one render pass.
#pragma once

#include "Component.h"

#include <memory>

class Model;

class RenderComponent : public Component {
public:
    RenderComponent(std::unique_ptr<Model> model, int pass = 0);
    ~RenderComponent() override;
    void onAttach() override {}
    void setScene(FScene* scene) override;
    void removeFromScene() override;

    // May be null: the render manager then skips the component and the physics manager makes no
    // collision object.
    std::unique_ptr<Model> model;
    int pass;
};
