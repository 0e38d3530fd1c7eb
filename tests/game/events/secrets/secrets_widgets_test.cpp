// The Secrets mode's widgets on the map: the bar of the current secret report and its tooltip, and where the home
// screen of the week's standings stands. The first case's content, whose secret report the test lengthens and fills
// through quest states that it sets.

#include "engine/platform/screen.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "framework/input/input_manager.h"
#include "game/content/content_database.h"
#include "game/content/localization/localized_text.h"
#include "game/events/secrets/secrets_progress_bar.h"
#include "game/services/game_events.h"
#include "shared/config/master_configuration.h"
#include "shared/meta/events/secrets_event.h"
#include "shared/meta/meta_game.h"
#include "tests/support/game/game_test.h"

namespace quillby::game {
namespace {

class SecretsWidgetsTest : public test::GameTest {
protected:
    SecretsWidgetsTest() {
        BootToSplash();
        bool loaded = false;
        ContentDatabase::LoadBundle("case1", false, [&](bool succeeded) { loaded = succeeded; });
        if (!StepUntil([&] { return loaded; }, 10)) throw std::runtime_error("The first case did not load");
        if (!GetMetaGame().CurrentSecretReport()) throw std::runtime_error("There is no current secret report");
        // The lookups hand out the report read-only, but the test is its author here.
        Lengthen(const_cast<SecretReport&>(Report()));
        Spawn(R"(
BarTip:
  size: [200, 80]
  UIView:
Bar:
  size: [300, 40]
  SecretsProgressBar: {mask: Fill, weekText: Week, toolTipTemplate: BarTip, toolTipTarget: Target}
  /Fill: {anchor: Stretch, Image: }
  /Week: {anchor: Bottom, size: [280, 30], LocalizedRichText: {text: SECRETS/week, arguments: [currentWeek, totalWeeks]}}
  /Target: {anchor: Top, size: [20, 20]}
  /Ended: {size: [10, 10], VisibilityTag: isSecretsEOC}
Screen:
  /Camera: {Camera: }
  /Canvas:
    Canvas:
    /Bar: {is: Bar}
    /Elsewhere: {anchor: BottomLeft, position: [40, 40], size: [20, 20]}
)");
        Step();
    }

    // The season's reports are one phase of two items; the bar is about longer ones. The current report gets a first
    // board of five and a second phase with a board of its own, their items revealed by quests of their own ids.
    static void Lengthen(SecretReport& report) {
        const int base = report.id * 1000 + 900;
        const auto item = [](int id) {
            return CollectionItem{.id = id, .questId = id, .itemType = CollectionItemType::SecretReportSecret};
        };
        Collection first = report.Collections().front();
        for (int id = base + 11; first.items.size() < 5; ++id) first.items.insert(first.items.end() - 1, item(id));
        Collection second{
            .id = base + 2, .items = {item(base + 21), item(base + 22), item(base + 23)}, .phaseIndex = 1};
        report.collections = std::vector<Collection>{first, second};
        report.phases = {
            report.phases.front(),
            {.type = PhaseType::SecretPart2, .resultType = PhaseResultType::SecretReportProfile, .collections = 1}};
    }

