/*
 * Sets up the view for an otherwise empty screen and waits for Escape. The key handler only raises
 * _back; the next Update acts on it by building the menu and making it the current scene.
 */
#include "Settings.h"

#include <GL/glu.h>

#include "FonstManager.h"
#include "Game.h"
#include "GameMenu.h"
#include "GameState.h"

void Settings::Init()
{
    Scene::Init();
    FonstManager::GetInstance();
}

void Settings::OnKeyboard(const SDL_Event& event)
{
    if ((event.type == SDL_KEYDOWN || event.type == SDL_KEYUP) && event.key.keysym.sym == SDLK_ESCAPE)
        _back = true;
}

void Settings::OnMouse(const SDL_Event& event)
{
    // Press and release both pass, so one full click of button 4 moves _zoom from -1.0 to -1.6.
    if (event.type != SDL_MOUSEBUTTONDOWN && event.type != SDL_MOUSEBUTTONUP)
        return;
    if (event.button.button == 4)
        _zoom -= 0.3f;
    else if (event.button.button == 5)
        _zoom += 0.3f;
}

void Settings::Update(std::uint32_t)
{
    if (!_back)
        return;
    // Cleared before the change, so one request builds one menu.
    _back = false;
    GameMenu* menu = new GameMenu();
    // The menu is initialised before it becomes current.
    menu->Init();
    Game::GetInstance()->ChangeScene(menu);
}

void Settings::Render(std::uint32_t)
{
    glClearColor(0.5f, 0.3f, 0.5f, 0.5f);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(90.0, Game::GetInstance()->GetAspect(), 1.0, 1024.0);
    glMatrixMode(GL_MODELVIEW);
    glDisable(GL_LIGHTING);
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_TEXTURE_2D);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glPolygonMode(GL_FRONT, GL_FILL);
    glLoadIdentity();
    glTranslatef(0.0f, 0.0f, _zoom);
    glShadeModel(GameState::GetInstance()->IsFlat() ? GL_FLAT : GL_SMOOTH);
}
