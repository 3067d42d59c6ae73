// The hand-over between the loader thread and the main thread, and the
// component-kind ids under concurrent first use. Run under ThreadSanitizer
// too (label tsan).
#include "Entity.h"
#include "FScene.h"
#include "Game.h"
#include "GameScene.h"
#include "KindId.h"
#include "LoaderScene.h"
#include "MotionComponent.h"
#include "SceneController.h"

#include <atomic>
#include <chrono>
#include <gtest/gtest.h>
#include <set>
#include <thread>
#include <vector>

namespace {

// A stand-in for the mission: names its steps slowly and builds a few
// entities on the loader thread.
class FakeMission : public FScene {
public:
    // The counter belongs to the test and is held by plain pointer, so it has to outlive every
    // call to activate().
    explicit FakeMission(std::atomic<int>* activations_) : activations(activations_) {}
    // Each step lasts 60 ms while the test's frame loop polls about every 5 ms, so a name normally
    // stays up for several frames before the next one replaces it.
    void load() override {
        const char* steps[] = {"step one", "step two", "step three"};
        for (const char* s : steps) {
            setName(s);
            createEntity(s)->create<MotionComponent>();
            std::this_thread::sleep_for(std::chrono::milliseconds(60));
        }
    }
    void activate() override { ++*activations; }
    std::atomic<int>* activations;
};

// Counts its own destruction through a counter kept outside the object, so the test can still read
// the result once the loader is gone.
class CountingLoader : public LoaderScene {
public:
    explicit CountingLoader(std::atomic<int>* destroyed_) : destroyed(destroyed_) {}
    ~CountingLoader() override { ++*destroyed; }
    std::atomic<int>* destroyed;
};

TEST(LoaderThread, HandsTheBuiltSceneOverAndTheLoadingScreenIsDestroyedAtTheSwitch) {
    SceneController controller;
    std::atomic<int> destroyed{0}, activations{0};
    auto loader = std::make_unique<CountingLoader>(&destroyed);
    testing::internal::CaptureStdout();
    loader->load();
    testing::internal::GetCapturedStdout();
    // Ownership moves to the controller below. This pointer stays usable only until the switch to
    // the mission destroys the loader.
    CountingLoader* raw = loader.get();
    int loaderId = loader->id;
    controller.registerScene(std::move(loader));
    controller.requestScene(loaderId);
    auto mission = std::make_unique<FakeMission>(&activations);
    FScene* target = mission.get();
    EXPECT_EQ(target->id, loaderId + 1);
    raw->setTarget(std::move(mission));

    // The thread gets the loader's address by value and the controller by reference, so both must
    // stay alive while it uses them.
    std::thread thread([raw, &controller] { LoaderScene::run(raw, controller); });
    // The main thread keeps running frames: switch, then update the screen.
    std::vector<std::string> seen;
    bool switched = false;
    // The bound turns a hand-over that never comes into a failed assertion instead of a hang: 1000
    // frames of 5 ms are at least 5 s, against 180 ms of sleeping in load().
    for (int frame = 0; frame < 1000 && !switched; ++frame) {
        // The first successful switch only brings up the loading screen, hence the extra check for
        // the target. Once the target is current the loader is destroyed, so the loop must leave
        // before touching raw again.
        if (controller.switchScene() && controller.current() == target) {
            switched = true;
            break;
        }
        if (controller.current() == raw) {
            raw->update(16);
            std::string text = raw->gui->progress->text;
            // Stores a text only when it differs from the last one, so a step shown for ten frames
            // is recorded once.
            if (!text.empty() && (seen.empty() || seen.back() != text)) seen.push_back(text);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    thread.join();
    ASSERT_TRUE(switched);
    EXPECT_EQ(activations.load(), 1);
    EXPECT_EQ(destroyed.load(), 1);
    EXPECT_FALSE(controller.isRegistered(loaderId));
    EXPECT_TRUE(controller.isRegistered(target->id));
    ASSERT_FALSE(seen.empty());
    // The texts came in their order, each shown until the next.
    const std::vector<std::string> order = {"step one", "step two", "step three"};
    // The position only moves forward, so a skipped step passes but a reversed one fails: "step
    // one", "step three" stops at 0 and 2, while "step two", "step one" runs on to 3.
    size_t at = 0;
    for (const auto& s : seen) {
        while (at < order.size() && order[at] != s) ++at;
        EXPECT_LT(at, order.size()) << s;
    }
    // Two of three are enough, since a delayed frame may miss a step.
    EXPECT_GE(seen.size(), 2u);
    controller.clear();
}

// Each N makes a separate type, and so a separate kindId instantiation.
template <int N>
struct Kind {};

template <int... Ns>
std::vector<int> allIds(std::integer_sequence<int, Ns...>) {
    // A braced list is evaluated left to right, so every thread asks for the kinds in the same
    // order.
    return {kindId<Kind<Ns>>()...};
}

TEST(KindIds, UniqueUnderConcurrentFirstUse) {
    constexpr int kThreads = 8;
    // Sized up front so that each thread writes its own element without a lock or a reallocation.
    std::vector<std::vector<int>> results(kThreads);
    std::atomic<bool> go{false};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            while (!go) std::this_thread::yield();
            results[t] = allIds(std::make_integer_sequence<int, 64>());
        });
    // Releases the spinning threads together; without the gate, an early thread could claim all 64
    // ids before the others had started.
    go = true;
    for (auto& th : threads) th.join();
    std::set<int> distinct(results[0].begin(), results[0].end());
    EXPECT_EQ(distinct.size(), 64u);
    EXPECT_GE(*distinct.begin(), 1);
    // The set proved the first thread's ids distinct; equality carries that over to the other
    // threads.
    for (int t = 1; t < kThreads; ++t) EXPECT_EQ(results[t], results[0]);
}

TEST(StartMission, ASecondStartWhileOneIsPendingIsIgnoredAndTheThreadIsJoined) {
    Game& game = Game::instance();
    SceneController& controller = SceneController::instance();
    // Ids are compared relative to this one, because earlier scenes in the same process have
    // already used some.
    int firstId = FScene::peekNextId();
    testing::internal::CaptureStdout();
    game.startMission();
    game.startMission(); // the second click of the same frame
    game.joinLoader();
    std::string out = testing::internal::GetCapturedStdout();
    // One start takes two ids, the loading scene's and then the mission's; a second start that
    // went through would have taken more.
    EXPECT_EQ(FScene::peekNextId(), firstId + 2);
    EXPECT_FALSE(game.loaderBusy());
    // The loading scene handed over: the mission is registered and requested.
    EXPECT_FALSE(controller.isRegistered(firstId));
    ASSERT_TRUE(controller.isRegistered(firstId + 1));
    EXPECT_TRUE(controller.switchScene());
    auto* mission = dynamic_cast<GameScene*>(controller.current());
    ASSERT_NE(mission, nullptr);
    EXPECT_NE(mission->module, nullptr);
    EXPECT_NE(mission->terrain, nullptr);
    EXPECT_EQ(mission->getName(), "Land height map (Data\\HeightMap1.png)");
    EXPECT_NE(out.find("Loaded texture '.\\Data\\moon.dds'"), std::string::npos);
    controller.clear();
}

TEST(StartMission, TheNextMissionReplacesTheFinishedOne) {
    Game& game = Game::instance();
    SceneController& controller = SceneController::instance();
    testing::internal::CaptureStdout();
    game.startMission();
    game.joinLoader();
    controller.switchScene();
    // Copied as a number, since the scene itself is gone after the next switch.
    const int first = controller.current()->id;
    game.startMission(); // from the result panel's menu, say
    game.joinLoader();
    controller.switchScene();
    testing::internal::GetCapturedStdout();
    EXPECT_NE(controller.current()->id, first);
    // Only the running mission is kept: the finished one is gone.
    EXPECT_FALSE(controller.isRegistered(first));
    EXPECT_TRUE(controller.isRegistered(controller.current()->id));
    // The controller is shared by the whole process, so the scenes are dropped before another test
    // uses it.
    controller.clear();
}

} // namespace