    static const SecretReport& Report() { return *GetMetaGame().CurrentSecretReport(); }
    static Ref<SecretsProgressBar> Bar() { return Find<SecretsProgressBar>("Canvas/Bar"); }
    static float Fill() { return Find<Image>("Canvas/Bar/Fill")->FillAmount(); }
    // Reveals that many items of the board, from its first, in the list of the Secrets' quests, and tells the widgets.
    static void Reveal(const Collection& board, size_t count) {
        for (const CollectionItem& item : std::span(board.items).first(count))
            GetMetaGame().State().CompletedQuestsFor(item.questId).push_back(item.questId);
        EventManager::Fire<GameEvents::QuestsUpdated>();
    }
};

// The bar fills in fifths of the current phase's first board, whatever the size of that board, moves on to the next
// phase once the board counts as found (all its items but one), and is empty when every phase is done.
TEST_F(SecretsWidgetsTest, TheBarFillsInFifthsOfThePhaseNowPlayed) {
    ASSERT_TRUE(GetMetaGame().CurrentSecretReport());
    const SecretReport& report = Report();
    const std::span<const Collection> boards = report.Collections();
    ASSERT_GE(report.phases.size(), 2u);
    ASSERT_GE(boards.front().items.size(), 4u);
    EXPECT_FLOAT_EQ(Fill(), 0);

    Reveal(boards.front(), 2);
    EXPECT_FLOAT_EQ(Fill(), 0.4f);
    Reveal(boards.front(), boards.front().items.size() - 1);
    const Collection& next = boards[report.phases.front().collections];
    EXPECT_FLOAT_EQ(Fill(), 0) << "the second phase's board, of which nothing is found";
    Reveal(next, 1);
    EXPECT_FLOAT_EQ(Fill(), 0.2f);

    size_t offset = 0;
    for (const ChapterPhase& phase : report.phases) {
        Reveal(boards[offset], boards[offset].items.size());
        offset += phase.collections;
    }
    EXPECT_FLOAT_EQ(Fill(), 0);
}

// The outro last shown is named by its report's id: the bar says every report is solved only once the last of them
// has closed, not the one before it.
TEST_F(SecretsWidgetsTest, TheBarTellsWhenTheLastReportsOutroHasBeenShown) {
    const Ref<SceneObject> ended = Bar()->FindChild("Ended");
    EXPECT_FALSE(ended->IsActiveSelf());
    const std::vector<SecretReport>& reports = GetMetaGame().Progression().secretReports;
    ASSERT_GE(reports.size(), 2u);
    const struct {
        int shown;
        bool isEnded;
    } cases[] = {
        {0, false},
        {reports[reports.size() - 2].id, false},
        {reports.back().id, true},
    };
    for (const auto& [shown, isEnded] : cases) {
        GetPlayer().Data().localData.lastShownSecretsOutro = shown;
        Bar()->TriggerWeekChange();
        EXPECT_EQ(ended->IsActiveSelf(), isEnded) << "after the outro of " << shown;
    }
}

// The bar names the week running. A new week is announced to it only from the second week of a round on, so it
// follows the turn from the round's last week to its first by itself, and a bar hidden at the turn is shown with the
// new week.
TEST_F(SecretsWidgetsTest, TheBarNamesTheWeekRunning) {
    const auto week = [](int number) {
        meta::SecretsEvent::Data config;
        config.id = fmt::format("secrets-week-{}", number);
        config.week = number;
        config.maxWeek = 4;
        auto event = std::make_shared<meta::SecretsEvent>(GetMetaGame(), "");
        event->SetConfig(config);
        return event;
    };
    const Ref<SceneObject> bar = Find("Canvas/Bar");
    const Ref<LocalizedRichText> text = Find<LocalizedRichText>("Canvas/Bar/Week");
    const auto named = [&] { return text->GetText(); };
    GetMetaGame().CacheSecretEvent(week(4));
    Bar()->TriggerWeekChange();
    EXPECT_EQ(named(), "Week 4 of 4");

    GetMetaGame().CacheSecretEvent(week(1));
    Step();
    EXPECT_EQ(named(), "Week 1 of 4") << "the round began again without a word to the bar";

    bar->SetActive(false);
    GetMetaGame().CacheSecretEvent(week(2));
    Step();
    bar->SetActive(true);
    EXPECT_EQ(named(), "Week 2 of 4") << "shown again after the week turned";
}

// One tooltip at a time, gone at a touch; and a bar destroyed while its tooltip is out takes the tooltip with it,
// even one shown away from the bar.
TEST_F(SecretsWidgetsTest, TheTooltipGoesAtATouchAndWithTheBar) {
    const int handlers = InputManager::Instance()->TouchHandlerCount();
    const Ref<SceneObject> first = Bar()->ShowTooltip();
    ASSERT_TRUE(first);
    EXPECT_TRUE(first->IsActiveInHierarchy());
    EXPECT_EQ(InputManager::Instance()->TouchHandlerCount(), handlers + 1);
    Click(Vec2(5, 5));
    EXPECT_FALSE(first->IsActiveInHierarchy());
    EXPECT_EQ(InputManager::Instance()->TouchHandlerCount(), handlers);

    const Ref<SceneObject> away = Bar()->ShowTooltip(Assets::Require<SceneObject>("BarTip"), Find("Canvas/Elsewhere"));
    ASSERT_TRUE(away);
    Destroy(Find("Canvas/Bar"));
    Step();
    EXPECT_FALSE(away && away->IsActiveInHierarchy()) << "the tooltip outlived its bar";
    EXPECT_EQ(InputManager::Instance()->TouchHandlerCount(), handlers) << "the bar's wait for a touch outlived it";
}

// On every shape of screen the home screen of the week's standings keeps its time left whole on the standings, over
// none of their rows, and its buttons clear of the standings and of the case file in the corner: on a short screen the
// time left lay under the standings' top, and the profile button stood on the case file. The standings in turn leave
// the map's bar of the week in sight, with the week and its time left below it: on a short screen they lay over the
// bar's right end.
TEST_F(SecretsWidgetsTest, TheStandingsHomeScreenStandsClearOfTheStandingsAndTheCaseFile) {
    for (const auto& [width, height] : {std::pair{1334, 750}, {1024, 768}, {2560, 1080}}) {
        const auto [screen, map, home] = SpawnSecretsHome(width, height);
        Step();
        const std::string where = fmt::format("at {}x{}", width, height);
        const auto rectOf = [&](const Ref<SceneObject>& root, const char* path) {
            const Ref<SceneObject> found = root->FindChild(path);
            EXPECT_TRUE(found) << where << ": " << path;
            return found ? RectTransform::Of(found)->WorldRect() : Rect();
        };
        const Rect board = rectOf(home, "Board");
        std::vector<std::pair<std::string, Rect>> caseFile;
        // What it draws: the folder and the photo on it.
        for (const Ref<Image>& part : map->FindChild("Hud/CaseButton")->GetComponentsInChildren<Image>())
            caseFile.emplace_back(part->GetSceneObject()->Name(),
                                  RectTransform::Of(part->GetSceneObject())->WorldRect());
        const Rect timeLeft = rectOf(home, "Board/Timer");
        EXPECT_TRUE(board.Contains(timeLeft.Min()) && board.Contains(timeLeft.Max())) << where << ": the time left";
        EXPECT_FALSE(timeLeft.Overlaps(rectOf(home, "Board/Leaderboard/Scroll"))) << where << ": the time left";
        for (const char* part : {"Hud/Week/Bar", "Hud/Week/Week", "Hud/TimeLeft"})
            EXPECT_FALSE(rectOf(map, part).Overlaps(board)) << where << ": the map's " << part;
        for (const char* button : {"Buttons/Profile", "Buttons/Play", "Buttons/Ranking"}) {
            const Rect rect = rectOf(home, button);
            EXPECT_FALSE(rect.Overlaps(board)) << where << ": " << button;
            for (const auto& [part, partRect] : caseFile)
                EXPECT_FALSE(rect.Overlaps(partRect)) << where << ": " << button << " and the case file's " << part;
        }
        Destroy(screen);
        Step();
    }
}

}  // namespace
}  // namespace quillby::game
