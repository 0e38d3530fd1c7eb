// The Secrets week's screens: its results and introduction, the portraits a report hands over, and the trail's token
// counter. The player's week comes from the stand-in server.

#include <map>

#include "engine/platform/screen.h"
#include "engine/render/sprite.h"
#include "engine/ui/events/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "framework/input/input_manager.h"
#include "framework/runtime/routine_runner.h"
#include "game/backend/player.h"
#include "game/backend/server/client_operation_manager.h"
#include "game/backend/social/placeholder_fb_players.h"
#include "game/content/content_database.h"
#include "game/content/localization/localized_text.h"
#include "game/content/story/location_data.h"
#include "game/events/leaderboard_view.h"
#include "game/events/profile_popup.h"
#include "game/events/secrets/leaderboard_popup.h"
#include "game/events/secrets/secret_tile_view.h"
#include "game/events/secrets/secret_token_counter_view.h"
#include "game/events/secrets/secrets_event_results_popup.h"
#include "game/events/secrets/secrets_event_start_popup.h"
#include "game/events/secrets/secrets_event_view.h"
#include "game/events/secrets/secrets_leaderboard_button.h"
#include "game/events/secrets/secrets_progress_bar.h"
#include "game/events/zudez_izad/zudez_izad_popup.h"
#include "game/events/zudez_izad/zudez_izad_reward_icon.h"
#include "game/flow/level_flows.h"
#include "game/flow/secrets/secrets_level_flows.h"
#include "game/flow/secrets/secrets_trail_level_start_quest_visuals.h"
#include "game/level_ui/popups/level_start_popup.h"
#include "game/level_ui/popups/level_start_quest_visuals.h"
#include "game/level_ui/pre_game_booster_view.h"
#include "game/level_ui/screen_top_level_number_badge.h"
#include "game/map/hud/main_hud_top_bar.h"
#include "game/services/game_events.h"
#include "game/story/case/secrets_elite_avatars_reward_popup.h"
#include "game/widgets/consumable_amount_label.h"
#include "game/widgets/reward_flight.h"
#include "game/widgets/reward_item_view.h"
#include "shared/config/master_configuration.h"
#include "shared/meta/events/secrets_event.h"
#include "shared/meta/meta_game.h"
#include "shared/meta/meta_game_cheats.h"
#include "tests/support/game/game_test.h"

namespace quillby::game {
namespace {

class SecretsScreensTest : public test::GameTest {
protected:
    SecretsScreensTest() {
        BootToSplash();
        GetPlayer().MasterConfiguration()->clientConfig.secretsEnabled = true;
        Sync();
    }

    void Sync() {
        const Routine sent = ClientOperationManager::Instance()->Flush();
        Reach("a sync", [sent] { return sent.IsFinished(); });
    }

    static std::shared_ptr<meta::SecretsEvent> Week() { return GetMetaGame().GetSecretsEvent(); }

    static bool Shown(const Ref<Popup>& popup, std::string_view path) {
        const Ref<SceneObject> child = popup->FindChild(path);
        return child && child->IsActiveInHierarchy();
    }

    // A screen of its own for each size, since one of a name may stand only once.
    Ref<SceneObject> SpawnScreen(int number) {
        return Spawn(fmt::format(R"(
Screen{0}:
  /Camera: {{Camera: }}
  /Canvas: {{Canvas: }}
)",
                                 number));
    }

