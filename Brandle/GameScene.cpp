/*
 * Builds the mission's entities, then steers which controls and which GUI layer are in force while
 * it is played. Loading only creates and wires components; activation afterwards hands the
 * module's input and camera to the shared managers. The scene owns the HUD and the pause menu,
 * while the module's camera holds a plain pointer to the layer now shown, so pausing is largely a
 * matter of switching that pointer and the active input. The landing verdict is read from the
 * collision action inside the module's physics component.
 */
#include "GameScene.h"

#include "CameraComponent.h"
#include "CameraManager.h"
#include "EffectComponent.h"
#include "FireEffect.h"
#include "GameOverGui.h"
#include "Game.h"
#include "HeightMapModel.h"
#include "InputComponent.h"
#include "InputManager.h"
#include "MeshModel.h"
#include "MotionComponent.h"
#include "NaveCollisionAction.h"
#include "NaveInputAction.h"
#include "PhysicsComponent.h"
#include "PositionComponent.h"
#include "RenderComponent.h"
#include "RenderManager.h"
#include "TransformComponent.h"

GameScene::GameScene() = default;
GameScene::~GameScene() = default;

namespace {

// Scales the texture coordinates first and then shifts them, the shift sitting in elements 12 and
// 13 of a column-major matrix. With a = -5 and p = 13, u = 5/13 becomes 0 and u = 6/13 becomes 1,
// so the picture fills one thirteenth of the sphere's u range.
Matrix4 textureMatrix(float a, float b, float p, float q, float r) {
    // T(a, b, 0) × S(p, q, r)
    Matrix4 m = identityMatrix();
    m[0] = p;
    m[5] = q;
    m[10] = r;
    m[12] = a;
    m[13] = b;
    return m;
}

// Makes one textured sphere around the given position. The position is shared, not copied, so the
// layer moves with whatever else holds the same component.
void addSkyLayer(Entity* e, const std::shared_ptr<PositionComponent>& p, const char* texture,
                 const Matrix4& matrix, GLint wrap, float scale) {
    e->add(p);
    auto model = std::make_unique<MeshModel>(false, false);
    model->importModel("Data\\sky.obj");
    auto t = std::make_unique<Texture>(texture);
    if (t->loadImage(texture)) {
        t->wrap = wrap;
        t->filter = GL_LINEAR;
    }
    t->matrix = matrix;
    // The slot is replaced even when the image failed to load; only the wrap and filter settings
    // depend on success.
    model->replaceTextureSlot(1, std::move(t));
    e->create<RenderComponent>(std::move(model), 0);
    e->create<TransformComponent>()->scale(scale, scale, scale);
}

} // namespace

void GameScene::load() {
    hud = std::make_unique<NaveGui>();
    pauseMenu = std::make_unique<NaveMenuGui>(this);
    pauseMenu->setBackground("Data\\NaveMenu.png");
    pauseMenu->background->x = 176;
    pauseMenu->background->y = 93;

    setName("Sky dome sphere (Data\\Sphere.3DS)");
    // This one position object serves the three sky layers and the module, and the saucer follows
    // it. Moving the module therefore carries the sky along, and its edge can never be reached.
    auto p = std::make_shared<PositionComponent>(0.0f, 150.0f, 0.0f);
    addSkyLayer(createEntity("Skydome"), p, ".\\Data\\stars.PNG", textureMatrix(0, 0, 15, 15, 15),
                GL_REPEAT, 100);
    // Scale 99 against the stars' 100 puts this layer and the next just inside the star sphere
    // instead of on the same surface.
    addSkyLayer(createEntity("Nebulosa"), p, ".\\Data\\nebulosa.PNG",
                textureMatrix(-5, -3.5f, 13, 8, 1), GL_CLAMP, 99);
    addSkyLayer(createEntity("Tierra"), p, ".\\Data\\earth.PNG", textureMatrix(-6, -7, 30, 15, 1),
                GL_CLAMP, 99);

    setName("Lunar module model (Data\\pondra.3ds)");
    module = createEntity("Lunar Module");
    module->add(p);
    // A turn of -90 degrees about x takes the model's z axis to the world's y, so a model built
    // with z up stands upright.
    module->create<TransformComponent>()->rotate(-90, 1, 0, 0);
    {
        auto model = std::make_unique<MeshModel>(true, true);
        model->importModel("Data\\pondra.3ds");
        model->offset = Vec3(0, 0, -2.25f);
        model->loadTextureSlot(3, ".\\Data\\TEXTURE1.jpg");
        module->create<RenderComponent>(std::move(model), 0);
    }
    module->create<MotionComponent>();
    {
        auto physics = std::make_shared<PhysicsComponent>(kModuleMass,
                                                          std::make_unique<NaveCollisionAction>());
        physics->offset = Vec3(-1.1f, 0, 0);
        module->add(physics);
    }
    module->create<InputComponent>(std::make_unique<NaveInputAction>());
    {
        auto camera = std::make_shared<CameraComponent>();
        camera->offset = Vec3(0, 5, 50);
        camera->up = Vec3(0, 1, 0);
        // The camera gets a plain pointer; the scene keeps ownership, so the HUD must outlive its
        // use here.
        camera->gui = hud.get();
        module->add(camera);
    }

    setName("Lunar module effects");
    {
        auto effects = std::make_shared<EffectComponent>();
        auto fire = std::make_unique<FireEffect>();
        fire->offset = Vec3(0, 0, -1.88f);
        // The flame starts switched off and stays so until something enables it.
        fire->enabled = false;
        effects->effects[0] = std::move(fire);
        module->add(effects);
    }

    setName("Enemy ship model (Data\\fsaucer01.obj)");
    saucer = createEntity("Flying Saucer");
    saucer->create<PositionComponent>(50.0f, 200.0f, 50.0f);
    {
        auto model = std::make_unique<MeshModel>(true, true);
        model->importModel("Data\\fsaucer01.obj");
        saucer->create<RenderComponent>(std::move(model), 0);
    }
    saucer->create<TransformComponent>()->scale(5, 5, 5);
    // The target is the module's own position component, so the saucer needs no update when the
    // module moves.
    saucer->create<MotionComponent>()->follow = p;

    setName("Land height map (Data\\HeightMap1.png)");
    terrain = createEntity("Terreno");
    {
        auto model = std::make_unique<HeightMapModel>();
        model->buildTerrain("Data\\HeightMap1.png");
        // This has to follow buildTerrain, which empties the texture slots and puts a default
        // picture in slot 0.
        model->loadTextureSlot(0, ".\\Data\\moon.dds");
        terrain->create<PositionComponent>(0.0f, 0.0f, 0.0f);
        terrain->create<RenderComponent>(std::move(model), 0);
    }
    // Bullet treats a body of zero mass as static, which the terrain's triangle-mesh shape
    // requires.
    terrain->create<PhysicsComponent>(0.0f);
}

