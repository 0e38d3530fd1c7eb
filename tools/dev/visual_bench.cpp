/*
 * Opens a test bench for visuals and shows its panel, in one routine that runs on an object kept
 * across scene changes. The routine waits for the login, brings up either the first level or the
 * bench scene, and puts a tester component there. Both paths end by handing that tester to the
 * panel.
 */
#include "tools/dev/visual_bench.h"

#include "engine/scene/scenes.h"
#include "game/backend/login/player_login_system.h"
#include "game/board_view/visuals/boosters/planes/plane_visuals_controller.h"
#include "game/level/game_scene.h"
#include "game/level/game_state_manager.h"
#include "game/tutorial/ftue.h"
#include "tools/dev/level_run.h"
#include "tools/panels/benches/visual_bench_panel.h"
#include "tools/panels/benches/visual_test_benches.h"

namespace quillby::dev {

using namespace game;

namespace {

constexpr std::string_view SCENE = "visual_bench";
constexpr std::string_view SKELETON_TEMPLATE = "BenchFigure";
constexpr std::string_view FLYER_TEMPLATE = "PlaneFlight";
constexpr int SKELETON_ROWS = 4, SKELETON_COLUMNS = 6;
constexpr float SKELETON_OFFSET = 1.2f;

// Its fields are set before it wakes, which it does as its object is activated.
template <class T>
Ref<T> AddAsleep(Ref<SceneObject> host) {
    // The host goes to sleep before the component is added, and stays so: the caller must activate
    // it once the fields are set.
    host->SetActive(false);
    return host->AddComponent<T>();
}

}  // namespace

COMPONENT(VisualBench);

void VisualBench::Start(std::string kind) {
    const Ref<VisualBench> bench = SceneObject::Create("VisualBench")->AddComponent<VisualBench>();
    // The routine runs on this object and loads another scene midway, so the object has to outlive
    // the scene it was made in.
    KeepAcrossScenes(bench);
    // Set before the routine starts, since CoOpen picks its branch by it.
    bench->m_kind = std::move(kind);
    RunRoutine(bench, bench->CoOpen());
}

Steps VisualBench::CoOpen() {
    co_yield Co::WaitUntil(game::PlayerLoginSystem::HasFinished);
    Ref<Behaviour> tester;
    if (m_kind == "planes") {
        LevelRun::EnterLevel({.number = 1});
        // The skip sits inside the condition so that a lesson that begins during the wait is
        // dismissed too. The scene is tested first because there may be none yet.
        co_yield Co::WaitUntil([] {
            // The first level's lesson would hold the board until it is played through; the bench has no use for it.
            if (game::FTUE::IsBlocking()) game::FTUE::Instance()->Skip();
            const Ref<game::GameScene> scene = game::GameScene::Instance();
            return scene && scene->GameStateManager()->IsLevelLoaded() && scene->GameStateManager()->HasTurnEnded();
        });
        tester = game::GameScene::Instance()->PlaneVisuals()->AddComponent<panels::PlaneVisualsTester>();
    } else {
        Scenes::Load(SCENE);
        co_yield Co::WaitUntil([] { return Scenes::ActiveName() == SCENE; });
        if (m_kind == "skeleton") {
            const Ref<SceneObject> host = SceneObject::Create("SkeletonTester");
            const Ref<panels::SkeletonTester> skeleton = AddAsleep<panels::SkeletonTester>(host);
            skeleton->m_animationToTest = Assets::Require<SceneObject>(SKELETON_TEMPLATE);
            skeleton->m_rows = SKELETON_ROWS;
            skeleton->m_columns = SKELETON_COLUMNS;
            skeleton->m_offset = SKELETON_OFFSET;
            host->SetActive(true);
            tester = skeleton;
        } else {
            // Whatever is neither "planes" nor "skeleton" lands here, so a new kind needs a branch
            // of its own above.
            const Ref<SceneObject> plane = InstantiateInactive(Assets::Require<SceneObject>(FLYER_TEMPLATE));
            tester = AddAsleep<panels::FlyingBoosterVisualsTester>(plane);
            plane->SetActive(true);
        }
    }
    panels::VisualBenchPanel::Show(tester);
}

}  // namespace quillby::dev
