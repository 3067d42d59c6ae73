// The main menu: play, settings or quit, chosen with Up, Down and Return.
#pragma once

#include <cstdint>
#include <string>

#include <GL/gl.h>

#include "Scene.h"

// Keys change only _selected and _confirm; Update acts on them, so a scene is never built inside a
// key handler.
class GameMenu : public Scene {
public:
    GameMenu() = default;

    void OnKeyboard(const SDL_Event& event) override;
    void Init() override;
    void Render(std::uint32_t ticks) override;
    void Update(std::uint32_t ticks) override;

    std::int16_t GetSelected() const { return _selected; }
    const float* GetCursor() const { return _cursor; }
    bool IsConfirmed() const { return _confirm; }

private:
    std::string _backgroundPath = "resources\\textures\\menu.png";
    std::string _itemsPath = "resources\\textures\\menu_items.png";
    std::string _cursorPath = "resources\\textures\\menu_cursor.png";
    // The three texture ids are 0 until Init has loaded them.
    GLuint _MenuTexBackgroundId = 0;
    GLuint _MenuTexItemsId = 0;
    GLuint _CursorTextureId = 0;
    float _cursor[3] = {0.72f, 0.58f, -1.0f};
    // Kept within 0 to 2, counted from the top row: 0 starts Moon, 1 opens Settings, 2 quits.
    std::int16_t _selected = 0;
    bool _confirm = false;
};
