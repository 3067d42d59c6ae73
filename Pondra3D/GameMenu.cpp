/*
 * Shows three rows with a cursor and turns the chosen row into the next scene. OnKeyboard only
 * records the row and the confirmation. Update moves the cursor to that row and, once confirmed,
 * hands an initialised scene to Game::ChangeScene; Render draws the backdrop, the rows and the
 * cursor from that state.
 */
#include "GameMenu.h"

#include <cstdio>

#include <GL/glu.h>

#include "Game.h"
#include "Moon.h"
#include "Settings.h"
#include "TextureManager.h"

void GameMenu::Init()
{
    Scene::Init();
    TextureManager* textures = TextureManager::GetInstance();
    _MenuTexBackgroundId = textures->LoadTexture(_backgroundPath);
    _MenuTexItemsId = textures->LoadTexture(_itemsPath);
    _CursorTextureId = textures->LoadTexture(_cursorPath);
    _cursor[0] = 0.72f;
    _cursor[1] = 0.58f;
    _cursor[2] = -1.0f;
    // A texture that did not load is only reported; the menu goes on and still answers keys.
    if (_MenuTexBackgroundId == 0 || _MenuTexItemsId == 0 || _CursorTextureId == 0) {
        std::fprintf(stderr, "Imposible cargar alguna textura en GameMenu::Init(void).\n");
        std::fprintf(stderr, "\t_MenuTexBackgroundId: %d.\n", static_cast<int>(_MenuTexBackgroundId));
        std::fprintf(stderr, "\t_CursorTextureId: %d.\n", static_cast<int>(_CursorTextureId));
        std::fprintf(stderr, "\t_MenuTexItemsId: %d.\n", static_cast<int>(_MenuTexItemsId));
    }
}

void GameMenu::OnKeyboard(const SDL_Event& event)
{
    Scene::OnKeyboard(event);
    // Acting on the release gives one step per key press, however long the key is held.
    if (event.type != SDL_KEYUP)
        return;
    switch (event.key.keysym.sym) {
    case SDLK_UP:
        // Wraps from row 0 to row 2; Down wraps from 2 to 0.
        _selected = static_cast<std::int16_t>(_selected - 1 < 0 ? 2 : _selected - 1);
        break;
    case SDLK_DOWN:
        _selected = static_cast<std::int16_t>((_selected + 1) % 3);
        break;
    case SDLK_RETURN:
        _confirm = true;
        break;
    case SDLK_ESCAPE:
        _selected = 0;
        break;
    default:
        break;
    }
}

void GameMenu::Update(std::uint32_t)
{
    // Row 1 puts the cursor at (0.256, 0.422), inside that row's band of 0.36 to 0.51 in Render.
    // The 0.19 step has to match the row spacing there.
    _cursor[0] = 0.336f - 0.08f * _selected;
    _cursor[1] = 0.612f - 0.19f * _selected;
    if (!_confirm)
        return;
    _confirm = false;
    // Row 2 leaves this null, which Game takes as the request to end the program.
    Scene* next = nullptr;
    if (_selected == 0)
        next = new Moon();
    else if (_selected == 1)
        next = new Settings();
    if (next)
        next->Init();
    Game::GetInstance()->ChangeScene(next);
}

void GameMenu::Render(std::uint32_t)
{
    const float a = Game::GetInstance()->GetAspect();
    glClearColor(1.0f, 1.0f, 1.0f, 1.0f);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(90.0, a, 1.0, 1024.0);
    glMatrixMode(GL_MODELVIEW);

    glDisable(GL_LIGHTING);
    glDisable(GL_LIGHT0);
    glDisable(GL_LIGHT1);
    // Without the depth test the drawing order decides what is on top: backdrop, rows, then
    // cursor.
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_TEXTURE_2D);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glPolygonMode(GL_FRONT, GL_FILL);
    glShadeModel(GL_FLAT);
    glLoadIdentity();
    // glClear leaves the depth buffer alone while depth writes are off, so they are switched on
    // for the next frame's clear.
    glDepthMask(GL_TRUE);
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);

    DrawBackdrop(_MenuTexBackgroundId, a);

    // Moves the rows and the cursor together; set after the backdrop, which is drawn without it.
    glTranslatef(-1.0f, -0.6f, 0.0f);

    glBindTexture(GL_TEXTURE_2D, _MenuTexItemsId);
    for (int i = 0; i < 3; ++i) {
        // Each row takes an eighth of the texture's height, counted down from t = 1: row 1 spans y
        // 0.36 to 0.51 and t 0.75 to 0.875.
        const float top = 0.7f - 0.19f * i;
        const float bottom = top - 0.15f;
        const float tTop = 1.0f - 0.125f * i;
        const float tBottom = 1.0f - 0.125f * (i + 1);
        glBegin(GL_QUADS);
        glTexCoord2f(0.0f, tBottom); glVertex3f(-0.3f, bottom, -1.0f);
        glTexCoord2f(0.82421875f, tBottom); glVertex3f(0.4f, bottom, -1.0f);
        glTexCoord2f(0.82421875f, tTop); glVertex3f(0.4f, top, -1.0f);
        glTexCoord2f(0.0f, tTop); glVertex3f(-0.3f, top, -1.0f);
        glEnd();
    }

    const float x = _cursor[0], y = _cursor[1], z = _cursor[2];
    glBindTexture(GL_TEXTURE_2D, _CursorTextureId);
    glBegin(GL_QUADS);
    glTexCoord2f(0.0f, 0.0f); glVertex3f(x, y, z);
    glTexCoord2f(1.0f, 0.0f); glVertex3f(x + 0.035f, y, z);
    glTexCoord2f(1.0f, 1.0f); glVertex3f(x + 0.035f, y + 0.035f, z);
    glTexCoord2f(0.0f, 1.0f); glVertex3f(x, y + 0.035f, z);
    glEnd();

    glDisable(GL_BLEND);
    glDisable(GL_TEXTURE_2D);
}
