/*
 * Runs one round: moves the ship, drops asteroids, decides between landing and crash, and draws
 * the view with a one-line display. Init must come first, as it sets up GameState, the terrain and
 * the cameras. Update moves the objects and tests collisions; Render draws the result and advances
 * the displayed time. Position, velocity, fuel, score and level pass between the objects through
 * the GameState singleton. Ending a round takes two steps: Leave records the next scene, and the
 * following Update hands it to Game.
 */
#include "Moon.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include <GL/gl.h>
#include <GL/glu.h>

#include "EventManager.h"
#include "FonstManager.h"
#include "Game.h"
#include "GameMenu.h"
#include "GameOver.h"
#include "GameState.h"

namespace {

const char* const kAsteroidModel = "resources\\models\\asteroid\\asteroide.3ds";

// Level 0 and levels from 3 up share the default map, and SpeedOf groups them the same way.
const char* HeightmapOf(int level)
{
    switch (level) {
    case 1: return "resources\\images\\terreno.png";
    case 2: return "resources\\images\\terrenoFinal1.png";
    default: return "resources\\images\\levelImage2.png";
    }
}

float SpeedOf(int level)
{
    switch (level) {
    case 1: return 1.2f;
    case 2: return 2.0f;
    default: return 0.6f;
    }
}

float Clamp(float v, float lo, float hi)
{
    return v < lo ? lo : (v > hi ? hi : v);
}

// 0 once the light component has reached 1, else one step of 0.1 brighter.
float StepColour(float v)
{
    return v >= 1.0f ? 0.0f : v + 0.1f;
}

} // namespace

// The mask keeps random numbers within 0 to 32767 even where rand gives more; RollSpawn needs them
// non-negative for its remainders.
Moon::Moon()
    : _onboard("Onboard Camera", false, 45.0f),
      _orbit("On orbit camera", true, 75.0f, 0.0f, 10.0f),
      _random([] { return std::rand() & 0x7FFF; })
{
    _cameras = {&_onboard, &_orbit};
    _current = _cameras[0];
}

Moon::~Moon() = default;

void Moon::Init()
{
    Scene::Init();
    GameState* state = GameState::GetInstance();
    // A round left while paused must not start the next one paused: the
    // cameras are only placed by running updates, so its view would stay black.
    state->SetPaused(false);
    state->SetWireframe(false);
    state->SetTextured(true);
    // The light under the ship starts black, so it adds nothing until the r, g or b key raises a
    // component.
    state->SetLightColor(0.0f, 0.0f, 0.0f, 1.0f);
    _ship.Init();
    const int level = state->GetLevel();
    state->SetSpeed(SpeedOf(level));
    _terrain.Load(HeightmapOf(level));
    _timer.elapsed = 0;
    // Running updates place the cameras and lay the ground's tiles around
    // the ship; a round paused before its first one would otherwise be
    // looked at from nowhere, over ground laid out somewhere else.
    PlaceCameras();
    const Vector3 start = state->GetPosition();
    _terrain.TileFor(start.x, start.z);
}

void Moon::Release()
{
    Scene::Release();
    // The event manager is given plain pointers to these members, so they are taken out of it
    // before being released.
    if (EventManager* events = Game::GetInstance()->GetEventManager()) {
        events->UnsubscribeKeyboard(&_ship);
        events->UnsubscribeQuit(&_ship);
        events->UnsubscribeKeyboard(&_terrain);
        events->UnsubscribeQuit(&_terrain);
    }
    _ship.Release();
    _terrain.Release();
    _asteroids.clear();
}

