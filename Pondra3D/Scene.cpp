#include "Scene.h"

#include "EventManager.h"
#include "Game.h"

void Scene::OnKeyboard(const SDL_Event& event)
{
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
