// A picture drawn at its position at its own pixel size.
#pragma once

#include "GuiElement.h"
#include "Texture.h"

#include <memory>
#include <string>

class GuiImage : public GuiElement {
public:
    void render() override;
    // Loads the picture (printing whether it loaded); a failed one draws nothing.
    bool setImage(const std::string& path);

    std::unique_ptr<Texture> texture;
};
