// A button with a drop shadow and a label; clicks on release inside.
#pragma once

#include <string>

#include "IButtonEventHandler.h"
#include "UIInputElement.h"

class UIButton : public UIInputElement {
public:
    UIButton(int x, int y, int width, int height, int id, std::string label = std::string());
    ~UIButton() override;

    void Render() override;
    // Hit test in the same window pixels as x and y; both mouse methods rely on it.
    virtual bool Contains(int px, int py) const;
    virtual bool OnMouseDown(int px, int py);
    virtual void OnMouseUp(int px, int py);
    virtual void SetColour(float r, float g, float b);

    std::string label;
    bool pressed = false;
    // Null means that clicks go unreported; the button does not delete it.
    IButtonEventHandler* handler = nullptr;
    int id;
    float colour[3] = {1.0f, 0.0f, 0.0f};
    float pressedColour[3] = {0.0f, 1.0f, 0.0f};

protected:
    unsigned faceList();
    void drawLabel();

private:
    // 0 until faceList() first runs; the destructor frees the list, so the button must go before
    // the GL context does.
    unsigned faceList_ = 0;
};
