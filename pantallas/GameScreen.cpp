/*
 * Runs one round. Update reads the controls and hands them to Step, which turns the craft and
 * camera, sweeps the craft against the terrain, then moves the attacker and pellets and works out
 * the score. Step does nothing once the state is non-zero, so the last scene stays as it was while
 * Render goes on drawing it. The attacker refers to the craft's own position, which ties their
 * lifetimes and their order within a step together.
 */
#include "GameScreen.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include "KeyLatch.h"
#include "Settings.h"
#include "RoundRules.h"

namespace {
const char* const kModelFile = "Modelos/untitled.obj";

// A new round starts with the light colour at 153, 153, 153.
std::unique_ptr<MoonTerrain> newRoundTerrain(float heightScale)
{
    // These settings are shared beyond the round, so a colour left by an earlier one is
    // overwritten here. Render divides by 255, which makes 153 a diffuse level of 0.6.
    int* colour = settings().lightColour;
    colour[0] = colour[1] = colour[2] = 153;
    return std::make_unique<MoonTerrain>(heightScale);
}
} // namespace

// Members are built in the order the class declares them, not the order written here. The craft
// must stay declared before the HUD and the attacker, which are built from its fields; destruction
// then also removes the attacker before the position it refers to.
GameScreen::GameScreen(Attacker::RandomSource random)
    : RoundScreen(0, 0, 640, 480),
      terrain_(newRoundTerrain(60.0f)),
      craft_(std::make_unique<PlayerShip>(loadModel(kModelFile), std::make_unique<ParticleSystem>())),
      hud_(craft_->tilt),
      attacker_(std::make_unique<Attacker>(craft_->position, loadModel(kModelFile), std::move(random))),
      sky_(std::make_unique<SkyCross>())
{
    terrainSet_.body = craft_.get();
    fillTerrainContacts(terrainSet_, *terrain_, craft_->position);
    pelletSets_.reserve(static_cast<size_t>(attacker_->pelletLimit));
    // One set per possible pellet, since Step pairs pellets and sets by index. Ten places are
    // enough for the six planes fillPelletBoxes adds.
    for (int i = 0; i < attacker_->pelletLimit; ++i)
        pelletSets_.emplace_back(10);
}

GameScreen::~GameScreen() = default;

GameInput GameScreen::readInput()
{
    GameInput in;
    // SDL refreshes this array when events are pumped, so the keys are as recent as the last pump.
    const Uint8* keys = SDL_GetKeyState(nullptr);
    const KeyLatch& latch = keyLatch();
    in.up = latch.down(SDLK_UP, keys);
    in.down = latch.down(SDLK_DOWN, keys);
    in.left = latch.down(SDLK_LEFT, keys);
    in.right = latch.down(SDLK_RIGHT, keys);
    in.space = latch.down(SDLK_SPACE, keys);
    in.f9 = latch.down(SDLK_F9, keys);
    in.keypadPlus = latch.down(SDLK_KP_PLUS, keys);
    in.keypadMinus = latch.down(SDLK_KP_MINUS, keys);
    const Uint8 buttons = SDL_GetMouseState(&in.mouseX, &in.mouseY);
    in.leftButton = (buttons & SDL_BUTTON(SDL_BUTTON_LEFT)) != 0;
    return in;
}

void GameScreen::Update(float elapsedMs) { Step(elapsedMs, readInput()); }

