/*
 * Holds a model with its pass number and lists itself for the render manager.
 */
#include "RenderComponent.h"

#include "ListedComponent.h"
#include "Model.h"
#include "RenderManager.h"

RenderComponent::RenderComponent(std::unique_ptr<Model> m, int p) : model(std::move(m)), pass(p) {}
// Defined here because destroying the unique_ptr needs the complete Model type.
RenderComponent::~RenderComponent() = default;

void RenderComponent::setScene(FScene* s) { listInScene<RenderComponent, RenderManager>(this, s); }
void RenderComponent::removeFromScene() { unlistFromScene<RenderComponent, RenderManager>(this); }
