// The story played through the screen as a player plays it: every press is a tap where the thing pressed is shown,
// and reaches it only if nothing lies over it; the bot plays each level. The game and the stand-in game server must
// hold the same state after every answer of the server, and any error logged fails the run.

#include <algorithm>
#include <functional>
#include <iterator>
#include <map>

#include "engine/input/input.h"
#include "engine/platform/screen.h"
#include "engine/scene/frame_time.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/events/event_system.h"
#include "game/flow_api/game_flow.h"
#include "game/level/game_scene.h"
#include "game/level/game_state_manager.h"
#include "game/level_ui/running_level.h"
#include "game/scene_manager/scene_manager.h"
#include "game/scenes/world_scene.h"
#include "game/services/game_events.h"
#include "game/story/quest_hotspot.h"
#include "game/story/quest_list_view.h"
#include "game/tutorial/ftue.h"
#include "shared/config/master_configuration.h"
#include "shared/meta/meta_game.h"
#include "shared/meta/meta_game_logger.h"
#include "shared/meta/operations/operation.h"
#include "tests/support/game/game_test.h"
#include "tools/dev/launch_timer.h"
#include "tools/dev/level_series.h"

namespace quillby::game {
namespace {

// Holds the game to the server's copy of the player each time an answer comes in. Before the game takes the answer,
// what it made of its own operations must be what the server made of them; after, it must hold the server's state with
// what it has queued since applied on top.
class SyncWatch : public Object {
public:
    SyncWatch() { EventManager::Register<GameEvents::StateUpdatedFromServer>(this, &SyncWatch::Compare); }

    // Between frames: what the game holds before an answer that the next frame may bring.
    void Keep() {
        const PlayerData& data = Player::Instance()->Data();
        m_before = data.metaGameState;
        m_nextIdBefore = data.clientOperations.index;
    }

    int Checks() const { return m_checks; }

private:
    void Compare() {
        Player& player = *Player::Instance();
        const auto record = standins::StandIns::Start().GetServers()->gameServer.Record(player.UserId());
        if (!record.state) {
            ADD_FAILURE() << "The server answered with no state of the player";
            return;
        }
        meta::MetaGameSyncedSaveData server = *record.state;
        meta::MetaGameLogger quiet;
        for (const Json& entry : player.Data().clientOperations.operations) {
            meta::MetaGameOperation::FromDictionary(entry)->Apply({*player.MasterConfiguration(), server, quiet});
        }
        ++m_checks;
        Expect(server, player.Data().metaGameState, "after");
        // An operation made in the frame of the answer is in neither.
        if (m_before && player.Data().clientOperations.index == m_nextIdBefore) Expect(server, *m_before, "before");
    }

    void Expect(const meta::MetaGameSyncedSaveData& server, const meta::MetaGameSyncedSaveData& game,
                std::string_view when) const {
        try {
            server.Validate(game);
        } catch (const meta::SyncedStateMismatch& mismatch) {
            ADD_FAILURE() << "The game and the server disagree " << when << " sync " << m_checks << ": "
                          << mismatch.what();
        }
    }

    std::optional<meta::MetaGameSyncedSaveData> m_before;
    int m_nextIdBefore = 0;
    int m_checks = 0;
};

class Playthrough : public test::GameTest {
protected:
    ~Playthrough() override { m_watch.reset(); }

    void Start(LaunchOptions options) {
        BootToWorld(options);
        m_watch = std::make_unique<SyncWatch>();
    }

    // As a player who has closed the cases before it, on the server too, back on the map.
    void StartInCase(int chapterNumber) {
        ReadOnToTheMap();
        GetMetaGame().Cheats().SetChapterProgress(chapterNumber);
        SceneManager::LoadScene<WorldScene>();
        Reach("the map of the case", [&] {
            return GetMetaGame().ChapterProgress() == chapterNumber && WorldScene::Instance() &&
                   !SceneManager::Instance()->IsChangingScene();
        });
    }

    static const ProgressionConfiguration& Progression() { return GetMetaGame().Progression(); }

