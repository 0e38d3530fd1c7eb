/*
 * Plays one saga level, chosen by number and seed, and prints its result as JSON. CoRun waits for
 * the login, loads the content of the level's case, enters the level and lets CoPlay watch it
 * until IsOver says so, again and again if playsOn is set, and then quits the application.
 * m_session ties the steps together: CoPlay sets it, Report reads the result from it, and CoRun
 * waits for it to become null before another round.
 */
#include "tools/dev/level_run.h"

#include "game/backend/login/player_login_system.h"
#include "game/backend/player.h"
#include "game/content/content_database.h"
#include "game/flow/cheat_level_flow.h"
#include "game/flow_api/game_flow.h"
#include "game/level/game_scene.h"
#include "game/level/game_state_manager.h"
#include "game/level_ui/level_number_badge.h"
#include "game/scene_manager/scene_manager.h"
#include "game/services/game_events.h"
#include "game/tutorial/ftue.h"
#include "shared/config/levels/level_id.h"
#include "shared/meta/meta_game.h"
#include "shared/rules/game_result.h"
#include "shared/rules/gamelogic.h"

namespace quillby::dev {

using namespace game;

namespace {

// Lets the static ReportUnfinished find the run that was started last.
Ref<LevelRun> sm_run;

// A saga level played from the command line shows its number as it does from the map.
class CommandLineLevelFlow final : public CheatLevelFlow {
public:
    using CheatLevelFlow::CheatLevelFlow;

    void InitIngameLevelNumberBadge(Ref<LevelNumberBadge> badge) override {
        badge->SetText(std::to_string(LevelId::GetLevelNumber(LevelId())));
    }
};

}  // namespace

void LevelRun::Start(const Options& options) {
    const Ref<LevelRun> run = SceneObject::Create("LevelRun")->AddComponent<LevelRun>();
    KeepAcrossScenes(run);
    run->m_options = options;
    sm_run = run;
    RunRoutine(run, run->CoRun());
}

// For a run cut short in the middle of a level. It prints nothing before a level has loaded, after
// the level is gone, or when CoPlay has already printed the result.
void LevelRun::ReportUnfinished() {
    if (sm_run && sm_run->m_session && !sm_run->m_hasReported) sm_run->Report();
}

void LevelRun::Report() {
    // Keeps ReportUnfinished from printing the same level twice; CoPlay clears it for the next
    // one.
    m_hasReported = true;
    fmt::print("{}\n", ToJson(rules::GameResult::From(*m_session->Gamelogic())));
    std::fflush(stdout);
}

// Level numbers count from 1 but ids from 0, so number 12 asks for index 11. The flow takes the
// first location of the progression, or null if there are none.
void LevelRun::EnterLevel(const Options& options) {
    const Ref<Player> player = Player::Instance();
    // The simulator's bot always makes the moves that a level prescribes.
    if (options.useBot) player->Data().localData.forcedMovesShown.clear();

    const auto& locations = player->MetaGame()->Progression().locations;
    const auto flow =
        std::make_shared<CommandLineLevelFlow>(LevelId::Make(LevelPackOrderId::Saga, options.number - 1),
                                               locations.empty() ? nullptr : &locations.begin()->second, false);
    // Set before StartNextLevel, so that the flow has the seed when it starts the level.
    flow->SetSeed(options.seed);
    flow->StartNextLevel({});
}

Steps LevelRun::CoRun() {
    co_yield Co::WaitUntil(PlayerLoginSystem::HasFinished);
    co_yield CoLoadCaseOf(m_options.number);
    // Registered once, outside the loop, and so valid for each round. A win leaves the flag false,
    // because IsOver recognises it through HasLevelCompleted.
    EventManager::Register<GameEvents::Ingame::LevelEnded>(this, [this](bool isWon) { m_hasPlayerLeft = !isWon; });
    for (bool isFirst = true; isFirst || m_options.playsOn; isFirst = false) {
        // A retry goes straight into the level again.
        if (!isFirst) {
            // The old level has to be gone first, or CoPlay would take up the finished session
            // again. After that either the map or a new GameScene will do.
            co_yield Co::WaitUntil([this] {
                return !m_session && (WorldMap::IsUp() || GameScene::Instance()) &&
                       !SceneManager::Instance()->IsChangingScene();
            });
        }
        // An existing GameScene here means that a retry is already loading the level, and entering
        // it again would start it twice.
        if (isFirst || !GameScene::Instance()) {
            try {
                EnterLevel(m_options);
            } catch (const std::exception& error) {
                // A level that cannot be entered ends the loop rather than being tried again, and
                // the application still quits.
                Log::Error("--level {}: {}", m_options.number, error.what());
                break;
            }
        }
        co_yield CoPlay();
    }
    Application::Quit();
}

// The map loads the content of the player's case before any of its levels: without it, a lesson's speaker would have
// neither face nor name.
Steps LevelRun::CoLoadCaseOf(int levelNumber) {
    const ProgressionConfiguration& progression = Player::Instance()->MetaGame()->Progression();
    const std::optional<ChapterLevel> place = progression.GetChapterLevel(levelNumber - 1);
    if (!place) co_return;
    // Three states in one value: no answer yet, no, and yes. It is shared with the callback, so an
    // answer that arrives after this routine has ended still has somewhere valid to go.
    const auto present = std::make_shared<std::optional<bool>>();
    ContentDatabase::EnsureChapterExists(
        place->chapterNumber, [present](bool isPresent) { *present = isPresent; }, false);
    co_yield Co::WaitUntil([present] { return present->has_value(); });
    const auto loaded = std::make_shared<std::optional<bool>>();
    if (**present) {
        ContentDatabase::LoadChapterAssets(progression.GetChapterId(place->chapterNumber),
                                           [loaded](bool isLoaded) { *loaded = isLoaded; });
        co_yield Co::WaitUntil([loaded] { return loaded->has_value(); });
    }
    // Also reached when the chapter is not present: loaded then stays empty and counts as false.
    // The error is only logged, and CoRun goes on to play the level.
    if (!loaded->value_or(false)) Log::Error("--level {}: the content of its case could not be loaded", levelNumber);
}

Steps LevelRun::CoPlay() {
    co_yield Co::WaitUntil(
        [] { return GameScene::Instance() && GameScene::Instance()->GameStateManager()->IsLevelLoaded(); });
    m_session = GameScene::Instance()->GameStateManager();
    // Both flags still hold the values of the previous round. A loss there would make IsOver true
    // at once and end this round before it began.
    m_hasPlayerLeft = false;
    m_hasReported = false;
    m_session->SetTobbinSeed(m_options.seed);
    m_session->SetTobbinEnabled(m_options.useBot);

    // Nobody reads what the bot's level shows on its way, such as a save that failed on a full or read-only disk.
    while (m_session && !IsOver(*m_session)) {
        if (m_options.useBot && FTUE::IsBlocking()) FTUE::Instance()->Skip();
        if (m_options.useBot && !PopupHost::Empty()) PopupHost::CloseAll();
        co_yield {};
    }
    // If the level's manager vanished first, there is nothing left to read a result from.
    if (m_session) Report();
}

// Leaving counts at once, even in the middle of a turn; the other endings wait for the turn to
// finish so that the result is settled. A failed level ends only the bot's round: a person's goes
// on until LevelEnded reports the loss.
bool LevelRun::IsOver(const GameStateManager& session) const {
    if (m_hasPlayerLeft) return true;
    return session.HasTurnEnded() &&
           (session.HasLevelCompleted() || (m_options.useBot && session.Gamelogic()->IsLevelFailed()));
}

}  // namespace quillby::dev