    static Rect RectOf(const Ref<SceneObject>& root, std::string_view path) {
        const Ref<SceneObject> found = root->FindChild(path);
        EXPECT_TRUE(found) << path;
        return found ? RectTransform::Of(found)->WorldRect() : Rect();
    }
};

// Each caller's content picks one body; the rank and score show only for a result, the spinner only while one is
// awaited, and a key that the week earned comes first among the rewards.
TEST_F(SecretsScreensTest, TheResultsShowTheBodyThatTheirContentAsksFor) {
    const ItemBundle coins{.consumables = {{ConsumableType::Coins, 100}}};
    const struct {
        const char* what;
        ContentTable content;
        const char* body;
        bool rewards, spinner, rank, message;
    } cases[] = {
        {"leaderboard results",
         {{"source", RewardPopup::Source::GameEvent},
          {"rewards", coins},
          {"score", int64_t{1520}},
          {"rank", int64_t{3}}},
         "Panel/Results",
         true,
         false,
         true,
         false},
        {"no result",
         {{"rewards", coins}, {"score", int64_t{-1}}, {"rank", int64_t{-1}}},
         "Panel/Results",
         true,
         false,
         false,
         true},
        {"a result still awaited",
         {{"rewards", coins}, {"rank", int64_t{3}}},
         "Panel/Results",
         true,
         true,
         false,
         false},
        {"a result without rewards",
         {{"rewards", nullptr}, {"score", int64_t{10}}, {"rank", int64_t{2}}},
         "Panel/Results",
         true,
         false,
         true,
         false},
        {"the week ended before the key",
         {{"needKey", true}, {"newCase", true}},
         "Panel/NeedsKey",
         false,
         false,
         false,
         false},
        {"every clue found", {{"allKeys", true}}, "Panel/AllClues", false, false, false, false},
        // A week's end without a place tells only of the week.
        {"the key still missing, without a place",
         {{"needKey", true}, {"rewards", nullptr}, {"score", int64_t{-1}}, {"rank", int64_t{-1}}},
         "Panel/NeedsKey",
         false,
         false,
         false,
         false},
        {"no leaderboard, without a place",
         {{"hasLeaderboard", false}, {"rewards", coins}, {"score", int64_t{-1}}, {"rank", int64_t{-1}}},
         "Panel/Offline",
         true,
         false,
         false,
         false},
        {"no leaderboard", {{"hasLeaderboard", false}, {"gotKey", true}}, "Panel/Offline", true, false, false, false},
    };
    const char* bodies[] = {"Panel/Results", "Panel/NeedsKey", "Panel/AllClues", "Panel/Offline"};
    // Only the week's end is titled as such: the clues found and a key without a leaderboard come mid-week.
    const std::map<std::string, std::string> titles = {{"Panel/Results", "SECRETS/resultsTitle"},
                                                       {"Panel/NeedsKey", "SECRETS/resultsTitle"},
                                                       {"Panel/AllClues", "SECRETS/allCluesTitle"},
                                                       {"Panel/Offline", "SECRETS/offlineTitle"}};
    for (const auto& row : cases) {
        const Ref<SecretsEventResultsPopup> popup = PopupHost::Show<SecretsEventResultsPopup>(row.content);
        ASSERT_TRUE(popup) << row.what;
        for (const char* body : bodies)
            EXPECT_EQ(Shown(popup, body), body == std::string(row.body)) << row.what << body;
        std::vector<std::string> shownTitles;
        for (const Ref<LocalizedText>& label :
             popup->FindChild("Panel/Ribbon")->GetComponentsInChildren<LocalizedText>(Inactive::Include))
            if (label->GetSceneObject()->IsActiveInHierarchy()) shownTitles.push_back(label->LocalizationKey());
        EXPECT_EQ(shownTitles, std::vector<std::string>{titles.at(row.body)}) << row.what;
        EXPECT_EQ(Shown(popup, "Panel/Rewards"), row.rewards) << row.what;
        EXPECT_EQ(Shown(popup, "Panel/Spinner"), row.spinner) << row.what;
        EXPECT_EQ(Shown(popup, "Panel/Results/Rank"), row.rank) << row.what;
        EXPECT_EQ(Shown(popup, "Panel/Message"), row.message) << row.what;
        EXPECT_EQ(Shown(popup, "Panel/NewCase"), row.content.Get<bool>("newCase")) << row.what;
        PopupHost::CloseAll();
        Step();
    }
}

TEST_F(SecretsScreensTest, AResultTakesThePlaceOfTheOneBefore) {
    const auto popup = PopupHost::Show<SecretsEventResultsPopup>(
        {{"rewards", nullptr}, {"score", int64_t{-1}}, {"rank", int64_t{-1}}});
    ASSERT_TRUE(Shown(popup, "Panel/Message"));
    popup->SetContent({{"rewards", nullptr}, {"score", int64_t{10}}, {"rank", int64_t{2}}});
    EXPECT_FALSE(Shown(popup, "Panel/Message"));
    EXPECT_TRUE(Shown(popup, "Panel/Results/Rank"));
    popup->SetContent({{"rewards", nullptr}, {"score", int64_t{-1}}, {"rank", int64_t{-1}}});
    EXPECT_TRUE(Shown(popup, "Panel/Message"));
    EXPECT_FALSE(Shown(popup, "Panel/Results/Rank"));
}

// Every clue found shows the key and the week's chase that it opens, worded in full and filling the panel between its
// ribbon and its button, clear of each other and of the line that tells that every report is solved.
TEST_F(SecretsScreensTest, EveryClueFoundShowsTheKeyAndTheChaseBetweenTheRibbonAndTheButton) {
    const ProgressionConfiguration& progression = GetMetaGame().Progression();
    GetPlayer().Data().localData.lastShownSecretsOutro = progression.secretReports.back().id;
    for (const auto& [width, height] : {std::pair{1334, 750}, {1024, 768}}) {
        Screen::SetSize(width, height);
        const std::string where = fmt::format("at {}x{}", width, height);
        const auto popup =
            PopupHost::Show<SecretsEventResultsPopup>({{"newCase", false}, {"needKey", false}, {"allKeys", true}});
        Wait(0.5);
        const auto rectOf = [&](const char* path) {
            const Ref<SceneObject> found = popup->FindChild(path);
            EXPECT_TRUE(found && found->IsActiveInHierarchy()) << where << ": " << path;
            return found ? RectTransform::Of(found)->WorldRect() : Rect();
        };
        const Rect panel = rectOf("Panel"), ribbon = rectOf("Panel/Ribbon"), buttons = rectOf("Panel/Buttons");
        const Rect finished = rectOf("Panel/Finished");
        const char* parts[] = {"Panel/AllClues/Key", "Panel/AllClues/Words", "Panel/AllClues/Chase"};
        float top = -1e9f, bottom = 1e9f;
        for (const char* part : parts) {
            const Rect rect = rectOf(part);
            EXPECT_TRUE(panel.Contains(rect.Min()) && panel.Contains(rect.Max())) << where << ": " << part;
            for (const auto& [other, name] :
                 {std::pair{ribbon, "the ribbon"}, {buttons, "the button"}, {finished, "the solved reports' line"}})
                EXPECT_FALSE(rect.Overlaps(other)) << where << ": " << part << " and " << name;
            for (const char* next : parts)
                if (next != part) EXPECT_FALSE(rect.Overlaps(rectOf(next))) << where << ": " << part << ", " << next;
            top = std::max(top, rect.Max().y);
            bottom = std::min(bottom, rect.Min().y);
        }
        for (const char* words : {"Panel/AllClues/Words", "Panel/AllClues/Chase/Words"}) {
            const Ref<Text> text = popup->FindChild(words)->GetComponentInChildren<Text>();
            ASSERT_TRUE(text) << words;
            EXPECT_LE(text->PreferredHeight(), RectTransform::Of(text->GetSceneObject())->GetRect().height + 0.5f)
                << where << ": " << words;
        }
        // Between the ribbon and the button the body takes most of the height, not one line of it.
        const float room = std::max(ribbon.Min().y - buttons.Max().y, buttons.Min().y - ribbon.Max().y);
        EXPECT_GE(top - bottom, 0.75f * room) << where;
        PopupHost::CloseAll();
        Wait(0.5);
    }
}

// A week that ended before its key has words and no rewards: they stand in the middle of the room between the ribbon
// and what is below them, the button or the word of a new case, rather than under the ribbon above an empty band.
TEST_F(SecretsScreensTest, TheCluesIncompleteWordsStandInTheMiddleOfTheirRoom) {
    for (const auto& [width, height] : {std::pair{1334, 750}, {1024, 768}}) {
        for (const bool newCase : {false, true}) {
            Screen::SetSize(width, height);
            const std::string where = fmt::format("at {}x{}{}", width, height, newCase ? " with a new case" : "");
            const auto popup = PopupHost::Show<SecretsEventResultsPopup>(
                {{"newCase", newCase}, {"needKey", true}, {"allKeys", false}});
            Wait(0.5);
            const Rect ribbon = RectOf(popup->GetSceneObject(), "Panel/Ribbon");
            const Rect below = RectOf(popup->GetSceneObject(), newCase ? "Panel/NewCase" : "Panel/Buttons");
            ASSERT_TRUE(Shown(popup, "Panel/NeedsKey/Words") && Shown(popup, "Panel/NeedsKey/Week")) << where;
            EXPECT_FALSE(Shown(popup, "Panel/Rewards")) << where;
            // The lines as they are drawn: a text is centred in its rectangle, as tall as its lines.
            float top = -1e9f, bottom = 1e9f;
            for (const char* part : {"Panel/NeedsKey/Words", "Panel/NeedsKey/Week"}) {
                const Ref<Text> text = popup->FindChild(part)->GetComponentInChildren<Text>();
                ASSERT_TRUE(text) << part;
                const Rect box = RectTransform::Of(text->GetSceneObject())->WorldRect();
                const float scale = box.Size().y / RectTransform::Of(text->GetSceneObject())->GetRect().height;
                EXPECT_LE(text->PreferredHeight() * scale, box.Size().y + 0.5f) << where << ": " << part;
                const float middle = (box.Min().y + box.Max().y) / 2, half = text->PreferredHeight() * scale / 2;
                top = std::max(top, middle + half);
                bottom = std::min(bottom, middle - half);
            }
            const float above = ribbon.Min().y - top, under = bottom - below.Max().y;
            EXPECT_GT(above, 0) << where << ": the words reach the ribbon";
            EXPECT_GT(under, 0) << where << ": the words reach what is below them";
            EXPECT_LE(std::abs(above - under), 0.1f * (ribbon.Min().y - below.Max().y))
                << where << ": " << above << " above the words and " << under << " below them";
            PopupHost::CloseAll();
            Wait(0.5);
        }
    }
}

TEST_F(SecretsScreensTest, TheLeaderboardResultNamesRankAndScoreAndPutsTheKeyFirst) {
    const auto popup =
        PopupHost::Show<SecretsEventResultsPopup>({{"rewards", ItemBundle{.consumables = {{"Coins", 100}}}},
                                                   {"score", int64_t{1520}},
                                                   {"rank", int64_t{3}},
                                                   {"gotKey", true}});
    Wait(0.5);
    EXPECT_NE(popup->FindChild("Panel/Results/Rank")->GetComponent<LocalizedText>()->GetText().find('3'),
              std::string::npos);
    EXPECT_NE(popup->FindChild("Panel/Results/Score")->GetComponent<LocalizedText>()->GetText().find("1520"),
              std::string::npos);
    const Ref<SceneObject> tiles = popup->FindChild("Panel/Rewards");
    ASSERT_EQ(tiles->GetTransform()->ChildCount(), 2);
    const Ref<RewardItemView> first = tiles->GetTransform()->GetChild(0)->GetComponent<RewardItemView>();
    EXPECT_EQ(first->FindChild("Icon")->GetComponent<Image>()->GetSprite(), Assets::Require<Sprite>("icons/key"));
    EXPECT_FALSE(first->FindChild("Amount")->IsActiveSelf());
}

// The week's standings count Secret tokens: the rows of its popup and of its home screen show a token by the score.
TEST_F(SecretsScreensTest, TheWeeksStandingsCountTokens) {
    Spawn(R"(
Screen:
  /Camera: {Camera: }
  /Canvas: {Canvas: }
)");
    const Ref<SceneObject> view = Instantiate(Assets::Require<SceneObject>("SecretsEventView"), Find("Canvas"));
    const Ref<Sprite> token = Assets::Require<Sprite>("secrets/token");
    std::vector<LeaderboardView::Item> rows(2);
    rows[0].tag = "rival", rows[0].name = "Rival", rows[0].rank = 1, rows[0].score = 40;
    const auto* player = Player::GetPlayer();
    rows[1].tag = player && !player->tag.empty() ? player->tag : "player", rows[1].rank = 2;
    rows[1].score = 12;
    const Ref<Popup> popup = PopupHost::Show<LeaderboardPopup>({{LeaderboardPopup::LEADERBOARD, rows}});
    ASSERT_TRUE(view && popup);
    Step();
    for (const Ref<SceneObject>& holder : {view, popup->GetSceneObject()}) {
        const Ref<LeaderboardView> board = holder->GetComponentInChildren<LeaderboardView>(Inactive::Include);
        ASSERT_TRUE(board) << holder->Name();
        board->CreateLeaderboard(rows, std::nullopt, {}, -1, -1, std::nullopt);
        ASSERT_EQ(board->Views().size(), 2u) << holder->Name();
        EXPECT_TRUE(board->PlayerView()) << holder->Name();
        for (const Ref<UIView>& row : board->Views()) {
            const Ref<SceneObject> icon = row->GetSceneObject()->FindDescendant("Donut");
            ASSERT_TRUE(icon) << holder->Name();
            EXPECT_EQ(icon->GetComponent<Image>()->GetSprite(), token) << holder->Name() << " " << row->Name();
        }
    }
}

// The week's popup leaves no empty band under its title: the standings stand right below the word on how it works,
// or, without it, rise into its room; neither runs under the title, on a wide and a narrow screen.
TEST_F(SecretsScreensTest, TheWeeksStandingsRiseIntoTheRoomOfAnIntroNotShown) {
    std::vector<LeaderboardView::Item> rows(2);
    rows[0].tag = "rival", rows[0].name = "Rival", rows[0].rank = 1, rows[0].score = 40;
    rows[1].tag = LeaderboardView::LocalPlayerTag(), rows[1].rank = 2, rows[1].score = 12;
    // The intro's height at each size, from the popup that shows it.
    std::map<int, float> introHeight;
    for (const bool showIntro : {true, false}) {
        const Ref<Popup> popup = PopupHost::Show<LeaderboardPopup>(
            {{LeaderboardPopup::LEADERBOARD, rows}, {LeaderboardPopup::SHOW_INTRO, showIntro}});
        ASSERT_TRUE(popup);
        ASSERT_TRUE(StepUntil([&] { return !popup->IsAppearing(); }, 5));
        for (const auto& [width, height] : {std::pair{1334, 750}, {1024, 768}}) {
            Screen::SetSize(width, height);
            Step();
            const std::string what =
                fmt::format("{} the intro at {}x{}", showIntro ? "with" : "without", width, height);
            const Rect ribbon = RectOf(popup->GetSceneObject(), "Panel/Ribbon");
            const Rect board = RectTransform::Of(popup->GetComponentInChildren<LeaderboardView>())->WorldRect();
            const Ref<SceneObject> intro = popup->GetSceneObject()->FindDescendant("Intro");
            ASSERT_TRUE(intro) << what;
            EXPECT_EQ(intro->IsActiveInHierarchy(), showIntro) << what;
            EXPECT_FALSE(board.Overlaps(ribbon)) << what;
            if (showIntro) {
                const Rect words = RectTransform::Of(intro)->WorldRect();
                EXPECT_FALSE(words.Overlaps(ribbon)) << what;
                EXPECT_FALSE(words.Overlaps(board)) << what;
                introHeight[width] = words.Max().y - words.Min().y;
            } else {
                EXPECT_LT(ribbon.Min().y - board.Max().y, introHeight[width])
                    << what << ": an empty band between the title and the standings";
            }
        }
        popup->Close();
        ASSERT_TRUE(StepUntil([&] { return !popup; }, 5));
    }
}

// On every shape of screen each row of the standings stands whole within its list, in the week's home screen and
// popup and in the league's popup alike: its rank or medal at the left, its box at the right, and its name clear of
// its score. The home screen's list is narrower than a row, and cut both off. A place's rewards open beside its box,
// within the standings, over every row in sight.
TEST_F(SecretsScreensTest, TheStandingsRowsStandWholeInEveryList) {
    GetPlayer().Data().localData.hasSetProfile = true;
    std::vector<LeaderboardView::Item> rows;
    std::vector<ItemBundle> rewards;
    const auto* player = Player::GetPlayer();
    const std::string you = player && !player->tag.empty() ? player->tag : "player";
    for (int rank = 1; rank <= 12; ++rank) {
        LeaderboardView::Item& row = rows.emplace_back();
        row.tag = rank == 3 ? you : fmt::format("rival{}", rank);
        row.name = fmt::format("Inspector Longname {}", rank);
        row.avatar = "1";
        row.rank = rank;
        row.score = 1000 - rank;
        ItemBundle& bundle = rewards.emplace_back();
        bundle.source = ItemBundle::SourceType::SecretsLeaderboard;
        bundle.consumables = {{ConsumableType::Coins, 100 * rank}};
    }
    const ContentTable content{{LeaderboardPopup::LEADERBOARD, rows}, {LeaderboardPopup::REWARDS, rewards}};

    const auto checkRows = [&](const Ref<SceneObject>& holder, const std::string& where, bool opensRewards) {
        const Ref<LeaderboardView> board = holder->GetComponentInChildren<LeaderboardView>();
        ASSERT_TRUE(board) << where;
        ASSERT_EQ(board->Views().size(), rows.size()) << where;
        const Rect view = RectTransform::Of(board->GetSceneObject()->FindDescendant("Scroll"))->WorldRect();
        const Rect standings = RectTransform::Of(board)->WorldRect();
        // World units are a hundredth of the screen's width or so: a tenth of an interface unit.
        const float slack = (view.Max().x - view.Min().x) / 5000;
        int inSight = 0;
        for (const Ref<UIView>& row : board->Views()) {
            const Rect rowRect = RectTransform::Of(row)->WorldRect();
            if (!view.Overlaps(rowRect)) continue;
            ++inSight;
            const std::string what = fmt::format("{}, rank {}", where, row->GetContentValue<std::string>("rank"));
            const auto rectOf = [&](const char* part) {
                return RectTransform::Of(row->GetSceneObject()->FindDescendant(part))->WorldRect();
            };
            const Ref<SceneObject> medal = row->GetSceneObject()->FindDescendant("Medal");
            for (const char* part : {"Body", medal->IsActiveSelf() ? "Medal" : "Rank", "Avatar", "Reward"}) {
                const Rect shown = rectOf(part);
                EXPECT_GE(shown.Min().x, view.Min().x - slack) << what << ": the " << part << " past the left edge";
                EXPECT_LE(shown.Max().x, view.Max().x + slack) << what << ": the " << part << " past the right edge";
            }
            EXPECT_LE(rectOf("Name").Max().x, rectOf("Donut").Min().x + slack) << what << ": the name on the score";
            EXPECT_LE(rectOf("Value").Max().x, rectOf("Reward").Min().x + slack) << what << ": the score on the box";
            if (!opensRewards) continue;
            const Ref<SceneObject> box = row->GetSceneObject()->FindDescendant("Reward");
            Click(box);
            // Where it rests once it has popped up.
            Wait(0.9);
            const Ref<UIView> floater = board->RewardFloater();
            ASSERT_TRUE(floater) << what;
            test::ExpectWholeOnTop(floater->GetSceneObject(), holder, what + "'s rewards", {box});
            const Rect shown = RectTransform::Of(floater)->WorldRect();
            EXPECT_GE(shown.Min().x, standings.Min().x - slack) << what << ": the rewards past the standings";
            EXPECT_LE(shown.Max().x, standings.Max().x + slack) << what << ": the rewards past the standings";
            Click(Vec2(5, 5));
            ASSERT_FALSE(board->IsRewardFloaterOpen()) << what;
        }
        EXPECT_GE(inSight, 4) << where;
    };

    for (const auto& [width, height] : {std::pair{1334, 750}, {1024, 768}, {2560, 1080}}) {
        const std::string size = fmt::format("at {}x{}", width, height);
        const auto [screen, map, home] = SpawnSecretsHome(width, height);
        home->GetComponent<SecretsEventView>()->AddContent("leaderboardContent", content);
        home->GetComponent<SecretsEventView>()->Init(nullptr, false);
        Wait(0.5);
        checkRows(home->FindChild("Board"), "the home screen " + size, true);
        Destroy(screen);
        Step();

        const Ref<Popup> popups[] = {
            PopupHost::Show<LeaderboardPopup>(content),
            PopupHost::Show<ZudezIzadPopup>(ContentTable{{ZudezIzadPopup::LEADERBOARD, rows},
                                                         {ZudezIzadPopup::REWARDS, rewards},
                                                         {ZudezIzadPopup::PROMOTED, 3},
                                                         {ZudezIzadPopup::DEMOTED, 3}}),
        };
        for (const Ref<Popup>& popup : popups) {
            ASSERT_TRUE(popup) << size;
            const std::string name = popup->GetSceneObject()->Name();
            ASSERT_TRUE(StepUntil([&] { return !popup->IsAppearing(); }, 5)) << name << " " << size;
            Wait(1);
        }
        // The league's popup, on top, is looked at first; the week's beneath it once the league's has gone.
        checkRows(popups[1]->GetSceneObject(), "the league's popup " + size, false);
        popups[1]->Close();
        ASSERT_TRUE(StepUntil([&] { return !popups[1]; }, 5)) << size;
        checkRows(popups[0]->GetSceneObject(), "the week's popup " + size, true);
        popups[0]->Close();
        ASSERT_TRUE(StepUntil([&] { return !popups[0]; }, 5)) << size;
    }
}

// The week shown after an ended week is the one that follows it; with none running the last week is named.
TEST_F(SecretsScreensTest, TheClueHuntNamesTheWeekToCome) {
    const std::shared_ptr<meta::SecretsEvent> week = Week();
    ASSERT_TRUE(week);
    const auto popup = PopupHost::Show<SecretsEventResultsPopup>({{"needKey", true}});
    const auto weekShown = [&] { return popup->FindChild("Panel/NeedsKey/Week")->GetComponent<LocalizedText>(); };
    EXPECT_EQ(weekShown()->GetArguments().Get<std::string>("week"), std::to_string(week->Week()));
    popup->SetOverrideEvent(week);
    EXPECT_EQ(weekShown()->GetArguments().Get<std::string>("week"), std::to_string(week->Week() + 1));
    // After the last week of the round the first comes again, as the server gives it.
    meta::SecretsEvent::Data config = week->Config();
    ASSERT_GT(config.maxWeek, 1);
    config.week = config.maxWeek;
    const auto lastWeek = std::make_shared<meta::SecretsEvent>(GetMetaGame(), "");
    lastWeek->SetConfig(config);
    popup->SetOverrideEvent(lastWeek);
    EXPECT_EQ(weekShown()->GetArguments().Get<std::string>("week"), "1");
}

// It follows its week and goes when the week does; without a week to follow it waits for the player.
TEST_F(SecretsScreensTest, TheIntroductionClosesWithItsWeek) {
    const auto open = PopupHost::Show<SecretsEventStartPopup>({{SecretsEventStartPopup::EVENT_ID, Week()->Id()}});
    const auto idle = PopupHost::Show<SecretsEventStartPopup>();
    Wait(0.5);
    EXPECT_TRUE(Shown(open, "Panel/Timer"));
    EXPECT_FALSE(open->FindChild("Panel/Timer/Time")->GetComponent<Text>()->GetText().empty()) << "the time left";
    EXPECT_FALSE(Shown(idle, "Panel/Timer")) << "no time without a week";
    EXPECT_TRUE(open->Blocking() && open->IsActiveInHierarchy());
    // The message's lines stand clear of the token above them and of the time left below them.
    const Ref<SceneObject> message = open->FindChild("Panel/Message");
    const Rect words = RectTransform::Of(message)->WorldRect();
    const Ref<Text> text = message->GetComponentInChildren<Text>();
    ASSERT_TRUE(text);
    EXPECT_LE(text->PreferredHeight(), RectTransform::Of(text->GetSceneObject())->GetRect().height + 0.5f);
    EXPECT_FALSE(words.Overlaps(RectTransform::Of(open->FindChild("Panel/Token"))->WorldRect()));
    EXPECT_FALSE(words.Overlaps(RectTransform::Of(open->FindChild("Panel/Timer"))->WorldRect()));

    standins::StandIns::Start().MoveClock(TimeSpan::FromDays(8));
    Step(2);
    EXPECT_TRUE(!open || open->IsDisappearing()) << "the introduction outlived its week";
    Wait(1);
    EXPECT_FALSE(open);
    EXPECT_TRUE(idle && !idle->IsDisappearing());
}

// A report's elite portraits go to the player, marked as unseen so that the profile tells of them.
TEST_F(SecretsScreensTest, TheReportsPortraitsAreHandedOverAsUnseen) {
    auto& unviewed = GetPlayer().Data().localData.unviewedAvatars;
    unviewed.clear();
    const auto popup = PopupHost::Show<SecretsEliteAvatarsRewardPopup>({{"secretReport", int64_t{2}}});
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->AvatarList(), std::vector<int>{1001});
    Wait(0.5);
    popup->Close();
    Wait(3);
    EXPECT_FALSE(popup);
    EXPECT_EQ(unviewed, std::set<int>{1001});
}

