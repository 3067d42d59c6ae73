// The result text: "Ganaste!" or "Perdiste!" on a dark panel once a round
// has ended.
#pragma once

#include "RenderableObject.h"

class Sign : public RenderableObject {
public:
    void update(double) override {}
    void render() override;
    // The text for a round state; empty while playing.
    static const char* textFor(int state);
};