void GameScreen::Step(float elapsedMs, const GameInput& in)
{
    if (state_ != 0)
        return;
    PlayerShip& craft = *craft_;
    const float S = settings().gameSpeed;
    // Two scales come from the same elapsed time. For 16 ms at game speed 1, q is 0.001152 for
    // movement and r is 1.152 for tilting.
    const float q = timeScale_ * S * elapsedMs;
    tiltStep_ = elapsedMs * (S * tiltRate_);
    const float r = tiltStep_;

    if (in.up)
        craft.tiltBy(0, -r);
    if (in.down)
        craft.tiltBy(0, r);
    // Relaxing runs at a tenth of the tilt rate, and just when both keys of the axis are up;
    // holding both applies two opposite tilts instead.
    if (!in.up && !in.down)
        craft.relax(0, r * 0.1f);
    if (in.left)
        craft.tiltBy(2, r);
    if (in.right)
        craft.tiltBy(2, -r);
    if (!in.left && !in.right)
        craft.relax(2, r * 0.1f);

    if (in.f9) {
        f9Pending_ = true;
    } else if (f9Pending_) {
        // The switch happens on release, so holding the key down for many frames toggles the view
        // once.
        f9Pending_ = false;
        mouseLook_ = !mouseLook_;
    }

    float lookSpeed = S;
    if (in.keypadPlus && lookSpeed < 10.0f)
        lookSpeed += 0.1f;
    if (in.keypadMinus && lookSpeed > 0.1f)
        lookSpeed -= 0.1f;

    craft.engineOn = in.space;

    mouseX_ = in.mouseX;
    mouseY_ = in.mouseY;
    if (mouseLook_ && in.leftButton) {
        // The first frame of a drag just records the mouse position. Without this the view would
        // jump by the distance from where the previous drag ended.
        if (dragging_) {
            const int dx = lastMouseX_ - mouseX_;
            const int dy = lastMouseY_ - mouseY_;
            if (dx != 0)
                camera_.turnYaw(static_cast<float>(dx) * lookSpeed * 0.072f);
            if (dy != 0)
                camera_.turnPitch(static_cast<float>(dy) * lookSpeed * 0.072f);
        }
        dragging_ = true;
        lastMouseX_ = mouseX_;
        lastMouseY_ = mouseY_;
    } else if (!in.leftButton) {
        dragging_ = false;
    }

    // The contacts depend on where the craft is now, so they are refilled before each sweep.
    fillTerrainContacts(terrainSet_, *terrain_, craft.position);
    state_ = craft.sweptStep(terrainSet_, q);
    float altitude = altitudeAbove(*terrain_, craft.position);

    // This follows the sweep so that the camera aims at the new position and takes up the turns
    // made above.
    camera_.follow(craft.position);
    attacker_->update(q);
    // The boxes must be built after update, which can add or erase pellets and so change which
    // pellet belongs to which index.
    attacker_->fillPelletBoxes(pelletSets_, craft.position);
    hitsThisFrame_ = 0;
    for (size_t i = 0; i < attacker_->pellets.size() && i < pelletSets_.size(); ++i)
        hitsThisFrame_ += Attacker::pelletSweptStep(attacker_->pellets[i], pelletSets_[i], q);
    score_ = nextScore(score_, q, hitsThisFrame_, state_);
    if (state_ != 0)
        altitude = 0.0f;

    hud_.score = score_;
    hud_.fuel = craft.fuel;
    hud_.altitude = altitude;
    hud_.eye = camera_.lookAroundEye();
}

void GameScreen::Render()
{
    const Settings& s = settings();
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glShadeModel(s.interpolation ? GL_SMOOTH : GL_FLAT);
    glCullFace(GL_BACK);
    glTranslatef(0.0f, 0.0f, -6.0f);

    const Vec3 eye = mouseLook_ ? camera_.lookAroundEye() : camera_.followEye();
    const Vec3& target = camera_.target;
    const Vec3& up = camera_.up;
    gluLookAt(eye.x, eye.y, eye.z, target.x, target.y, target.z, up.x, up.y, up.z);
    sky_->eye = eye;

    const GLfloat ambient[4] = {0.4f, 0.4f, 0.4f, 1.0f};
    glLightModelfv(GL_LIGHT_MODEL_AMBIENT, ambient);
    const GLfloat diffuse[4] = {s.lightColour[0] / 255.0f, s.lightColour[1] / 255.0f,
                                s.lightColour[2] / 255.0f, 1.0f};
    glLightfv(GL_LIGHT0, GL_DIFFUSE, diffuse);
    const GLfloat position[4] = {s.lightPosition.x, s.lightPosition.y, s.lightPosition.z, 0.0f};
    // OpenGL transforms a light position by the current modelview matrix, so setting it after
    // gluLookAt keeps the light fixed in the world. The zero w makes it directional.
    glLightfv(GL_LIGHT0, GL_POSITION, position);
    if (s.wireframe)
        glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);

    sky_->draw();
    // The ground before the craft: the exhaust glow is blended over what is
    // already drawn behind it.
    terrain_->compileList();
    terrain_->draw();
    if (state_ == 0) {
        craft_->draw(s.wireframe);
    } else if (state_ == 1) {
        // Step no longer runs in this state, so the engine flag would otherwise keep its last
        // value.
        craft_->engineOn = false;
        craft_->draw(s.wireframe);
    } else {
        craft_->drawCrashed(s.wireframe);
        glFlush();
    }
    hud_.draw();
    attacker_->draw();
}