    // Plays on until the condition holds; fails, naming the popups open and the last presses, if it does not in that
    // much game time.
    void PlayUntil(std::string_view what, const std::function<bool()>& condition, double seconds) {
        try {
            Reach(
                what,
                [&] {
                    m_watch->Keep();
                    return condition() || (PlayOn(), false);
                },
                seconds);
        } catch (const std::exception& error) {
            std::string trail;
            const size_t from = m_pressed.size() > 30 ? m_pressed.size() - 30 : 0;
            for (size_t i = from; i < m_pressed.size(); ++i) trail += " " + m_pressed[i];
            FAIL() << error.what() << "\nThe last presses:" << trail;
        }
    }

    // Plays until the case is closed and the map has arrived in the next one.
    void PlayCase(int chapterId, double seconds) {
        PlayUntil(
            fmt::format("the end of case {}", chapterId),
            [&] { return GetMetaGame().IsChapterCompleted(chapterId) && IsOnTheMap(); }, seconds);
    }

    static bool IsOnTheMap() {
        const Ref<WorldScene> scene = WorldScene::Instance();
        return scene && !scene->IsEntryFlow() && !SceneManager::Instance()->IsChangingScene() && PopupHost::Empty() &&
               !FTUE::IsBlocking();
    }

    // Taps what lies under the middle of the object, if that is the object or a part of it.
    bool Tap(const Ref<SceneObject>& object, std::string label) {
        if (!dev::IsPressable(object)) return false;
        m_pressed.push_back(fmt::format("{:.1f} {}", FrameTime::Now(), label));
        Click(EventSystem::ScreenPositionOf(object));
        return true;
    }

    // One thing that a player would do next, at a player's pace.
    void PlayOn() {
        if (const Ref<meta::MetaGame> game = GetPlayer().MetaGame()) {
            // Only a quest paid for takes stars away.
            const int64_t stars = game->GetConsumables(ConsumableType::Stars);
            if (stars < m_stars) ++m_starsPaid;
            m_stars = stars;
        }
        if (FrameTime::Now() < m_nextPress) return;
        m_nextPress = FrameTime::Now() + 0.25;
        if (FTUE::IsBlocking()) {
            if (FTUE::CloseTrigger() == CloseTrigger::Tap) {
                const auto answers = FTUE::Instance()->Root()->GetComponentsInChildren<Button>();
                Click(answers.empty() ? Screen::Size() / 2 : ScreenPositionOf(answers.front()));
                return;
            }
        }
        if (SceneManager::Instance()->IsChangingScene()) return;
        if (SceneManager::IsIn<GameScene>() && PopupHost::Empty()) return PlayLevel();
        if (const std::vector<Ref<Popup>> popups = PopupHost::VisiblePopups(); !popups.empty()) {
            return PressOn(popups.back());
        }
        if (SceneManager::IsIn<WorldScene>()) TapAQuest();
    }

    void PlayLevel() {
        const Ref<GameStateManager> session = RunningSession();
        const Ref<GameScene> scene = GameScene::Instance();
        if (!session || !session->IsLevelLoaded() || session->IsTobbinEnabled() || scene->IsObjectivesBannerVisible()) {
            return;
        }
        // Once the bot is done with a level, its popups say what comes next.
        if (m_botSession == session) return;
        m_botSession = session;
        session->SetTobbinSeed(++m_levels);
        session->SetTobbinEnabled(true);
    }

    // Once the popup is in, its first button that leads on; a popup that is one big button is tapped anywhere. A
    // popup is closed only once it has stood for a while with nothing else to press, as a lesson may be on its way.
    void PressOn(const Ref<Popup>& popup) {
        if (popup->IsAppearing()) return;
        if (popup != m_popup) {
            m_popup = popup;
            m_popupSince = FrameTime::Now();
        }
        const bool mayClose = FrameTime::Now() - m_popupSince > 3;
        const Popup& shown = *popup;
        const std::string name = ClassNameOf(typeid(shown));
        const Ref<SceneObject> root = popup->GetSceneObject();
        for (const std::string_view button : dev::ButtonsToGoOn(name)) {
            if (button == "Close" && !mayClose) return;
            if (Tap(root->FindDescendant(button), fmt::format("{}/{}", name, button))) return;
        }
        if (root->GetComponent<Button>()) Tap(root, name);
    }