void Moon::OnKeyboard(const SDL_Event& event)
{
    Scene::OnKeyboard(event);
    const bool released = event.type == SDL_KEYUP;
    GameState* state = GameState::GetInstance();
    switch (event.key.keysym.sym) {
    case SDLK_ESCAPE:
        // Here and for p, f, w and t the action waits for the key's release, so a held key that
        // repeats its press event still acts once.
        if (released)
            Leave(new GameMenu(), Outcome::Menu);
        break;
    case SDLK_p:
        if (released) {
            state->SetPaused(!state->IsPaused());
            std::printf(state->IsPaused() ? "* Game status => paused.\n" : "* Game status => resumed.\n");
        }
        break;
    case SDLK_f:
        if (released) {
            state->SetFlat(!state->IsFlat());
            std::printf(state->IsFlat() ? "* Game status => flat is on.\n" : "* Game status => flat is off.\n");
        }
        break;
    case SDLK_w:
        if (released)
            state->SetWireframe(!state->IsWireframe());
        std::printf(state->IsWireframe() ? "* Game status => wireframe is on.\n"
                                         : "* Game status => wireframe is off.\n");
        break;
    case SDLK_t:
        if (released)
            state->SetTextured(!state->IsTextured());
        std::printf(state->IsTextured() ? "* Game status => textures are on.\n"
                                        : "* Game status => textures are off.\n");
        break;
    case SDLK_PAGEUP:
        // Press and release are not told apart here: each event adds 0.2, so a tap at 1.2 ends at
        // 1.6. The two paging keys keep the speed within 0.2 to 10.
        state->SetSpeed(std::fmin(state->GetSpeed() + 0.2f, 10.0f));
        std::printf("* Game status => speed setted at %%%5.2f.\n", state->GetSpeed() * 100.0f);
        break;
    case SDLK_PAGEDOWN:
        state->SetSpeed(std::fmax(state->GetSpeed() - 0.2f, 0.2f));
        std::printf("* Game status => speed setted at %%%5.2f.\n", state->GetSpeed() * 100.0f);
        break;
    case SDLK_r:
    case SDLK_g:
    case SDLK_b:
    case SDLK_a: {
        float c[4];
        state->GetLightColor(c[0], c[1], c[2], c[3]);
        // k selects the component, 0 to 3 for red, green, blue and alpha. As with the speed, the
        // press and the release each step it.
        const int k = event.key.keysym.sym == SDLK_r ? 0 : event.key.keysym.sym == SDLK_g ? 1
                    : event.key.keysym.sym == SDLK_b ? 2 : 3;
        c[k] = StepColour(c[k]);
        state->SetLightColor(c[0], c[1], c[2], c[3]);
        break;
    }
    default:
        break;
    }
}

void Moon::OnMouse(const SDL_Event& event)
{
    if (GameState::GetInstance()->IsPaused())
        return;
    if (event.type == SDL_MOUSEMOTION) {
        if (_dragging && _current->rotatable) {
            // The last point becomes the previous one, and the difference turns the camera by 0.1
            // degree a pixel: moving 50 pixels right adds 5 to yaw, moving 50 down takes 5 off
            // pitch.
            _previousMouse[0] = _mouse[0];
            _previousMouse[1] = _mouse[1];
            _mouse[0] = event.motion.x;
            _mouse[1] = event.motion.y;
            _current->yaw = Clamp(_current->yaw + (_mouse[0] - _previousMouse[0]) * 0.1f, -60.0f, 60.0f);
            _current->pitch = Clamp(_current->pitch - (_mouse[1] - _previousMouse[1]) * 0.1f, -30.0f, 30.0f);
        }
        return;
    }
    const bool pressed = event.type == SDL_MOUSEBUTTONDOWN;
    switch (event.button.button) {
    case SDL_BUTTON_RIGHT:
        // Dragging lasts while the button is held.
        if (_current->rotatable) {
            _dragging = pressed;
            // Starting from the press position keeps the first motion from being measured against
            // an old drag.
            _mouse[0] = event.button.x;
            _mouse[1] = event.button.y;
        } else if (!pressed) {
            // Releasing the button ends a drag even if the left button switched to a fixed camera
            // meanwhile.
            _dragging = false;
        }
        break;
    case SDL_BUTTON_LEFT:
        if (!pressed) {
            // The two cameras have different fields of view, so a switch asks ApplyCamera to
            // rebuild the projection.
            _cameraIndex = static_cast<std::int16_t>((_cameraIndex + 1) % 2);
            _current = _cameras[static_cast<size_t>(_cameraIndex)];
            _projectionDirty = true;
        }
        break;
    case 4:
        // Buttons 4 and 5 carry the mouse wheel. Press and release both count, so one notch moves
        // the eyes 0.4 along z at the next PlaceCameras.
        _zoom -= 0.2f;
        break;
    case 5:
        _zoom += 0.2f;
        break;
    default:
        break;
    }
}

// Takes ownership of next and deletes a scene recorded earlier. The switch waits for the next
// Update, so the caller can go on using this round's members.
void Moon::Leave(Scene* next, Outcome outcome)
{
    _leave = true;
    _next.reset(next);
    _outcome = outcome;
}