// Each report of the story hands over portraits of its own, and each elite portrait comes with one of them: a report
// that handed over none would end on an empty popup, and a portrait of no report could never be won.
TEST_F(SecretsScreensTest, EveryReportHandsOverPortraitsAndEveryPortraitComesWithAReport) {
    const ProgressionConfiguration& progression = GetMetaGame().Progression();
    ASSERT_FALSE(progression.secretReports.empty());
    std::set<int> won;
    for (const SecretReport& report : progression.secretReports) {
        const auto popup = PopupHost::Show<SecretsEliteAvatarsRewardPopup>({{"secretReport", int64_t{report.id}}});
        ASSERT_TRUE(popup);
        EXPECT_FALSE(popup->AvatarList().empty()) << "report " << report.id;
        won.insert(popup->AvatarList().begin(), popup->AvatarList().end());
        popup->Close();
        Reach("the popup closed", [&] { return !popup; });
    }
    const auto portraits = Assets::Require<SceneObject>("PlaceholderFBPlayers")->GetComponent<PlaceholderFBPlayers>();
    ASSERT_TRUE(portraits);
    for (int index = 0; index < std::ssize(portraits->GetEliteAvatarDatas()); ++index) {
        EXPECT_TRUE(won.contains(PlaceholderFBPlayers::ELITE_AVATAR_OFFSET + index)) << "elite portrait " << index;
    }
}