    // The hotspot of an active quest that can be tapped. The suspects are accused in turn, the culprit last, as the
    // choice waits for all of them.
    void TapAQuest() {
        const Ref<IGameFlow> flow = IGameFlow::Current();
        if (!flow || !flow->QuestListView()) return;
        std::vector<QuestState> active = GetMetaGame().State().activeQuests;
        std::ranges::copy(GetMetaGame().State().secrets.activeQuests, std::back_inserter(active));
        const auto accusesCulprit = [&](const QuestState& state) {
            const Quest* quest = Progression().FindQuest(state.id);
            return quest && quest->type == QuestType::Choice && quest->characterId == m_culprit;
        };
        std::vector<QuestState> ordered;
        std::ranges::copy_if(active, std::back_inserter(ordered), std::not_fn(accusesCulprit));
        std::ranges::copy_if(active, std::back_inserter(ordered), accusesCulprit);
        for (const QuestState& quest : ordered) {
            const Ref<QuestHotspot> hotspot = flow->QuestListView()->GetQuestHotspot(quest.id);
            if (hotspot && Tap(hotspot->GetSceneObject(), fmt::format("quest {}", quest.id))) return;
        }
    }

    void Report() {
        EXPECT_GT(m_watch->Checks(), m_levels) << "the server answers after every level at least";
        std::cout << m_levels << " levels, " << m_pressed.size() << " taps, " << m_watch->Checks() << " syncs checked, "
                  << FrameTime::Now() << " s of game time\n";
    }

    std::unique_ptr<SyncWatch> m_watch;
    Ref<Popup> m_popup;
    double m_popupSince = 0;
    int m_starsPaid = 0;
    int64_t m_stars = 0;
    std::vector<std::string> m_pressed;
    std::string m_culprit;
    double m_nextPress = 0;
    Ref<GameStateManager> m_botSession;
    int m_levels = 0;
};

// From a new save through the prologue and every quest of the first case: taps, talks, searches, close-ups, the
// research desk, grinds, the line-up, the choice of culprit and the arrest.
TEST_F(Playthrough, TheFirstCaseFromANewSaveInTheClassicVariant) {
    Start({});
    m_culprit = "CHR_Tusk";
    ASSERT_NO_FATAL_FAILURE(PlayCase(1, 3600));
    ASSERT_NO_FATAL_FAILURE(PlayCase(2, 7200));
    Report();
}

// The same in the star system, where each level won earns a star and a quest's hotspot is paid in stars.
TEST_F(Playthrough, TheFirstCaseFromANewSaveInTheStarSystem) {
    Start({.starSystem = true});
    ASSERT_TRUE(GetMetaGame().IsStarSystem());
    m_culprit = "CHR_Tusk";
    ASSERT_NO_FATAL_FAILURE(PlayCase(1, 3600));
    ASSERT_NO_FATAL_FAILURE(PlayCase(2, 7200));
    EXPECT_GT(m_starsPaid, 0);
    Report();
}

// The second case, from the save of a player who closed the first: its own culprit, among its own suspects.
TEST_F(Playthrough, TheSecondCase) {
    Start({.cheats = true});
    StartInCase(3);
    m_culprit = "CHR_Fennick";
    ASSERT_NO_FATAL_FAILURE(PlayCase(3, 7200));
    Report();
}

// The first secret report, the prologue's, in its own mode once the Secrets weeks are on: the one it asks about hosts
// its trail on the map, whose hotspot a tap opens, and the tokens of the levels played from it uncover the trail's
// first tiles.
TEST_F(Playthrough, TheSecretReportsTrailIsPlayedFromItsHotspot) {
    Start({.cheats = true});
    GetPlayer().MasterConfiguration()->clientConfig.secretsEnabled = true;
    // The weeks of the Secrets mode open once the story is done.
    ReadOnToTheMap();
    GetMetaGame().Cheats().SetChapterProgress(99);
    SceneManager::LoadScene<WorldScene>();
    const auto trailPaid = [] {
        const std::vector<QuestState>& active = GetMetaGame().State().secrets.activeQuests;
        const auto trail = std::ranges::find(active, 1902, &QuestState::id);
        return trail != active.end() && trail->count > 0;
    };
    ASSERT_NO_FATAL_FAILURE(PlayUntil("the trail's first tiles", trailPaid, 1200));
    EXPECT_NE(std::ranges::find(m_pressed, "quest 1902",
                                [](const std::string& press) { return press.substr(press.find(' ') + 1); }),
              m_pressed.end());
    Report();
}

}  // namespace
}  // namespace quillby::game