Moon::Outcome Moon::GetOutcome() const
{
    return _leave ? _outcome : Outcome::None;
}

// The limits are per axis and inclusive: a sideways speed of 1.5 with a fall of 5 still passes,
// 1.6 sideways does not. span is the height difference of the ground touched.
bool Moon::IsLanding(Vector3 v, float span)
{
    return !(std::fabs(v.x) > kLimitX || std::fabs(v.y) > kLimitY || std::fabs(v.z) > kLimitZ ||
             std::fabs(span) > kFlatness);
}

// The second speed threshold lies inside the first, so a slow landing earns both bonuses: at speed
// 0.4 with 50 fuel left, 1000 + 100 + 100 + 500 = 1700. Earlier text in breakdown is replaced.
float Moon::LandingPoints(Vector3 v, float fuel, std::string& breakdown)
{
    char line[128];
    breakdown = "Congratulations!!! You have guided the pondra to its destination successfully :D\n Points winned:\n";
    float points = 1000.0f;
    breakdown += "\t* 1000 points for landing\n";
    const float speed = v.Length();
    if (speed <= 2.0f) {
        points += 100.0f;
        breakdown += "\t* Extra 100 points for landing at low speed\n";
    }
    if (speed <= 0.5f) {
        points += 100.0f;
        breakdown += "\t* Extra 100 points for landing at really low speed\n";
    }
    const float fuelPoints = fuel * 10.0f;
    std::snprintf(line, sizeof line, "\t* Extra %4.0f points by remaining fuel\n", fuelPoints);
    breakdown += line;
    return points + fuelPoints;
}

// Draws one number, and six more only on success, in an order a scripted random source must
// follow: roll, scale, z, x, then velocity z, y, x. Ten rolls out of 60 - 12 * level are hits, so
// the chance is 10 in 60 at level 0, 10 in 48 at level 1 and 10 in 36 at level 2. On false, spawn
// is left untouched.
bool Moon::RollSpawn(int level, size_t alive, const float eye[3], const std::function<int()>& random, Spawn& spawn)
{
    const int roll = random() % (60 - 12 * level);
    if (roll >= 10 || alive >= kMaxAsteroids)
        return false;
    // Scale runs from 0.1 to 0.19, the offsets from -7 to 7 around the eye and the horizontal
    // speeds from -8 to 7; the fall starts at 0 or -1.
    spawn.scale = static_cast<float>(random() % 10) * 0.01f + 0.1f;
    const float z = eye[2] + static_cast<float>(random() % 15) - 7.0f;
    const float x = eye[0] + static_cast<float>(random() % 15) - 7.0f;
    spawn.velocity.z = static_cast<float>(random() % 16) - 8.0f;
    spawn.velocity.y = -static_cast<float>(random() % 2);
    spawn.velocity.x = static_cast<float>(random() % 16) - 8.0f;
    spawn.position = Vector3(x, 100.0f, z);
    return true;
}

void Moon::PlaceCameras()
{
    const Vector3 p = GameState::GetInstance()->GetPosition();
    _onboard.SetEye(Vector3(p.x, p.y + 7.0f, p.z + 20.99f + _zoom));
    _onboard.SetCentre(Vector3(p.x, p.y - 3.0f, p.z + 3.0f));
    _onboard.up = Vector3(0.0f, 1.0f, 0.0f);
    // This eye keeps its height of 50 while the ship sinks, and aims at the centre of the ship's
    // collision sphere.
    _orbit.SetEye(Vector3(p.x + 20.0f, 50.0f, p.z + 20.0f + _zoom));
    _orbit.SetCentre(Vector3(p.x, p.y + 2.8f, p.z - 2.5f));
    _orbit.up = Vector3(0.0f, 1.0f, 0.0f);
    _current = _cameras[static_cast<size_t>(_cameraIndex)];
}