// Once its report is behind the player, a portrait that a report handed over is marked new in the profile, from the
// elite tab, and put on there.
TEST_F(SecretsScreensTest, AHandedOverPortraitIsPutOnInTheProfile) {
    GetPlayer().Data().localData.secrets.hasConfirmedIntro = true;
    const ProgressionConfiguration& progression = GetMetaGame().Progression();
    GetMetaGame().Cheats().SetSecretReportProgress(progression.GetSecretReportNumber(2) + 1);
    const auto handedOver = PopupHost::Show<SecretsEliteAvatarsRewardPopup>({{"secretReport", int64_t{2}}});
    Wait(0.5);
    handedOver->Close();
    Reach("the portrait handed over", [&] { return !handedOver; });

    const auto profile = PopupHost::Show<ProfilePopup>();
    Wait(0.5);
    ASSERT_TRUE(Shown(profile, "Panel/Regular/Switch"));
    EXPECT_TRUE(Shown(profile, "Panel/Regular/Switch/New"));
    Click(profile->FindChild("Panel/Regular/Switch"));
    Wait(0.3);
    const Ref<SceneObject> portrait = profile->FindDescendant("Avatar1001");
    ASSERT_TRUE(portrait && portrait->IsActiveInHierarchy());
    EXPECT_FALSE(Shown(profile, "Panel/Elite/Tiles/Avatar1001/Lock"));
    EXPECT_TRUE(Shown(profile, "Panel/Elite/Tiles/Avatar1001/New"));
    Click(portrait);
    Click(profile->FindDescendant("Save"));
    Reach("the profile stored", [&] { return !profile; });
    EXPECT_EQ(Player::Avatar(), "1001");
}

// Before its report has closed a portrait stays locked, unless the outro of the last report has been shown. The outro
// is named by its report's id: that of the report before the last unlocks nothing yet.
TEST_F(SecretsScreensTest, ThePortraitsOfReportsStillToComeUnlockOnlyAfterTheLastReportsOutro) {
    GetPlayer().Data().localData.secrets.hasConfirmedIntro = true;
    const ProgressionConfiguration& progression = GetMetaGame().Progression();
    ASSERT_GE(progression.secretReports.size(), 2u);
    const int last = progression.secretReports.back().id;
    const auto& portraits = Assets::Require<SceneObject>("PlaceholderFBPlayers")
                                ->GetComponent<PlaceholderFBPlayers>()
                                ->GetEliteAvatarDatas();
    const auto lastReportsPortrait =
        std::ranges::find(portraits, last, [](const auto& portrait) { return portrait.m_unlockSecrets; });
    ASSERT_NE(lastReportsPortrait, portraits.end());
    const std::string lock =
        fmt::format("Panel/Elite/Tiles/Avatar{}/Lock",
                    PlaceholderFBPlayers::ELITE_AVATAR_OFFSET + (lastReportsPortrait - portraits.begin()));
    GetMetaGame().Cheats().SetSecretReportProgress(
        progression.GetSecretReportNumber(progression.secretReports.front().id));

    const struct {
        int shownOutro;
        bool isLocked;
    } cases[] = {
        {0, true},
        {progression.secretReports.end()[-2].id, true},
        {last, false},
    };
    for (const auto& [shownOutro, isLocked] : cases) {
        GetPlayer().Data().localData.lastShownSecretsOutro = shownOutro;
        const auto profile = PopupHost::Show<ProfilePopup>();
        Wait(0.5);
        ASSERT_TRUE(profile->FindChild(lock)) << lock;
        EXPECT_EQ(profile->FindChild(lock)->IsActiveSelf(), isLocked) << "after the outro of " << shownOutro;
        profile->Close();
        Reach("the profile closed", [&] { return !profile; });
    }
}

class TokenCounterTest : public SecretsScreensTest {
protected:
    TokenCounterTest() {
        Spawn(R"(
Screen:
  /Camera: {Camera: }
  /Canvas:
    Canvas:
    /Elsewhere: {anchor: BottomLeft, position: [40, 40], size: [20, 20]}
)");
        m_counter = Instantiate(Assets::Require<SceneObject>("SecretTokenCounterView"), Find("Canvas"))
                        ->GetComponent<SecretTokenCounterView>();
        Step();
    }
    Ref<SecretTokenCounterView> Counter() const { return m_counter; }

    Ref<SecretTokenCounterView> m_counter;
};

// A counter destroyed while its tooltip is out takes the tooltip and its wait for a touch with it.
TEST_F(TokenCounterTest, TheTooltipGoesAtATouchAndWithTheCounter) {
    const int handlers = InputManager::Instance()->TouchHandlerCount();
    const Ref<SceneObject> first = Counter()->ShowTooltip();
    ASSERT_TRUE(first);
    EXPECT_EQ(InputManager::Instance()->TouchHandlerCount(), handlers + 1);
    Click(Vec2(5, 5));
    EXPECT_FALSE(first->IsActiveInHierarchy());
    EXPECT_EQ(InputManager::Instance()->TouchHandlerCount(), handlers);

    const Ref<SceneObject> away =
        Counter()->CreateTooltip(Assets::Require<SceneObject>("SecretTokenTooltip"), Find("Canvas/Elsewhere"));
    Destroy(Counter()->GetSceneObject());
    Step();
    EXPECT_FALSE(away && away->IsActiveInHierarchy()) << "the tooltip outlived its counter";
    EXPECT_EQ(InputManager::Instance()->TouchHandlerCount(), handlers);
}

// The gift box of a paid step flies off and comes back, shown or not: a hidden box plays no animation to wait for, and
// the trail's popup that waits on the flight must not wait for ever.
TEST_F(TokenCounterTest, TheGiftBoxFlightEndsWhetherOrNotTheBoxIsShown) {
    const Ref<SceneObject> gift = Counter()->GetSceneObject()->FindChild("Gift");
    ASSERT_TRUE(gift);
    for (const bool shown : {true, false}) {
        Counter()->SetTagContent("rewardVisible", shown);
        Step();
        ASSERT_EQ(gift->IsActiveInHierarchy(), shown);
        const Vec3 home = gift->GetTransform()->Position();
        const Routine flight = Counter()->ClaimGiftBox();
        EXPECT_TRUE(StepUntil([&] { return flight.IsFinished(); }, 5)) << (shown ? "shown" : "hidden");
        EXPECT_EQ(gift->GetTransform()->Position(), home) << (shown ? "shown" : "hidden");
    }
}

