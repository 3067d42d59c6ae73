/*
 * Holds what the scenes share: Init subscribes the scene to keyboard, mouse and quit events, and
 * Release undoes the same three. A scene that overrides either must call the base version to keep
 * that pairing.
 */
#include "Scene.h"

#include "EventManager.h"
#include "Game.h"

#include <GL/gl.h>

void Scene::OnKeyboard(const SDL_Event& event)
{
    // A held key can repeat its press but is released once, so F11 toggles once.
    if (event.type != SDL_KEYUP)
        return;
    Game* game = Game::GetInstance();
    if (event.key.keysym.sym == SDLK_q)
        game->ChangeScene(nullptr);
    else if (event.key.keysym.sym == SDLK_F11)
        game->SetFullscreen(!game->IsFullscreen());
}

void Scene::OnQuit()
{
    Game::GetInstance()->ChangeScene(nullptr);
}

void Scene::Init()
{
    EventManager* events = Game::GetInstance()->GetEventManager();
    if (!events)
        return;
    events->SubscribeKeyboard(this);
    events->SubscribeMouse(this);
    events->SubscribeQuit(this);
}

void Scene::Release()
{
    EventManager* events = Game::GetInstance()->GetEventManager();
    if (!events)
        return;
    events->UnsubscribeKeyboard(this);
    events->UnsubscribeMouse(this);
    events->UnsubscribeQuit(this);
}

// With a 90 degree view and an identity modelview, the window at depth 1 spans -1 to 1 in height
// and -a to a in width, which this quad fills exactly.
void Scene::DrawBackdrop(unsigned texture, float a)
{
    glBindTexture(GL_TEXTURE_2D, texture);
    glBegin(GL_QUADS);
    glTexCoord2f(0.0f, 0.0f); glVertex3f(-a, -1.0f, -1.0f);
    glTexCoord2f(1.0f, 0.0f); glVertex3f(a, -1.0f, -1.0f);
    glTexCoord2f(1.0f, 1.0f); glVertex3f(a, 1.0f, -1.0f);
    glTexCoord2f(0.0f, 1.0f); glVertex3f(-a, 1.0f, -1.0f);
    glEnd();
}
