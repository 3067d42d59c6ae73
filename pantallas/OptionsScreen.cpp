/*
 * Lets the player edit settings on a panel of toggles and "+" and "-" rows. The constructor copies
 * the toggles, the speed and the light position into members; clicks change these copies, and
 * Close writes them back. The light colour has no copy and changes in the shared settings at once.
 * Clicks are told apart by button id, while Render picks buttons by their place in buttons_, so
 * the order in which they are added matters.
 */
#include "OptionsScreen.h"

#include <GL/gl.h>

#include "MainMenuScreen.h"
#include "Settings.h"

namespace {
constexpr int kSize = 400;
}

OptionsScreen::OptionsScreen(int x_, int y_, MainMenuScreen& parent)
    : UIScreen(x_, y_, kSize, kSize), parent_(parent)
{
    const Settings& s = settings();
    wireframe = s.wireframe;
    interpolation = s.interpolation;
    textures = s.textures;
    // The fraction is dropped: 2.7 is shown, and saved by Close, as 2.
    speed = static_cast<int>(s.gameSpeed);
    lightX = s.lightPosition.x;
    lightY = s.lightPosition.y;
    lightZ = s.lightPosition.z;

    const int wide = width / 2 - 55, minus = width / 2 - 40, plus = width / 2;
    auto toggle = [&](int y, int id, const char* label, bool on) {
        auto b = std::make_unique<UIToggleButton>(wide, y, 110, 20, id, label);
        // A setting that is already on must look so when the screen opens, so the state and the
        // colour are set by hand.
        if (on) {
            b->toggled = true;
            b->colour[0] = b->onColour[0];
            b->colour[1] = b->onColour[1];
            b->colour[2] = b->onColour[2];
        }
        buttons_.push_back(std::move(b));
    };
    toggle(height - 60, 0, "Wireframe", wireframe);
    toggle(height - 90, 1, "Interpolation", interpolation);
    toggle(height - 120, 2, "Textures", textures);
    // Row 0 is the speed, rows 1 to 3 the light colour, rows 4 to 6 the light position. Row 1 gets
    // ids 3 and 4, row 6 gets 13 and 14, matching the cases in OnButtonClick. With a height of 400
    // the rows go down from y = 250 to 70, which leaves 40 for Close.
    for (int row = 0; row < 7; ++row) {
        const int y = height - 150 - 30 * row;
        rowY_[row] = y;
        // The speed row's ids are 16 ("+") and 17 ("-"); the others 3..14.
        const int plusId = row == 0 ? 16 : 1 + 2 * row;
        const int minusId = row == 0 ? 17 : 2 + 2 * row;
        buttons_.push_back(std::make_unique<UIButton>(plus, y, 20, 20, plusId, "+"));
        buttons_.push_back(std::make_unique<UIButton>(minus, y, 20, 20, minusId, "-"));
    }
    buttons_.push_back(std::make_unique<UIButton>(wide, height - 360, 110, 20, 15, "Close"));
    for (auto& b : buttons_) {
        b->handler = this;
        b->remakeFont(10.0f);
    }
}

// The button still belongs to buttons_, so the pointer is good only while this screen exists; an
// unknown id gives null.
UIButton* OptionsScreen::buttonById(int id) const
{
    for (const auto& b : buttons_)
        if (b->id == id)
            return b.get();
    return nullptr;
}

void OptionsScreen::OnButtonClick(int id)
{
    Settings& s = settings();
    switch (id) {
    case 0: wireframe = !wireframe; break;
    case 1: interpolation = !interpolation; break;
    case 2: textures = !textures; break;
    case 16: // the speed row's "+" lowers the speed
        if (speed > 0)
            --speed;
        break;
    case 17: ++speed; break;
    case 3: ++s.lightColour[0]; break;
    case 4: --s.lightColour[0]; break;
    case 5: ++s.lightColour[1]; break;
    case 6: --s.lightColour[1]; break;
    case 7: ++s.lightColour[2]; break;
    case 8: --s.lightColour[2]; break;
    case 9: lightX += 1.0f; break;
    case 10: lightX -= 1.0f; break;
    case 11: lightY += 1.0f; break;
    case 12: lightY -= 1.0f; break;
    case 13: lightZ += 1.0f; break;
    case 14: lightZ -= 1.0f; break;
    case 15:
        s.textures = textures;
        s.interpolation = interpolation;
        s.wireframe = wireframe;
        s.lightPosition = Vec3(lightX, lightY, lightZ);
        // A speed of 0 is stored as kMinimumGameSpeed, so Close never saves zero.
        s.gameSpeed = speed > 0 ? static_cast<float>(speed) : kMinimumGameSpeed;
        parent_.CloseChild();
        break;
    default: break;
    }
}

void OptionsScreen::HandleEvent(const SDL_Event& event)
{
    if (event.type != SDL_MOUSEBUTTONDOWN && event.type != SDL_MOUSEBUTTONUP)
        return;
    const int px = event.button.x - x;
    // Flips SDL's downward y into the panel's upward one, measured from the panel's lower edge.
    const int py = uiViewport().height - event.button.y - y;
    // Every button gets the event, even after one has handled it, so the screen has to survive a
    // click on Close until this loop ends.
    for (auto& b : buttons_) {
        if (event.type == SDL_MOUSEBUTTONDOWN)
            b->OnMouseDown(px, py);
        else
            b->OnMouseUp(px, py);
    }
}

void OptionsScreen::Render()
{
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    beginPanel(0.5f, 0.5f, 0.5f);
    glColor3f(1.0f, 1.0f, 1.0f);
    glPrint(font, static_cast<float>(width / 2 - 20), static_cast<float>(height - 20), "OPTIONS");
    glColor3f(0.0f, 0.0f, 0.0f);
    remakeFont(10.0f);
    // Places 0 to 2 hold the toggles, 3 and 4 the speed pair.
    for (int i = 0; i < 5; ++i) // the three toggles and the speed buttons
        buttons_[static_cast<size_t>(i)]->Render();
    const Settings& s = settings();
    static const char* const labels[7] = {"Speed: ", "Red: ", "Green: ", "Blue: ", "X: ", "Y: ", "Z: "};
    for (int row = 0; row < 7; ++row) {
        if (row > 0) {
            // Row r's "+" is at place 3 + 2 * r and its "-" one further: row 1 uses 5 and 6, row 6
            // uses 15 and 16. These are places, not ids, which are two lower in these rows.
            buttons_[static_cast<size_t>(3 + 2 * row)]->Render();
            buttons_[static_cast<size_t>(4 + 2 * row)]->Render();
        }
        const float ty = static_cast<float>(rowY_[row] + 10);
        const float lx = static_cast<float>(width / 2 - 85), vx = static_cast<float>(width / 2 + 85);
        glColor3f(1.0f, 1.0f, 1.0f);
        glPrintText(font, lx, ty, labels[row]);
        switch (row) {
        case 0: glPrint(font, vx, ty, "%i", speed); break;
        case 1: glPrint(font, vx, ty, "%i", s.lightColour[0]); break;
        case 2: glPrint(font, vx, ty, "%i", s.lightColour[1]); break;
        case 3: glPrint(font, vx, ty, "%i", s.lightColour[2]); break;
        case 4: glPrint(font, vx, ty, "%f", static_cast<double>(lightX)); break;
        case 5: glPrint(font, vx, ty, "%f", static_cast<double>(lightY)); break;
        default: glPrint(font, vx, ty, "%f", static_cast<double>(lightZ)); break;
        }
    }
    // Close was added last, so it is at the back; a button added after it would be drawn in its
    // stead.
    buttons_.back()->Render();
    popOverlay();
}