class LeaderboardButtonTest : public SecretsScreensTest {
protected:
    LeaderboardButtonTest() {
        GetPlayer().MasterConfiguration()->clientConfig.secretsLeaderboardAlwaysUnlocked = true;
        SetProgress(80);
        Spawn(R"(
Screen:
  /Camera: {Camera: }
  /Canvas: {Canvas: }
)");
        m_badge = Instantiate(Assets::Require<SceneObject>("ZudezIzadRewardIcon"), Find("Canvas"))
                      ->GetComponent<ZudezIzadRewardIcon>();
        m_button = Instantiate(Assets::Require<SceneObject>("SecretsLeaderboardButton"), Find("Canvas"))
                       ->GetComponent<SecretsLeaderboardButton>();
        Step();
    }

    // The tokens of the week so far.
    void SetProgress(int progress) {
        auto& states = GetMetaGame().State().gameEventStates;
        std::erase_if(states, [&](const meta::GameEventState& state) { return state.id == Week()->Id(); });
        states.push_back({.id = Week()->Id(), .progress = progress});
    }
    std::string Count() const { return m_button->FindChild("Shown/Progress/Count")->GetComponent<Text>()->GetText(); }
    // Of its own switch: the whole button shows only on the Secrets map.
    bool Shown(std::string_view path) const { return m_button->FindChild(path)->IsActiveSelf(); }

    Ref<ZudezIzadRewardIcon> m_badge;
    Ref<SecretsLeaderboardButton> m_button;
};

// The count that opens the leaderboard is known from the first refresh, so the bar is never filled by a division
// by nothing; a level that won no tokens leaves the league's badge alone, since no flight would ever release it.
TEST_F(LeaderboardButtonTest, TheBarIsRightFromTheStartAndATokenlessLevelHoldsNothing) {
    const auto fresh = Instantiate(Assets::Require<SceneObject>("SecretsLeaderboardButton"), Find("Canvas"))
                           ->GetComponent<SecretsLeaderboardButton>();
    const float progress = fresh->FindChild("Shown/Progress/Fill")->GetComponent<Image>()->FillAmount();
    EXPECT_FLOAT_EQ(progress, 0.8f) << "filled before the button started";

    m_button->SetLevelResultTokens(0);
    EXPECT_FALSE(m_button->HoldsRewardIcon());
    m_button->SetLevelResultTokens(30);
    EXPECT_TRUE(m_button->HoldsRewardIcon());
    m_button->UnlockValue();
    EXPECT_FALSE(m_button->HoldsRewardIcon());
}

// Tokens in flight are not counted yet; once they land past the count, the bar gives way to the rank.
TEST_F(LeaderboardButtonTest, TheTokensThatCrossTheCountAreShownOnlyWhenTheyLand) {
    SetProgress(110);
    m_button->SetLevelResultTokens(30);
    EXPECT_EQ(Count(), "80/100");
    EXPECT_TRUE(Shown("Shown/Progress"));
    m_button->UnlockValue();
    EXPECT_EQ(Count(), "110/100");
    EXPECT_FALSE(Shown("Shown/Progress"));
    Wait(1);
    EXPECT_FALSE(m_button->HoldsRewardIcon()) << "no gift was waiting, so the badge goes on at once";

    SetProgress(150);
    m_button->SetLevelResultTokens(30);
    m_button->UnlockValue();
    EXPECT_FALSE(m_button->HoldsRewardIcon());
    EXPECT_EQ(Count(), "150/100");
}

// Below the count a tap explains it; the next touch anywhere takes the tooltip away, and so does the button's end.
TEST_F(LeaderboardButtonTest, ATapBelowTheCountExplainsItUntilTheNextTouch) {
    const int handlers = InputManager::Instance()->TouchHandlerCount();
    m_button->OnClicked();
    const Ref<SceneObject> tooltip = m_button->Tooltip();
    ASSERT_TRUE(tooltip);
    EXPECT_TRUE(tooltip->IsActiveInHierarchy());
    Click(Vec2(5, 5));
    EXPECT_FALSE(tooltip->IsActiveInHierarchy());
    EXPECT_EQ(InputManager::Instance()->TouchHandlerCount(), handlers);

    const Ref<SceneObject> week = m_button->ShowNewWeekTooltip();
    ASSERT_TRUE(week);
    EXPECT_TRUE(week->IsActiveInHierarchy());
    const auto words = week->GetComponentInChildren<LocalizedText>()->GetArguments();
    EXPECT_EQ(words.Get<std::string>("currentWeek"), std::to_string(Week()->Week()));
    EXPECT_EQ(words.Get<std::string>("totalWeeks"), std::to_string(Week()->MaxWeek()));
    Destroy(m_button->GetSceneObject());
    Step();
    EXPECT_FALSE(week && week->IsActiveInHierarchy());
    EXPECT_EQ(InputManager::Instance()->TouchHandlerCount(), handlers);
}

// Where the key opened the leaderboard the count does not hold it back: a player below it is on the leaderboard, and
// a tap is not answered with the count's explanation.
TEST_F(LeaderboardButtonTest, OnlyTheCountThatHoldsTheLeaderboardBackIsExplained) {
    for (const bool alwaysUnlocked : {true, false}) {
        GetPlayer().MasterConfiguration()->clientConfig.secretsLeaderboardAlwaysUnlocked = alwaysUnlocked;
        m_button->SetLevelResultTokens(0);
        EXPECT_EQ(Shown("Shown/Progress"), alwaysUnlocked);
        m_button->OnClicked();
        EXPECT_EQ(m_button->Tooltip() && m_button->Tooltip()->IsActiveInHierarchy(), alwaysUnlocked)
            << (alwaysUnlocked ? "open from the week's start" : "opened by the key");
        Click(Vec2(5, 5));
    }
}

// The rank and the bar below the trophy are the button as much as the trophy is: a tap on any of them is answered,
// here below the count with its explanation.
TEST_F(LeaderboardButtonTest, TheRankAndTheBarAnswerATapAsTheTrophyDoes) {
    m_button->SetTagContent("secretsLeaderboardButtonVisible", true);
    for (const char* part : {"Shown/Button", "Shown/Rank", "Shown/Progress"}) {
        m_button->SetTagContent("rankBar", std::string_view(part) == "Shown/Rank");
        m_button->SetTagContent("progressBar", std::string_view(part) == "Shown/Progress");
        Step();
        ASSERT_TRUE(m_button->FindChild(part)->IsActiveInHierarchy()) << part;
        Click(m_button->FindChild(part));
        EXPECT_TRUE(m_button->Tooltip() && m_button->Tooltip()->IsActiveInHierarchy()) << part;
        Click(Vec2(5, 5));
        EXPECT_FALSE(m_button->Tooltip() && m_button->Tooltip()->IsActiveInHierarchy()) << part;
    }
}

// The bar's bubble stands beside its right end, whole on the screen and drawn over the map: it leaves the week, the
// time left below the bar and the bar itself in sight, on a wide, a narrow and a very wide screen.
TEST_F(SecretsScreensTest, TheBarsBubbleLeavesTheWeekAndTheTimeLeftInSight) {
    for (const auto& [width, height] : {std::pair{1334, 750}, {1024, 768}, {2560, 1080}}) {
        const std::string what = fmt::format("the bar's bubble at {}x{}", width, height);
        const auto [screen, map, home] = SpawnSecretsHome(width, height);
        home->SetActive(false);
        Step();
        const Ref<SecretsProgressBar> bar = map->GetComponentInChildren<SecretsProgressBar>();
        ASSERT_TRUE(bar) << what;
        const Ref<SceneObject> tooltip = bar->ShowTooltip();
        Wait(0.5);
        test::ExpectWholeOnTop(tooltip, map, what,
                               {bar->FindChild("Bar"), bar->FindChild("Week"), map->FindChild("Hud/TimeLeft")});
        if (tooltip) {
            // The rectangle measured above holds all that the bubble draws.
            const Rect shown = RectTransform::Of(tooltip)->WorldRect();
            const Rect bubble = RectTransform::Of(tooltip->FindChild("Bubble"))->WorldRect();
            const float slack = (shown.Max().x - shown.Min().x) / 5000;
            EXPECT_TRUE(shown.Contains(bubble.Min() + Vec2(slack, slack)) &&
                        shown.Contains(bubble.Max() - Vec2(slack, slack)))
                << what << ": the bubble out of its rectangle";
        }
        Click(Vec2(5, 5));
        Destroy(screen);
        Step();
    }
}