// Points the shared managers at this scene's module. Without a module both are set to null, which
// leaves no component of an earlier scene active.
void GameScene::activate() {
    InputManager::instance().active = module ? module->get<InputComponent>() : nullptr;
    CameraManager::instance().active = module ? module->get<CameraComponent>() : nullptr;
}

void GameScene::onKeyDown(SDLKey sym, SDLMod, std::uint16_t) {
    RenderManager& render = RenderManager::instance();
    switch (sym) {
    case SDLK_ESCAPE:
    case SDLK_p: togglePause(); break;
    case SDLK_c:
        if (auto* camera = module ? module->get<CameraComponent>() : nullptr) camera->toggleFixed();
        break;
    case SDLK_l: render.toggleLight(); break;
    case SDLK_s: render.toggleSmooth(); break;
    case SDLK_t: render.toggleTexturing(); break;
    case SDLK_w: render.toggleWireframe(); break;
    default: break;
    }
}

// Over black ground at -250, a module at y = 150 reads (150 + 250) × 0.3 = 120. Ground counts as 0
// when there is no height map or the module is off its edge, so the same y then reads 45.
float GameScene::altitude() const {
    if (!module) return 0;
    auto* p = module->get<PositionComponent>();
    if (!p) return 0;
    float ground = 0;
    if (terrain)
        if (auto* render = terrain->get<RenderComponent>())
            if (auto* map = dynamic_cast<HeightMapModel*>(render->model.get()))
                ground = map->heightAt(p->x, p->z);
    return (p->y - ground) * 0.3f;
}

void GameScene::update(int) {
    if (hud) hud->setAltitude(altitude());
}

bool GameScene::waiting() const {
    if (Game::instance().paused) return true;
    NaveCollisionAction* judged = verdict();
    return judged && judged->judged;
}

// Null when the module, its physics or an action of this type is absent. A non-null result does
// not mean the landing was judged; callers must still test its judged flag.
NaveCollisionAction* GameScene::verdict() const {
    auto* physics = module ? module->get<PhysicsComponent>() : nullptr;
    return physics ? dynamic_cast<NaveCollisionAction*>(physics->action.get()) : nullptr;
}

// Flips the game's flag, which stops game time, and the scene's own flag, which selects the branch
// below. Each is only inverted, so the two agree only as long as they started equal.
void GameScene::togglePause() {
    Game& game = Game::instance();
    game.paused = !game.paused;
    auto* camera = module ? module->get<CameraComponent>() : nullptr;
    // The scene's flag still holds the old state here and is flipped last, so true means the game
    // is being resumed.
    if (paused) {
        NaveCollisionAction* judged = verdict();
        if (judged && judged->judged) {
            // After the verdict the controls stay off and the result stays up.
            InputManager::instance().active = nullptr;
            if (camera) camera->gui = judged->resultPanel.get();
        } else {
            InputManager::instance().active = module ? module->get<InputComponent>() : nullptr;
            if (camera) camera->gui = hud.get();
        }
    } else {
        InputManager::instance().active = nullptr;
        if (camera) camera->gui = pauseMenu.get();
    }
    paused = !paused;
}
