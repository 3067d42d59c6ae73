// One screen of the game: the menu, a round, the end picture or settings.
// Exactly one scene is current; it takes the events, and is updated and
// drawn once per frame.
#pragma once

#include <cstdint>

#include "IEventsNotificable.h"

class Scene : public IEventsNotificable {
public:
    // Q (released) ends the program, F11 (released) toggles full screen.
    void OnKeyboard(const SDL_Event& event) override;
    // Closing the window ends the program.
    void OnQuit() override;
    virtual void Init();
    virtual void Release();
    virtual void Render(std::uint32_t ticks) = 0;
    virtual void Update(std::uint32_t ticks) = 0;
    // Whether the picture stays as it was drawn until something happens (an
    // event): the menu, the end and settings screens, a paused round.
    virtual bool IsStill() const { return true; }

protected:
    // A picture over the whole window (aspect a) at depth -1, for the menu
    // and end screens.
    static void DrawBackdrop(unsigned texture, float a);
};
