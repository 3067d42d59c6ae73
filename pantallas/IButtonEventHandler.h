// Receives the clicks of buttons.
#pragma once

class IButtonEventHandler {
public:
    virtual ~IButtonEventHandler() = default;
    virtual void OnButtonClick(int id) = 0;
};