// Once every report is solved, the words that say so take the place of the bar: they cover the bar and its token, and
// stand on a plaque of their own, whole and at their size, clear of the week below and of the top bar above, whatever
// part of the map lies under them, on a wide, a narrow and a very wide screen.
TEST_F(SecretsScreensTest, TheWordsOfEverySecretSolvedStandInThePlaceOfTheBar) {
    for (const auto& [width, height] : {std::pair{1334, 750}, {1024, 768}, {2560, 1080}}) {
        const std::string what = fmt::format("at {}x{}", width, height);
        const auto [screen, map, home] = SpawnSecretsHome(width, height);
        home->SetActive(false);
        const Ref<SecretsProgressBar> bar = map->GetComponentInChildren<SecretsProgressBar>();
        ASSERT_TRUE(bar) << what;
        bar->SetTagContent("hideProgressBar", false);
        bar->SetTagContent("isSecretsEOC", true);
        Step();
        const Ref<SceneObject> ended = bar->FindChild("Ended");
        ASSERT_TRUE(ended && ended->IsActiveInHierarchy()) << what;
        ASSERT_TRUE(ended->GetComponent<Image>()) << what << ": the words lie bare on the map";
        const Rect plaque = RectTransform::Of(ended)->WorldRect();
        for (const char* covered : {"Bar", "Bar/Token"}) {
            const Rect part = RectOf(bar->GetSceneObject(), covered);
            EXPECT_TRUE(plaque.Contains(part.Min()) && plaque.Contains(part.Max())) << covered << " shows " << what;
        }
        EXPECT_FALSE(plaque.Overlaps(RectOf(bar->GetSceneObject(), "Week"))) << what;
        EXPECT_FALSE(plaque.Overlaps(RectOf(map, "Hud/TopBar/Bar/Lives"))) << what;
        EXPECT_FALSE(plaque.Overlaps(RectOf(map, "Hud/TimeLeft"))) << what;
        const Ref<Text> words = ended->FindChild("Words")->GetComponent<Text>();
        ASSERT_TRUE(words) << what;
        EXPECT_EQ(words->FittedSize(), words->FontSize()) << what;
        Destroy(screen);
        Step();
    }
}

// Each time the home screen opens it counts down to its own end, and only to that.
TEST_F(SecretsScreensTest, TheHomeScreenKeepsOneCountdown) {
    Spawn(R"(
Screen:
  /Camera: {Camera: }
  /Canvas: {Canvas: }
)");
    const auto view =
        Instantiate(Assets::Require<SceneObject>("SecretsEventView"), Find("Canvas"))->GetComponent<SecretsEventView>();
    const auto countdowns = [&] {
        return std::ranges::count_if(RoutineRunner::Instance()->Routines(),
                                     [&](const Routine& routine) { return routine.Host() == view->GetSceneObject(); });
    };
    for (int hours : {1, 2, 3}) {
        view->AddContent("leaderboardContent",
                         ContentTable{{"endTime", FrameTime::UtcNow() + TimeSpan::FromHours(hours)}});
        view->Init(nullptr, false);
        Step();
    }
    EXPECT_EQ(countdowns(), 1);
}

// The rank badge of the week's level start popup stands clear of what it must not hide: the level's number, what a win
// brings, the boosters to take along, play, the picture and the doubled tokens' tag, on a wide and a narrow screen.
TEST_F(SecretsScreensTest, TheWeeksRankBadgeLeavesTheLevelStartPopupsWordsAlone) {
    for (const auto& [width, height] : {std::pair{1334, 750}, {1024, 768}}) {
        Screen::SetSize(width, height);
        const std::string size = fmt::format("{}x{}", width, height);
        const Ref<SceneObject> screen = SpawnScreen(width);
        const Ref<SceneObject> popup =
            Instantiate(Assets::Require<SceneObject>("LevelStartPopup"), screen->FindChild("Canvas"));
        const Ref<SecretsLeaderboardButton> badge =
            popup->GetComponentInChildren<SecretsLeaderboardButton>(Inactive::Include);
        ASSERT_TRUE(badge) << "the rank badge at " << size;
        Step();
        // As it stands with the rank of a week under way, both plaques of a win and the tag shown.
        badge->SetTagContent("secretsLeaderboardButtonVisible", true);
        badge->SetTagContent("rankBar", true);
        for (const char* part : {"Panel/Side/Plaques/Coins", "Panel/Side/Plaques/Tokens", "Panel/DoubleTokens"})
            popup->FindChild(part)->SetActive(true);
        Step();
        const Rect shown[] = {RectOf(popup, "Panel/SecretsLeaderboard/Shown/Button"),
                              RectOf(popup, "Panel/SecretsLeaderboard/Shown/Rank")};
        for (const char* other :
             {"Panel/Side/Level", "Panel/Side/Bonus", "Panel/Side/Plaques/Coins", "Panel/Side/Plaques/Tokens",
              "Panel/Shelf", "Panel/Buttons/Play", "Panel/Quest", "Panel/DoubleTokens", "Panel/Ribbon"}) {
            for (const Rect& part : shown) EXPECT_FALSE(part.Overlaps(RectOf(popup, other))) << other << " at " << size;
        }
        const Rect panel = RectOf(popup, "Panel");
        for (const Rect& part : shown)
            EXPECT_TRUE(panel.Contains(part.Min()) && panel.Contains(part.Max())) << "inside the panel at " << size;
        Destroy(screen);
        Step();
    }
}

// The home screen's time left stands on the week's standings, under their title and above their rows, so that it lies
// on no part of the map's picture, which the screen frames differently at each shape; it is the standings' one
// countdown, and it keeps clear of the buttons below. On a wide, a narrow and a very wide screen.
TEST_F(SecretsScreensTest, TheHomeScreensTimeLeftStandsOnTheStandings) {
    for (const auto& [width, height] : {std::pair{1334, 750}, {1024, 768}, {2560, 1080}}) {
        Screen::SetSize(width, height);
        const std::string size = fmt::format("{}x{}", width, height);
        const Ref<SceneObject> screen = SpawnScreen(width);
        const Ref<SceneObject> view =
            Instantiate(Assets::Require<SceneObject>("SecretsEventView"), screen->FindChild("Canvas"));
        Step();
        const Rect timer = RectOf(view, "Board/Timer"), board = RectOf(view, "Board");
        EXPECT_TRUE(board.Contains(timer.Min()) && board.Contains(timer.Max())) << "on the standings at " << size;
        for (const char* other :
             {"Board/Title", "Board/Leaderboard/Scroll", "Buttons/Profile", "Buttons/Play", "Buttons/Ranking"})
            EXPECT_FALSE(timer.Overlaps(RectOf(view, other))) << other << " at " << size;
        EXPECT_FALSE(view->FindChild("Board/Leaderboard/Timer")) << "a second countdown at " << size;
        const Rect whole = RectOf(screen, "Canvas");
        EXPECT_TRUE(whole.Contains(timer.Min()) && whole.Contains(timer.Max())) << "on the screen at " << size;
        Destroy(screen);
        Step();
    }
}

// Off the case popup the level badge's Secrets button explains the Secrets progress bar that its template names.
TEST_F(SecretsScreensTest, OffTheCasePopupTheLevelBadgesSecretsButtonExplainsTheProgressBar) {
    const Ref<ScreenTopLevelNumberBadge> badge = Spawn(R"(
BadgeOverBar:
  /Camera: {Camera: }
  /Canvas: {Canvas: }
  ScreenTopLevelNumberBadge: {secretsProgressBar: Canvas/Bar}
  /Canvas/Bar:
    SecretsProgressBar: {toolTipTemplate: SecretsProgressTooltip, toolTipTarget: Tip}
    /Tip: {}
)")
                                                     ->GetComponent<ScreenTopLevelNumberBadge>();
    ASSERT_TRUE(badge);
    Step();
    const auto explained = [] {
        return std::ranges::any_of(FindObjectsOfType<LocalizedText>(), [](const Ref<LocalizedText>& text) {
            return text->LocalizationKey() == "SECRETS/progressTooltip" && text->IsActiveInHierarchy();
        });
    };
    ASSERT_FALSE(explained());
    badge->SecretsButtonClicked();
    Step();
    EXPECT_TRUE(explained());
}

class TrailTest : public SecretsScreensTest {
protected:
    static constexpr int TRAIL_QUEST = 1902;

    TrailTest() {
        bool loaded = false;
        ContentDatabase::LoadBundle("secrets1", false, [&](bool succeeded) { loaded = succeeded; });
        if (!StepUntil([&] { return loaded; }, 10)) throw std::runtime_error("The report did not load");
        Spawn(R"(
Screen:
  /Camera: {Camera: }
  /Canvas: {Canvas: }
)");
    }

    static const Quest& TrailQuest() { return *GetMetaGame().Progression().FindQuest(TRAIL_QUEST); }

    // A trail whose quest has had that many tiles cleared.
    Ref<SecretsTrailLevelStartQuestVisuals> OpenTrail(int cleared) {
        GetMetaGame().Cheats().ActivateQuest(TRAIL_QUEST);
        GetMetaGame().Cheats().SetConsumables(ConsumableType::SecretToken, 1000);
        const std::optional<QuestState> before = GetMetaGame().GetQuestState(TRAIL_QUEST);
        for (int tile = before ? before->count : 0; tile < cleared; ++tile)
            GetMetaGame().ClaimSecretsQuestProgress(TRAIL_QUEST);
        EXPECT_EQ(GetMetaGame().GetQuestState(TRAIL_QUEST)->count, cleared);
        GetMetaGame().Cheats().SetConsumables(ConsumableType::SecretToken, 0);
        const auto flow = std::make_shared<SecretsLevelFlow>(Player::Instance(), TrailQuest(), Week(),
                                                             LevelFlows::GetEventFlow(), nullptr, nullptr);
        const auto trail =
            Instantiate(Assets::Require<SceneObject>("SecretsTrailLevelStartQuestVisuals"), Find("Canvas"))
                ->GetComponent<SecretsTrailLevelStartQuestVisuals>();
        EXPECT_TRUE(trail->IsValidForLevelFlow(flow));
        trail->Init(nullptr, flow);
        return trail;
    }

