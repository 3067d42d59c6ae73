/*
 * Shows the win or loss picture and goes back to a new menu once Escape is released. The key
 * handler only sets _back; the next Update builds and initialises the menu and hands it to
 * Game::ChangeScene, which takes ownership.
 */
#include "GameOver.h"

#include <cstdio>

#include <GL/glu.h>

#include "Game.h"
#include "GameMenu.h"
#include "TextureManager.h"

GameOver::GameOver() : GameOver(false) {}

// Only the path is chosen here; the picture is loaded in Init, when an OpenGL context exists.
GameOver::GameOver(bool win)
    : _picturePath(win ? "resources\\textures\\game_win.png" : "resources\\textures\\game_over.png"), _win(win)
{
}

void GameOver::Init()
{
    Scene::Init();
    _picture = TextureManager::GetInstance()->LoadTexture(_picturePath);
    if (_picture == 0)
        std::fprintf(stderr, "GameOver::Init => Imposible cargar la imagen %s.", _picturePath.c_str());
}

void GameOver::OnKeyboard(const SDL_Event& event)
{
    if (event.type == SDL_KEYUP && event.key.keysym.sym == SDLK_ESCAPE)
        _back = true;
}

void GameOver::Update(std::uint32_t)
{
    if (!_back)
        return;
    _back = false;
    GameMenu* menu = new GameMenu();
    menu->Init();
    Game::GetInstance()->ChangeScene(menu);
}

void GameOver::Render(std::uint32_t)
{
    const float a = Game::GetInstance()->GetAspect();
    // Clears a texture matrix left by an earlier scene, which would otherwise move or scale the
    // picture's coordinates.
    glMatrixMode(GL_TEXTURE);
    glLoadIdentity();
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(90.0, a, 1.0, 1024.0);
    glMatrixMode(GL_MODELVIEW);
    glDisable(GL_LIGHTING);
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_TEXTURE_2D);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glPolygonMode(GL_FRONT, GL_FILL);
    glLoadIdentity();
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);

    DrawBackdrop(_picture, a);
}