void Moon::Update(std::uint32_t ticks)
{
    // Tested before the pause, so Escape also works in a paused round. The pointer is given up to
    // ChangeScene, and the return keeps the finished round from running on.
    if (_leave) {
        Scene* next = _next.release();
        if (next)
            next->Init();
        Game::GetInstance()->ChangeScene(next);
        return;
    }

    _ship.Update(ticks);
    _terrain.Update(ticks);
    GameState* state = GameState::GetInstance();
    if (state->IsPaused()) {
        // A paused round is not drawn again until something happens: the
        // display's clock keeps its mark current here, so the time shown
        // does not jump when the round goes on.
        _timer.Count(ticks, true);
        return;
    }

    bool crash = false;
    // The cameras follow the ship's new position first, because rocks spawn around the current
    // eye.
    PlaceCameras();

    Spawn spawn;
    if (RollSpawn(state->GetLevel(), _asteroids.size(), _current->eye, _random, spawn)) {
        auto rock = std::make_unique<Asteroid>(spawn.position, spawn.velocity,
                                               Vector3(spawn.scale, spawn.scale, spawn.scale));
        rock->LoadModel(kAsteroidModel);
        _asteroids.push_back(std::move(rock));
    }

    float radius = 0.0f;
    Vector3 centre;
    _ship.GetCollisionSphere(radius, centre);
    float highest = 0.0f, lowest = 0.0f;
    if (_terrain.TouchesGround(centre, radius, highest, lowest)) {
        const Vector3 v = state->GetVelocity();
        const float span = highest - lowest;
        if (!IsLanding(v, span)) {
            crash = true;
        } else {
            std::string breakdown;
            const float points = LandingPoints(v, state->GetFuel(), breakdown);
            std::fputs(breakdown.c_str(), stdout);
            state->SetScore(state->GetScore() + points);
            std::printf("Total score: %4.0f", state->GetScore());
            std::fflush(stdout);
            state->SetLevel(state->GetLevel() + 1);
            Leave(new GameOver(true), Outcome::Win);
        }
    }

    // A rock is tested against those before and after it in the list, so a pair that still
    // overlaps after its first Collide is handled again in the same pass.
    for (size_t a = 0; a < _asteroids.size(); ++a) {
        Asteroid& rock = *_asteroids[a];
        rock.Update(ticks);
        for (size_t b = 0; b < _asteroids.size(); ++b) {
            if (b == a)
                continue;
            float rb = 0.0f;
            Vector3 cb;
            _asteroids[b]->GetBoundingSphere(rb, cb);
            if (rock.Overlaps(rb, cb))
                Asteroid::Collide(rock, *_asteroids[b]);
        }
        float r = 0.0f;
        Vector3 c;
        rock.GetBoundingSphere(r, c);
        float hi = 0.0f, lo = 0.0f;
        if (_terrain.TouchesGround(c, r, hi, lo))
            rock.SetDestroyed(true);
        if (_ship.IsHitBy(c, r))
            crash = true;
    }

    // Erasing waits until the loops are done, since removing a rock earlier would shift the
    // indices a and b.
    for (auto it = _asteroids.begin(); it != _asteroids.end();) {
        if ((*it)->IsDestroyed())
            it = _asteroids.erase(it);
        else
            ++it;
    }

    if (crash) {
        state->SetLevel(state->GetLevel() - 1);
        Leave(new GameOver(), Outcome::Loss);
    }
}

bool Moon::IsStill() const
{
    return GameState::GetInstance()->IsPaused();
}

void Moon::ApplyCamera()
{
    if (_projectionDirty) {
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        gluPerspective(_current->fov, Game::GetInstance()->GetAspect(), 1.0, 1024.0);
        glMatrixMode(GL_MODELVIEW);
        _projectionDirty = false;
    }
    glLoadIdentity();
    gluLookAt(_current->eye[0], _current->eye[1], _current->eye[2], _current->centre[0], _current->centre[1],
              _current->centre[2], _current->up.x, _current->up.y, _current->up.z);
    if (_current->rotatable) {
        glRotatef(_current->yaw, 0.0f, 1.0f, 0.0f);
        glRotatef(_current->pitch, 1.0f, 0.0f, 0.0f);
    }
}