    // The tiles still covering the secret, by their place in the grid.
    static std::vector<int> HiddenPlaces(const Ref<SecretsTrailLevelStartQuestVisuals>& trail) {
        std::vector<int> hidden;
        const Ref<Transform> grid = trail->FindChild("Frame/Tiles")->GetTransform();
        for (int place = 0; place < grid->ChildCount(); ++place)
            if (!grid->GetChild(place)->GetSceneObject()->IsActiveSelf()) hidden.push_back(place);
        return hidden;
    }
};

// Tiles go down the left column, along the bottom, up the right and back through the middle, whatever the order in
// which the grid lays them out.
TEST_F(TrailTest, TilesGoInTheirTurnAndACoveredTrailOpensWithItsClearedTilesGone) {
    ASSERT_EQ(TrailQuest().grindAmount, 15);
    const auto trail = OpenTrail(4);
    ASSERT_EQ(trail->SecretTileViews().size(), 15u);
    EXPECT_EQ(HiddenPlaces(trail), (std::vector<int>{0, 5, 10, 11}));

    const Ref<Transform> grid = trail->FindChild("Frame/Tiles")->GetTransform();
    for (size_t turn = 0; turn < trail->SecretTileViews().size(); ++turn) {
        EXPECT_EQ(trail->SecretTileViews()[turn]->GetTransform(),
                  grid->GetChild(SecretsTrailLevelStartQuestVisuals::REVEAL_ORDER[turn]))
            << "turn " << turn;
    }
    EXPECT_EQ(trail->TokenCounter()->MaxProgress(), 20) << "the fifth tile of a secret with no clue found yet";
}

// The secret's words tell what it is, so they wait until no tile covers it; then they stand whole on their own plaque
// below its picture and within the frame: on the frame's dark wood bare words could not be read, they ran over the
// foot of the picture, and they showed in the gaps between the tiles.
TEST_F(TrailTest, TheSecretsWordsWaitForTheLastTileAndStandOnTheirPlaqueBelowItsPicture) {
    const auto itemView = [](const Ref<SecretsTrailLevelStartQuestVisuals>& trail) {
        const Ref<SceneObject> item = trail->FindChild("Frame/Item");
        EXPECT_TRUE(item && item->GetTransform()->ChildCount() == 1);
        return item && item->GetTransform()->ChildCount() == 1 ? item->GetTransform()->GetChild(0)->GetSceneObject()
                                                               : nullptr;
    };
    for (const int cleared : {0, 14}) {
        const auto covered = OpenTrail(cleared);
        Step();
        const Ref<SceneObject> view = itemView(covered);
        ASSERT_TRUE(view);
        EXPECT_FALSE(view->FindDescendant("Caption")->IsActiveInHierarchy()) << cleared << " tiles cleared";
        Destroy(covered->GetSceneObject());
    }
    const auto trail = OpenTrail(15);
    Step();
    const Ref<SceneObject> view = itemView(trail);
    ASSERT_TRUE(view);
    ASSERT_TRUE(view->FindDescendant("Caption")->IsActiveInHierarchy()) << "every tile cleared";
    const auto rectOf = [&](const char* path) {
        const Ref<SceneObject> found = view->FindDescendant(path);
        EXPECT_TRUE(found) << path;
        return found ? RectTransform::Of(found)->WorldRect() : Rect();
    };
    const Rect frame = RectTransform::Of(trail->FindChild("Frame"))->WorldRect();
    const Rect picture = rectOf("Icon");
    const Rect plaque = rectOf("Caption");
    const Rect words = rectOf("Description");
    const Ref<Text> text = view->FindDescendant("Description")->GetComponent<Text>();
    ASSERT_TRUE(text);
    EXPECT_FALSE(text->GetText().empty()) << "the secret's words";
    EXPECT_TRUE(text->Fits()) << text->GetText();
    EXPECT_TRUE(plaque.Contains(words.Min()) && plaque.Contains(words.Max())) << "the words on their plaque";
    EXPECT_TRUE(frame.Contains(plaque.Min()) && frame.Contains(plaque.Max())) << "the plaque within the frame";
    EXPECT_FALSE(plaque.Overlaps(picture)) << "the plaque below the picture";
}

// On the level start popup of a Secrets week the trail keeps to its place beside the week's badges: the streak's, with
// its timer, and the league's stand clear of it and of each other, and the trail stays below the title.
TEST_F(TrailTest, TheTrailAndTheBadgesOfTheLevelStartPopupLeaveOneAnotherRoom) {
    const Ref<SceneObject> popup = Instantiate(Assets::Require<SceneObject>("LevelStartPopup"), Find("Canvas"));
    const auto trail = OpenTrail(0);
    trail->GetTransform()->SetParent(popup->FindDescendant("Quest")->GetTransform(), Keep::Local);
    Step();
    const auto rectOf = [&](const char* name, const char* part = nullptr) {
        Ref<SceneObject> found = popup->FindDescendant(name);
        if (found && part) found = found->FindDescendant(part);
        EXPECT_TRUE(found) << name;
        return found ? RectTransform::Of(found)->WorldRect() : Rect();
    };
    const Rect frame = RectTransform::Of(trail->FindChild("Frame"))->WorldRect();
    const Rect counter = RectTransform::Of(trail->FindChild("Counter"))->WorldRect();
    const Rect ribbon = rectOf("Ribbon");
    const Rect streak = rectOf("WinStreak");
    const Rect streakTimer = rectOf("WinStreak", "Timer");
    const Rect league = rectOf("League");
    const struct {
        const char* what;
        Rect a, b;
    } apart[] = {
        {"trail and title", frame, ribbon},
        {"trail and streak", frame, streak},
        {"trail and streak timer", frame, streakTimer},
        {"trail and league", frame, league},
        {"counter and league", counter, league},
        {"streak timer and league", streakTimer, league},
        {"streak and league", streak, league},
    };
    for (const auto& [what, a, b] : apart) EXPECT_FALSE(a.Overlaps(b)) << what;
}

// The week's chase hunts no secret of its own: its level popup shows the report's place, as a story level's popup
// does, where the trail would stand, rather than an empty frame.
TEST_F(TrailTest, TheChasesLevelPopupShowsThePlaceOfTheReport) {
    constexpr int KEY = 1901;
    const Quest& key = *GetMetaGame().Progression().FindQuest(KEY);
    const auto chase = std::make_shared<SecretsLeaderboardLevelFlow>(Player::Instance(), key, Week(),
                                                                     LevelFlows::GetEventFlow(), nullptr);
    const Ref<LevelStartPopup> popup =
        PopupHost::Show<LevelStartPopup>({{"levelFlow", std::shared_ptr<ILevelFlow>(chase)}, {"number", "3"}});
    ASSERT_TRUE(popup);
    Step();
    const Ref<SceneObject> place = popup->FindDescendant("Quest");
    ASSERT_TRUE(place);
    const auto picture = place->GetComponentInChildren<SagaLevelStartQuestVisuals>();
    ASSERT_TRUE(picture) << "the chase's popup shows no picture";
    EXPECT_FALSE(place->GetComponentInChildren<SecretsTrailLevelStartQuestVisuals>());
    const Ref<LocalizedText> name = picture->FindChild("Place/Name")->GetComponent<LocalizedText>();
    EXPECT_EQ(name->LocalizationKey(), LocationData::GetLocalizationName(chase->LocationId()));
    popup->Close();
    Wait(1);
}

// The leaderboard button's bubbles rise over the boosters to take along: they leave all but the one nearest the button
// in sight, and a tap on a bubble only takes it away, without picking the booster beneath it.
TEST_F(TrailTest, TheLeaderboardsBubblesCoverOneBoosterAtMostAndATapOnThemPicksNone) {
    const Quest& key = *GetMetaGame().Progression().FindQuest(1901);
    const auto chase = std::make_shared<SecretsLeaderboardLevelFlow>(Player::Instance(), key, Week(),
                                                                     LevelFlows::GetEventFlow(), nullptr);
    for (const auto& [width, height] : {std::pair{1334, 750}, {1024, 768}}) {
        Screen::SetSize(width, height);
        const Ref<LevelStartPopup> popup =
            PopupHost::Show<LevelStartPopup>({{"levelFlow", std::shared_ptr<ILevelFlow>(chase)}, {"number", "3"}});
        ASSERT_TRUE(StepUntil([&] { return popup && !popup->IsAppearing(); }, 5));
        const Ref<SecretsLeaderboardButton> button =
            popup->GetComponentInChildren<SecretsLeaderboardButton>(Inactive::Include);
        ASSERT_TRUE(button);
        std::vector<Rect> slots;
        for (const Ref<PreGameBoosterView>& slot : popup->PreGameBoosterViews())
            if (slot && slot->IsActiveInHierarchy()) slots.push_back(RectTransform::Of(slot)->WorldRect());
        ASSERT_GE(slots.size(), 2u);
        const float buttonX = RectTransform::Of(button)->WorldRect().Center().x;
        std::ranges::sort(slots, {}, [&](const Rect& slot) { return std::abs(slot.Center().x - buttonX); });
        const struct {
            const char* what;
            std::function<Ref<SceneObject>()> show;
        } tooltips[] = {
            {"the count's", [&] { return button->ShowTooltip(); }},
            {"the new week's", [&] { return button->ShowNewWeekTooltip(); }},
        };
        for (const auto& [name, show] : tooltips) {
            const std::string what = fmt::format("{} at {}x{}", name, width, height);
            const Ref<SceneObject> tooltip = show();
            ASSERT_TRUE(tooltip) << what;
            Wait(0.5);
            const Rect bubble = RectTransform::Of(tooltip->FindChild("Bubble"))->WorldRect();
            for (size_t slot = 1; slot < slots.size(); ++slot)
                EXPECT_FALSE(bubble.Overlaps(slots[slot])) << what << ": over the booster " << slot << " away";
            const auto hits = EventSystem::RaycastAll(ScreenPositionOf(tooltip->FindChild("Bubble")));
            ASSERT_FALSE(hits.empty()) << what;
            const Ref<SceneObject> hit = hits.front().object;
            EXPECT_TRUE(hit == tooltip || hit->GetTransform()->IsChildOf(tooltip))
                << what << ": a tap on the bubble reaches " << hit->HierarchyPath();
            Click(Vec2(5, 5));
            Step();
        }
        // Closed, its flow would look for the map's home screen.
        Destroy(popup->GetSceneObject());
        Step();
    }
}

// The counter's bubble speaks of the tiles above it and of the boosters below: it stands beside the counter and covers
// neither, whole on the screen.
TEST_F(TrailTest, TheCountersBubbleLeavesTheTilesAndTheBoostersInSight) {
    const auto flow = std::make_shared<SecretsLevelFlow>(Player::Instance(), TrailQuest(), Week(),
                                                         LevelFlows::GetEventFlow(), nullptr, nullptr);
    GetMetaGame().Cheats().ActivateQuest(TRAIL_QUEST);
    for (const auto& [width, height] : {std::pair{1334, 750}, {1024, 768}, {2560, 1080}}) {
        const std::string what = fmt::format("at {}x{}", width, height);
        Screen::SetSize(width, height);
        const Ref<LevelStartPopup> popup =
            PopupHost::Show<LevelStartPopup>({{"levelFlow", std::shared_ptr<ILevelFlow>(flow)}, {"number", "3"}});
        ASSERT_TRUE(StepUntil([&] { return popup && !popup->IsAppearing(); }, 5)) << what;
        const auto trail = popup->GetComponentInChildren<SecretsTrailLevelStartQuestVisuals>();
        ASSERT_TRUE(trail) << what;
        const Ref<SceneObject> tooltip = trail->TokenCounter()->ShowTooltip();
        ASSERT_TRUE(tooltip) << what;
        Wait(0.5);
        const Rect bubble = RectTransform::Of(tooltip->FindChild("Bubble"))->WorldRect();
        EXPECT_FALSE(bubble.Overlaps(RectTransform::Of(trail->FindChild("Frame"))->WorldRect())) << what;
        for (const Ref<PreGameBoosterView>& slot : popup->PreGameBoosterViews()) {
            if (slot && slot->IsActiveInHierarchy())
                EXPECT_FALSE(bubble.Overlaps(RectTransform::Of(slot)->WorldRect())) << what << ": over a booster";
        }
        const Rect screen = RectTransform::Of(popup->GetSceneObject())->WorldRect();
        EXPECT_TRUE(screen.Contains(bubble.Min()) && screen.Contains(bubble.Max())) << what;
        Click(Vec2(5, 5));
        Step();
        Destroy(popup->GetSceneObject());
        Step();
    }
}

// Tokens won in the level are held back until they have flown in, then counted up to what is owned.
TEST_F(TrailTest, WonTokensArriveBeforeTheyAreCounted) {
    const auto trail = OpenTrail(0);
    GetMetaGame().Cheats().SetConsumables(ConsumableType::SecretToken, 12);
    const Ref<SecretTokenCounterView> counter = trail->TokenCounter();
    trail->SetLevelResultTokens(5);
    EXPECT_EQ(counter->CurrentProgress(), 7);
    EXPECT_TRUE(counter->IsLocked());
    counter->UnlockValue();
    EXPECT_TRUE(counter->IsAnimating());
    Wait(2);
    EXPECT_EQ(counter->CurrentProgress(), 10) << "capped at the price of the next tile";
}

// A won level's tokens fly from the top bar into the trail's counter on the level's popup, then into its leaderboard
// button; each holds them back until they have landed on it.
TEST_F(TrailTest, TheTokensLandOnTheTrailsCounterAndThenOnTheLeaderboardButton) {
    GetPlayer().MasterConfiguration()->clientConfig.secretsLeaderboardAlwaysUnlocked = true;
    auto& states = GetMetaGame().State().gameEventStates;
    std::erase_if(states, [&](const meta::GameEventState& state) { return state.id == Week()->Id(); });
    states.push_back({.id = Week()->Id(), .progress = 80});
    GetMetaGame().Cheats().ActivateQuest(TRAIL_QUEST);
    GetMetaGame().Cheats().SetConsumables(ConsumableType::SecretToken, 12);
    const auto flow = std::make_shared<SecretsLevelFlow>(Player::Instance(), TrailQuest(), Week(),
                                                         LevelFlows::GetEventFlow(), nullptr, nullptr);
    const Ref<LevelStartPopup> popup =
        PopupHost::Show<LevelStartPopup>({{"levelFlow", std::shared_ptr<ILevelFlow>(flow)}, {"number", "3"}});
    ASSERT_TRUE(StepUntil([&] { return popup && !popup->IsAppearing(); }, 5));
    const auto trail = popup->GetComponentInChildren<SecretsTrailLevelStartQuestVisuals>(Inactive::Include);
    const auto button = popup->GetComponentInChildren<SecretsLeaderboardButton>(Inactive::Include);
    ASSERT_TRUE(trail && trail->TokenCounter() && button);
    const Ref<SecretTokenCounterView> counter = trail->TokenCounter();
    const auto count = [&] { return button->FindChild("Shown/Progress/Count")->GetComponent<Text>()->GetText(); };
    trail->SetLevelResultTokens(5);
    button->SetLevelResultTokens(5);
    ASSERT_TRUE(counter->IsLocked());
    ASSERT_EQ(count(), "75/100");

    const Ref<RewardFlight> bar = RewardFlight::CreateCounters(Find("Canvas"), false, false, false);
    ASSERT_TRUE(bar);
    RewardFlight::Rewards rewards;
    rewards.consumables = {{ConsumableType::SecretToken, 5}};
    const Routine flight = bar->GiveRewards(rewards, Vec3(0, 0, 0), {}, false);
    Step();
    EXPECT_TRUE(counter->IsLocked()) << "counted before the tokens landed";
    EXPECT_EQ(count(), "75/100") << "counted before the tokens landed";
    ASSERT_TRUE(StepUntil([&] { return flight.IsFinished(); }, 10));
    EXPECT_FALSE(counter->IsLocked());
    EXPECT_EQ(count(), "80/100");
}

// The week's level as far as its home screen asks it: the level just won and what it paid.
class WonWeeklyLevel final : public ISecretsLeaderboardLevel {
public:
    explicit WonWeeklyLevel(ConsumableBalances paid) : m_paid(std::move(paid)) {}

    const std::string& SecretsEventId() const override { return m_eventId; }
    const quillby::Quest& Quest() const override { return m_quest; }
    std::optional<ContentTable> LeaderboardContent() const override { return ContentTable{}; }
    std::optional<MetaGameRewards> LevelCompletionRewards() const override {
        return MetaGameRewards{.consumables = m_paid};
    }
    void StartLevel() override {}
    void ShowLeaderboard() override {}
    void ShowProfile() override {}

private:
    ConsumableBalances m_paid;
    std::string m_eventId;
    quillby::Quest m_quest;
};

// The counters wait for the won level's coins to land, and then follow the purse again as it is spent.
TEST_F(SecretsScreensTest, TheHomeScreensCountersFollowTheCoinsAgainOnceTheLevelsHaveLanded) {
    Spawn(R"(
Screen:
  /Camera: {Camera: }
  /Canvas: {Canvas: }
)");
    Instantiate(Assets::Require<MainHUDTopBar>("MainHUDTopBar"), Find("Canvas"));
    const Ref<RewardFlight> bar = RewardFlight::Instance();
    ASSERT_TRUE(bar);
    const Ref<ConsumableAmountLabel> coins = bar->CoinCounter();
    const auto setCoins = [](int64_t amount) {
        GetMetaGame().Cheats().SetConsumables(ConsumableType::Coins, amount);
        EventManager::Fire<GameEvents::ConsumableUpdated>();
    };
    setCoins(200);
    Step();
    ASSERT_EQ(coins->Value(), 200);

    // The level paid 30 before the home screen opens on it.
    setCoins(230);
    const auto view =
        Instantiate(Assets::Require<SceneObject>("SecretsEventView"), Find("Canvas"))->GetComponent<SecretsEventView>();
    view->Init(std::make_shared<WonWeeklyLevel>(ConsumableBalances{{ConsumableType::Coins, 30}}), true);
    Step();
    EXPECT_EQ(coins->Value(), 200) << "counted before the coins landed";
    Reach("the coins landed", [&] { return coins->Value() == 230; }, 10);
    Wait(1);

    setCoins(180);
    Reach("the counter following the purse", [&] { return coins->Value() == 180; }, 5);
}

}  // namespace
}  // namespace quillby::game