// Must follow ApplyCamera: OpenGL transforms a light's position by the modelview matrix in force
// when it is set. Light 0 has w = 0 and shines from a direction; light 1 has w = 1 and sits at the
// bottom of the ship's collision sphere, pointing down.
void Moon::SetLights()
{
    glDisable(GL_LIGHTING);
    const float ambient0[4] = {0.2f, 0.2f, 0.2f, 0.8f};
    const float light0[4] = {0.8f, 0.8f, 0.5f, 1.0f};
    const float position0[4] = {10.0f, 20.0f, -100.0f, 0.0f};
    glLightfv(GL_LIGHT0, GL_AMBIENT, ambient0);
    glLightfv(GL_LIGHT0, GL_SPECULAR, light0);
    glLightfv(GL_LIGHT0, GL_DIFFUSE, light0);
    glLightfv(GL_LIGHT0, GL_POSITION, position0);
    glEnable(GL_LIGHT0);

    float colour[4];
    GameState::GetInstance()->GetLightColor(colour[0], colour[1], colour[2], colour[3]);
    float r = 0.0f;
    Vector3 c;
    _ship.GetCollisionSphere(r, c);
    const float ambient1[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    const float position1[4] = {c.x, c.y - r, c.z, 1.0f};
    const float direction1[3] = {0.0f, -1.0f, 0.0f};
    glLightfv(GL_LIGHT1, GL_AMBIENT, ambient1);
    glLightfv(GL_LIGHT1, GL_SPECULAR, colour);
    glLightfv(GL_LIGHT1, GL_DIFFUSE, colour);
    glLightfv(GL_LIGHT1, GL_POSITION, position1);
    glLightfv(GL_LIGHT1, GL_SPOT_DIRECTION, direction1);
    glEnable(GL_LIGHT1);
    glEnable(GL_LIGHTING);

    const float white[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, white);
    glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, 50.0f);
}

// Draws in window pixels with the origin at the lower left. Both matrices are saved and restored,
// because ApplyCamera reloads the projection only when it is marked dirty.
void Moon::DrawDisplay(std::uint32_t ticks)
{
    GameState* state = GameState::GetInstance();
    _timer.Count(ticks, state->IsPaused());
    const float W = static_cast<float>(Game::GetInstance()->GetWidth());
    const float H = static_cast<float>(Game::GetInstance()->GetHeight());

    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glOrtho(0.0, W, 0.0, H, -1.0, 1.0);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    // Clearing the depth lets the panel and its text cover the scene already drawn.
    glClear(GL_DEPTH_BUFFER_BIT);
    glDisable(GL_LIGHTING);
    glDisable(GL_TEXTURE_2D);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);

    glColor4f(0.08f, 0.1f, 0.16f, 1.0f);
    glBegin(GL_POLYGON);
    glVertex3f(0.0f, H, -0.5f);
    glVertex3f(0.0f, H - 40.0f, -0.5f);
    glVertex3f(W, H - 40.0f, -0.5f);
    glVertex3f(W, H, -0.5f);
    glEnd();

    // The glyphs keep their own colour; their background is transparent.
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_TEXTURE_2D);
    FonstManager* font = FonstManager::GetInstance();
    char text[64];
    std::snprintf(text, sizeof text, "SCORE: %i", static_cast<int>(state->GetScore()));
    font->DrawText(text, 300.0f, H - 10.0f);
    std::snprintf(text, sizeof text, "FUEL: %i", static_cast<int>(state->GetFuel()));
    font->DrawText(text, W - 150.0f, H - 10.0f);
    const float speed = state->GetVelocity().Length();
    // Converting a float beyond the range of int is undefined, so huge or infinite speeds show as
    // 0.
    std::snprintf(text, sizeof text, "SPEED: %i", std::isfinite(speed) && speed < 1e9f ? static_cast<int>(speed) : 0);
    font->DrawText(text, 600.0f, H - 10.0f);
    std::snprintf(text, sizeof text, "TIME: %i", static_cast<int>(_timer.elapsed / 1000));
    font->DrawText(text, 20.0f, H - 10.0f);
    glDisable(GL_BLEND);

    glDisable(GL_TEXTURE_2D);
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
    glEnable(GL_LIGHTING);
}

void Moon::Render(std::uint32_t ticks)
{
    GameState* state = GameState::GetInstance();
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    glShadeModel(state->IsFlat() ? GL_FLAT : GL_SMOOTH);
    glPolygonMode(GL_FRONT_AND_BACK, state->IsWireframe() ? GL_LINE : GL_FILL);
    glEnable(GL_DEPTH_TEST);
    ApplyCamera();
    SetLights();
    _terrain.Render();
    _ship.Render();
    DrawDisplay(ticks);
    // DrawDisplay leaves filled polygons set, so the wireframe choice is applied again for the
    // rocks.
    glPolygonMode(GL_FRONT_AND_BACK, state->IsWireframe() ? GL_LINE : GL_FILL);
    for (auto& rock : _asteroids)
        rock->Render();
}
