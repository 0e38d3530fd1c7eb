// The win streak's and double tokens' widgets, and the overlay that says what giving a level up costs: each with the
// game's own templates, for events that the test announces to the meta-game as the server would.

#include <functional>
#include <limits>

#include "engine/platform/screen.h"
#include "engine/render/render_queue.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/controls/scroll_view.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "framework/input/input_manager.h"
#include "framework/ui/tags/label_tags.h"
#include "game/backend/server/game_server.h"
#include "game/content/content_database.h"
#include "game/content/data/configuration_data.h"
#include "game/content/data/consumable_data.h"
#include "game/content/localization/localized_text.h"
#include "game/content/localization/localizer.h"
#include "game/content/localization/runtime_localization_provider.h"
#include "game/content/story/character_visuals.h"
#include "game/content/story/location_data.h"
#include "game/content/story/quest_data.h"
#include "game/events/double_token/double_token_event_button.h"
#include "game/events/double_token/double_token_event_popup.h"
#include "game/events/double_token/double_token_level_hud_button.h"
#include "game/events/double_token/double_token_out_of_moves_view.h"
#include "game/events/double_token/double_token_tag.h"
#include "game/events/events_level_fail_overlay.h"
#include "game/events/leaderboard_view.h"
#include "game/events/secrets/secret_token_counter_view.h"
#include "game/events/secrets/secrets_leaderboard_button.h"
#include "game/events/win_streak/win_streak_badge.h"
#include "game/events/win_streak/win_streak_event_popup.h"
#include "game/events/win_streak/win_streak_level_fail_overlay.h"
#include "game/events/win_streak/win_streak_reward.h"
#include "game/events/win_streak/win_streak_reward_icon.h"
#include "game/events/zudez_izad/zudez_izad_badge.h"
#include "game/events/zudez_izad/zudez_izad_event_intro_popup.h"
#include "game/events/zudez_izad/zudez_izad_personal_goal_view.h"
#include "game/events/zudez_izad/zudez_izad_popup.h"
#include "game/events/zudez_izad/zudez_izad_reward_icon.h"
#include "game/flow/base_game_flow.h"
#include "game/flow/base_level_flow.h"
#include "game/level_ui/banners/event_level_end_banner.h"
#include "game/level_ui/ingame_left_bar.h"
#include "game/level_ui/popups/level_completed_popup.h"
#include "game/level_ui/popups/loss_aversion_overlay.h"
#include "game/story/quest_hotspot.h"
#include "game/story/quest_target_location_view.h"
#include "game/story/story_visuals.h"
#include "game/widgets/double_token_icon.h"
#include "game/widgets/level_end_badge.h"
#include "shared/meta/meta_game.h"
#include "standins/stand_ins.h"
#include "tests/support/game/game_test.h"
#include "tests/support/meta/mock_events.h"

namespace quillby::game {
namespace {

using Status = WinStreakReward::Status;
using Reason = LevelLeavingInterruptReason;

// A level as far as the widgets see one: the multiplier that the meta-game gave it when it was made, and what it
// promises for a win.
class PlainLevelFlow final : public BaseLevelFlow {
public:
    explicit PlainLevelFlow(ConsumableBalances rewards = {})
        : BaseLevelFlow(Player::Instance(), nullptr, nullptr), m_rewards(std::move(rewards)) {}

    bool IsActive() const override { return true; }
    bool ShouldStart() const override { return false; }
    bool Equals(const ILevelFlow& other) const override { return &other == this; }
    std::optional<MetaGameRewards> LevelCompletionRewards() const override {
        return MetaGameRewards{.consumables = m_rewards};
    }

private:
    ConsumableBalances m_rewards;
};

// A level of a Secrets week that pays tokens.
class SecretsWeekLevelFlow final : public BaseLevelFlow {
public:
    SecretsWeekLevelFlow() : BaseLevelFlow(Player::Instance(), nullptr, nullptr) {}

    bool IsActive() const override { return true; }
    bool ShouldStart() const override { return false; }
    bool Equals(const ILevelFlow& other) const override { return &other == this; }
    meta::GameState GameState() const override { return meta::GameState::Secrets; }
    std::optional<MetaGameRewards> LevelCompletionRewards() const override {
        return MetaGameRewards{.consumables = {{ConsumableType::SecretToken, 10}}};
    }
};

// Where a label's words are drawn, in the world: from the first letter's left to the last one's right, and from the
// tops of its capitals to the tails of its lowest line.
Rect WordsOf(const Ref<Text>& words) {
    constexpr float CAPITALS = 0.75f, TAILS = 0.3f;  // Above and under the line, in ems.
    const float size = words->FittedSize();
    constexpr float FAR = std::numeric_limits<float>::infinity();
    Vec2 min{FAR, FAR}, max{-FAR, -FAR};
    for (int character = 0; character <= words->CharacterCount(); ++character) {
        const Vec2 caret = words->CaretPosition(character);
        for (const float rise : {CAPITALS * size, -TAILS * size}) {
            const Vec3 point = words->GetTransform()->TransformPoint({caret.x, caret.y + rise, 0});
            min = {std::min(min.x, point.x), std::min(min.y, point.y)};
            max = {std::max(max.x, point.x), std::max(max.y, point.y)};
        }
    }
    return Rect::FromMinMax(min, max);
}

class LiveEventWidgetsTest : public test::GameTest {
protected:
    struct Announcement {
        bool winStreak = false;
        bool resetToZero = false;
        bool league = false;
        bool doubleTokens = false;
        bool secrets = false;
    };

    // With every kind of event switched on, as the server's configuration may have them.
    LiveEventWidgetsTest() {
        BootToSplash();
        ClientConfiguration& client = GetPlayer().MasterConfiguration()->clientConfig;
        client.isZudezIzadEnabled = client.isDoubleTokenEnabled = client.secretsEnabled = true;
        GetPlayer().MasterConfiguration()->economyConfig.zudezIzadConfig.ScoreValues = {30, 20, 10};
        // Ten levels in, past where the events begin.
        GetMetaGame().Cheats().SetChapterProgress(2);
        GetMetaGame().Cheats().SetLevelProgress(6);
    }

    // Running since a minute ago, from the second level on.
    // Each announcement of a league is a new one, with no tries of its own yet.
    void Announce(Announcement what) {
        meta::MetaGame& metaGame = GetMetaGame();
        const DateTime started = metaGame.Now() - TimeSpan::FromMinutes(1);
        meta::MetaGameEventManager::Configuration events;
        events.playerTag = "player";
        if (what.winStreak) {
            events.winStreakEvents = {meta::MockWinStreakEvent(started, 1)};
            events.winStreakEvents.back().resetToZero = what.resetToZero;
        }
        if (what.league)
            events.zudezIzadEvents = {
                meta::MockZudezIzadEvent(started, "player", fmt::format("league{}", ++m_leagues), 0, 1)};
        if (what.doubleTokens) events.doubleTokenEvents = {meta::MockDoubleTokenEvent(started, "doubling", 1)};
        if (what.secrets) {
            events.secretsEvents = {meta::MockSecretsEvent(started, {.id = "week"})};
            events.secretsEvents.back().levelThreshold = 1;
        }
        metaGame.SetupEvents(&events, true);
    }

    static std::shared_ptr<meta::WinStreakEvent> Streak() { return GetMetaGame().GetWinStreakEvent(); }
    // That many levels won in a row.
    static void Win(int levels) {
        for (int level = 0; level < levels; ++level) {
            Streak()->OnLevelStarted();
            Streak()->OnLevelCompleted();
        }
    }
    // A league level tried and lost that often.
    static void FailLeagueLevel(int tries) {
        const auto league = GetMetaGame().GetZudezIzadEvent();
        for (int attempt = 0; attempt < tries; ++attempt) {
            league->OnLevelPreStarted();
            league->OnLevelStarted();
            league->OnLevelFailed();
        }
    }

    // On a screen of its own.
    template <class T>
    Ref<T> Make(const std::string& templateName) {
        return Place(templateName)->GetComponent<T>();
    }
    Ref<SceneObject> Place(const std::string& templateName) {
        const int number = ++m_made;
        const Ref<SceneObject> screen = Spawn(fmt::format(R"(
Screen{0}:
  /Camera: {{Camera: }}
  /Canvas{0}: {{Canvas: }}
)",
                                                          number));
        const Ref<SceneObject> widget =
            Instantiate(Assets::Require<SceneObject>(templateName), screen->FindChild(fmt::format("Canvas{}", number)));
        Step();
        return widget;
    }

    static Ref<Sprite> SpriteOf(const Ref<SceneElement>& root, std::string_view path) {
        return root->FindChild(path)->GetComponent<Image>()->GetSprite();
    }
    static bool IsShown(const Ref<SceneElement>& root, std::string_view path) {
        return root->FindChild(path)->IsActiveSelf();
    }
    static Ref<Sprite> Art(std::string_view name) { return Assets::Require<Sprite>(name); }

private:
    int m_made = 0;
    int m_leagues = 0;
};

// Each status shows its own parts; higher levels than the art has reuse its last plate, and no level has none.
TEST_F(LiveEventWidgetsTest, ARewardLevelShowsItsPlateUnderOrWithoutItsCloche) {
    Announce({.winStreak = true});
    const Ref<WinStreakReward> reward = Make<WinStreakReward>("WinStreakReward");
    const struct {
        Status status;
        bool check, reward, cloche;
    } cases[] = {
        {Status::Claimed, true, false, true},
        {Status::Current, false, true, false},
        {Status::Forthcoming, false, true, true},
        {Status::ResetToZero, false, false, false},
    };
    for (const auto& [status, check, shown, cloche] : cases) {
        reward->SetRewardLevel(Streak(), 2, status);
        EXPECT_EQ(IsShown(reward, "Check"), check) << static_cast<int>(status);
        EXPECT_EQ(IsShown(reward, "Booster"), shown) << static_cast<int>(status);
        EXPECT_EQ(IsShown(reward, "Cloche"), cloche) << static_cast<int>(status);
        EXPECT_EQ(SpriteOf(reward, "Plate"), Art("streak/plate2"));
    }
    reward->SetRewardLevel(Streak(), 2, Status::Current);
    EXPECT_TRUE(SpriteOf(reward, "Booster/Icon")) << "the level's booster";
    EXPECT_TRUE(IsShown(reward, "Booster/Icon"));

    reward->SetRewardLevel(Streak(), 9, Status::Current);
    EXPECT_EQ(SpriteOf(reward, "Plate"), Art("streak/plate4"));
    EXPECT_EQ(SpriteOf(reward, "Cloche"), Art("streak/cloche4"));
    EXPECT_FALSE(IsShown(reward, "Booster/Icon")) << "no booster beyond the ladder";
    reward->SetRewardLevel(Streak(), -1, Status::Current);
    EXPECT_FALSE(SpriteOf(reward, "Plate"));
    EXPECT_FALSE(SpriteOf(reward, "Cloche"));

    // A reward drawn with nothing but a plate still takes every call.
    const Ref<SceneObject> bare = Spawn(R"(
BarePlate:
  WinStreakReward: {plateSprites: [streak/plate1], plateImage: Plate}
  /Plate: {Image: }
)");
    Step();
    bare->GetComponent<WinStreakReward>()->SetRewardLevel(Streak(), 3, Status::Claimed);
    bare->GetComponent<WinStreakReward>()->ShowParticles(true);
    EXPECT_EQ(SpriteOf(bare, "Plate"), Art("streak/plate1"));
}

// A level given up shows the reward level held beside the one below: on the ladder that the server runs, no two
// levels may look alike, or the fall shows the same picture twice.
TEST_F(LiveEventWidgetsTest, EveryRewardLevelOfTheLadderLooksItsOwn) {
    Announce({.winStreak = true});
    const Ref<WinStreakReward> reward = Make<WinStreakReward>("WinStreakReward");
    std::vector<std::pair<Ref<Sprite>, Ref<Sprite>>> looks;
    for (int level = 0; level <= static_cast<int>(Streak()->Config().streakLevels.size()); ++level) {
        reward->SetRewardLevel(Streak(), level, Status::Current);
        const Ref<Sprite> booster = IsShown(reward, "Booster/Icon") ? SpriteOf(reward, "Booster/Icon") : nullptr;
        looks.emplace_back(SpriteOf(reward, "Plate"), booster);
    }
    for (size_t level = 1; level < looks.size(); ++level)
        EXPECT_NE(looks[level], looks[level - 1]) << "reward level " << level << " looks like the one below it";
}

// The mock's ladder takes 1, 1, 2, 2 and 3 wins: nine in all.
TEST_F(LiveEventWidgetsTest, TheLadderMarksTheWinsClaimedTheCurrentOneAndThoseToCome) {
    Announce({.winStreak = true});
    ASSERT_EQ(Streak()->TotalNumberOfStreakLevels(), 9);
    const auto statuses = [](const std::vector<WinStreakEventPopup::Tile>& tiles) {
        std::string letters;
        for (const auto& tile : tiles) letters += "ZCF-"[static_cast<int>(tile.status)];
        return letters;
    };
    const struct {
        int wins;
        bool showClaimed;
        const char* expected;
    } cases[] = {
        {0, true, "FFFFFFFFF"}, {4, true, "ZZZCFFFFF"},  {4, false, "ZCFFFFF"},
        {9, true, "ZZZZZZZZC"}, {12, true, "ZZZZZZZZC"}, {12, false, "ZC"},
    };
    int played = 0;
    for (const auto& [wins, showClaimed, expected] : cases) {
        Win(wins - played);
        played = wins;
        const auto tiles = WinStreakEventPopup::ListTiles(*Streak(), showClaimed);
        EXPECT_EQ(statuses(tiles), expected) << wins << " wins";
        if (showClaimed && !tiles.empty()) {
            EXPECT_EQ(tiles.front().rewardLevel, 1);
            EXPECT_EQ(tiles.back().rewardLevel, 5);
        }
    }
}

// A ladder that the server makes longer than a streak can climb lists the wins that can be counted, and no more.
TEST_F(LiveEventWidgetsTest, TheLadderEndsAtTheMostWinsAStreakCounts) {
    meta::MetaGameEventManager::Configuration events{.playerTag = "player"};
    events.winStreakEvents = {meta::MockWinStreakEvent(GetMetaGame().Now() - TimeSpan::FromMinutes(1), 1)};
    events.winStreakEvents.back().streakLevels.push_back({100000, {"PreGameBoosterStreakPack5"}});
    GetMetaGame().SetupEvents(&events, true);
    const auto tiles = WinStreakEventPopup::ListTiles(*Streak(), true);
    EXPECT_EQ(tiles.size(), size_t{meta::WinStreakProgress::MAX_PROGRESS});
    EXPECT_EQ(tiles.back().rewardLevel, 5);
}

// The streak counts only the wins since the player's first level in it; the popup words a streak of none as one to
// come, so that it never reads as the count of the wins that brought the player here.
TEST_F(LiveEventWidgetsTest, ThePopupCountsTheWinsInARowOrTheOneToCome) {
    Announce({.winStreak = true});
    const struct {
        int wins;
        bool lostAfter;
        const char* shown;
    } cases[] = {
        {0, false, "Your streak starts with your next win."},
        {2, false, "Wins in a row: 2"},
        {1, true, "Your streak starts with your next win."},
        {1, false, "Wins in a row: 1"},
    };
    for (const auto& [wins, lostAfter, shown] : cases) {
        Win(wins);
        if (lostAfter) {
            Streak()->OnLevelStarted();
            Streak()->OnLevelFailed();
        }
        const Ref<WinStreakEventPopup> popup = PopupHost::Show<WinStreakEventPopup>();
        Wait(0.5);
        EXPECT_EQ(popup->FindChild("Panel/Streak/Label")->GetComponent<Text>()->GetText(), shown);
        popup->Close();
        Wait(0.5);
    }
}

TEST_F(LiveEventWidgetsTest, ThePopupScrollsToThePreviousWinAndClosesWhenTheStreakEnds) {
    Announce({.winStreak = true});
    Win(2);
    Ref<WinStreakEventPopup> popup = PopupHost::Show<WinStreakEventPopup>();
    Wait(0.5);
    ASSERT_EQ(popup->ListItems().size(), 9u);
    for (size_t step = 0; step < popup->ListItems().size(); ++step) {
        const Ref<SceneObject>& tile = popup->ListItems()[step];
        EXPECT_TRUE(tile->FindChild("Reward/Plate")->IsActiveInHierarchy()) << "every win shows its plate";
        // Under each plate, the number of the win that reaches it, so that the ladder reads as a count.
        const Ref<SceneObject> number = tile->FindChild("Win");
        ASSERT_TRUE(number);
        EXPECT_TRUE(number->IsActiveInHierarchy());
        EXPECT_EQ(number->GetComponent<Text>()->GetText(), std::to_string(step + 1));
        EXPECT_FALSE(RectTransform::Of(number)->WorldRect().Overlaps(
            RectTransform::Of(tile->FindChild("Reward/Plate"))->WorldRect()))
            << "the number lies on the plate";
    }
    const Ref<ScrollView> ladder = popup->GetComponentInChildren<ScrollView>();
    const float start = ladder->Content()->AnchoredPosition().x;
    popup->Close();
    Wait(0.5);

    Win(2);
    popup = PopupHost::Show<WinStreakEventPopup>();
    Wait(0.5);
    Ref<RectTransform> content = popup->GetComponentInChildren<ScrollView>()->Content();
    EXPECT_LT(content->AnchoredPosition().x, start) << "two wins do not scroll; four do";
    const Ref<RectTransform> previous = RectTransform::Of(popup->ListItems()[2]);
    EXPECT_NEAR(content->AnchoredPosition().x + previous->AnchoredPosition().x, previous->Size().x / 2, 1)
        << "the third win starts the view";
    popup->Close();
    Wait(0.5);

    // Near the top of the ladder the view stops at the end of the list.
    Win(5);
    popup = PopupHost::Show<WinStreakEventPopup>();
    Wait(0.5);
    const Ref<ScrollView> full = popup->GetComponentInChildren<ScrollView>();
    content = full->Content();
    EXPECT_NEAR(content->AnchoredPosition().x, full->Viewport()->Size().x - content->Size().x, 1);

    GetMetaGame().SetupEvents(nullptr, true);
    Wait(0.5);
    EXPECT_FALSE(popup) << "closed once the streak was gone";
}

// Hidden until shown; after the win that completes a level it pops in at the level before and grows to the new one.
TEST_F(LiveEventWidgetsTest, TheIconPlaysTheLevelGainedFromTheLevelBefore) {
    Announce({.winStreak = true});
    const Ref<WinStreakRewardIcon> icon = Make<WinStreakRewardIcon>("WinStreakRewardIcon");
    EXPECT_FALSE(icon->IsActiveSelf());
    EXPECT_FALSE(icon->IsWinStreakActive());
    Win(4);
    ASSERT_TRUE(icon->IsWinStreakActive());
    ASSERT_EQ(Streak()->RewardLevel(), 3);
    EXPECT_TRUE(icon->IsRewardLevelUpdated());

    const Routine levelUp = icon->ShowRewardLevelUpdate();
    ASSERT_TRUE(levelUp);
    Step();
    EXPECT_TRUE(icon->IsActiveSelf());
    EXPECT_EQ(SpriteOf(icon, "Reward/Plate"), Art("streak/plate2"));
    EXPECT_TRUE(StepUntil([&] { return levelUp.IsFinished(); }, 5));
    EXPECT_EQ(SpriteOf(icon, "Reward/Plate"), Art("streak/plate3"));
    EXPECT_NEAR(icon->GetTransform()->LocalScale().x, 1, 1e-3) << "back to its own size";

    Win(1);
    EXPECT_FALSE(icon->IsRewardLevelUpdated()) << "a win inside a level";

    GetMetaGame().SetupEvents(nullptr, true);
    EXPECT_FALSE(icon->ShowRewardLevel());
    EXPECT_FALSE(icon->ShowRewardLevelUpdate());
    EXPECT_FALSE(icon->TryShowRewardLevelStatus(true));
    Wait(0.5);
    EXPECT_NEAR(icon->GetTransform()->LocalScale().x, 0, 1e-3) << "shrunk away with the streak";
}

// On the won level's popup, as the popup sees it: nothing without a joined streak, else a moment after the popup is up
// the level gained, here from the second plate to the third.
TEST_F(LiveEventWidgetsTest, TheIconShowsTheWonLevelOnItsPopupOnlyForAJoinedStreak) {
    Announce({.winStreak = true});
    const Ref<WinStreakRewardIcon> icon = Make<WinStreakRewardIcon>("WinStreakRewardIcon");
    const Ref<ILevelEndBadge> badge = icon.As<ILevelEndBadge>();
    ASSERT_TRUE(badge);
    Routine shown = RunRoutine(icon, badge->CoShowLevelResult());
    EXPECT_TRUE(StepUntil([&] { return shown.IsFinished(); }, 1));
    EXPECT_FALSE(icon->IsActiveSelf()) << "no streak joined yet";

    Win(4);
    shown = RunRoutine(icon, badge->CoShowLevelResult());
    Wait(0.2f);
    EXPECT_FALSE(icon->IsActiveSelf()) << "it waits for the popup to be up";
    EXPECT_TRUE(StepUntil([&] { return shown.IsFinished(); }, 5));
    EXPECT_TRUE(icon->IsActiveSelf());
    EXPECT_EQ(SpriteOf(icon, "Reward/Plate"), Art("streak/plate3"));
}

TEST_F(LiveEventWidgetsTest, TheBadgeOpensTheStreakAndShrinksAwayWhenItEnds) {
    Announce({.winStreak = true});
    Win(2);
    const Ref<WinStreakBadge> badge = Make<WinStreakBadge>("WinStreakBadge");
    Step();
    EXPECT_EQ(SpriteOf(badge, "Reward/Plate"), Art("streak/plate2"));
    EXPECT_TRUE(IsShown(badge, "Timer"));
    badge->OnClick();
    Wait(0.5);
    EXPECT_TRUE(PopupHost::IsOpen<WinStreakEventPopup>());
    PopupHost::Get<WinStreakEventPopup>()->Close();
    Wait(0.5);

    GetMetaGame().SetupEvents(nullptr, true);
    badge->OnClick();
    Wait(0.5);
    EXPECT_FALSE(PopupHost::IsOpen<WinStreakEventPopup>()) << "a tap without a streak";
    EXPECT_NEAR(badge->GetTransform()->LocalScale().x, 0, 1e-3);
}

// The streak runs out on the clock while the player reads its ladder: the popup and the badge go together, and the
// popup says why once, not on every frame of its way out.
TEST_F(LiveEventWidgetsTest, TheLadderOpenAtTheStreaksEndClosesOnceWithItsBadge) {
    Announce({.winStreak = true});
    Win(2);
    const Ref<WinStreakBadge> badge = Make<WinStreakBadge>("WinStreakBadge");
    badge->OnClick();
    Wait(0.5);
    const Ref<WinStreakEventPopup> popup = PopupHost::Get<WinStreakEventPopup>();
    ASSERT_TRUE(popup);

    int closings = 0;
    const LogListener listener([&](LogLevel, std::string_view message) {
        if (message.find("Win streak event was ended") != std::string_view::npos) ++closings;
    });
    const auto streak = Streak();
    standins::StandIns::Start().MoveClock(TimeSpan::FromSeconds(streak->GetSecondsLeft() + 1));
    ASSERT_TRUE(streak->IsEnded());
    Wait(1);
    EXPECT_FALSE(popup) << "closed at the end";
    EXPECT_EQ(closings, 1);
    EXPECT_NEAR(badge->GetTransform()->LocalScale().x, 0, 1e-3) << "the badge shrank away with it";
    EXPECT_EQ(streak->RewardLevel(), 2) << "nothing of the ended streak was taken or given on the way";
}

// The same for double tokens: their popup, open when they run out, closes and says so once.
TEST_F(LiveEventWidgetsTest, TheDoubleTokensPopupOpenAtTheirEndClosesOnce) {
    Announce({.league = true, .doubleTokens = true});
    const Ref<DoubleTokenEventPopup> popup = PopupHost::Show<DoubleTokenEventPopup>();
    Wait(0.5);
    ASSERT_TRUE(popup);

    int closings = 0;
    const LogListener listener([&](LogLevel, std::string_view message) {
        if (message.find("Double token event was ended") != std::string_view::npos) ++closings;
    });
    const auto doubling = GetMetaGame().GetDoubleTokenEvent();
    ASSERT_TRUE(doubling);
    standins::StandIns::Start().MoveClock(TimeSpan::FromSeconds(doubling->GetSecondsLeft() + 1));
    ASSERT_TRUE(doubling->IsEnded());
    Wait(1);
    EXPECT_FALSE(popup) << "closed at the end";
    EXPECT_EQ(closings, 1);
}

TEST_F(LiveEventWidgetsTest, TheStreaksOwnFailOverlayShowsTheLevelHeldAndTheOneBelow) {
    Announce({.winStreak = true});
    Win(4);
    const Ref<WinStreakLevelFailOverlay> overlay = Make<WinStreakLevelFailOverlay>("WinStreakLevelFailOverlay");
    EXPECT_FALSE(overlay->IsActiveSelf()) << "hidden until its popup shows it";
    overlay->SetActive(true);
    Step();
    EXPECT_EQ(SpriteOf(overlay, "Current/Plate"), Art("streak/plate3"));
    EXPECT_EQ(SpriteOf(overlay, "Regressed/Plate"), Art("streak/plate2"));

    GetMetaGame().SetupEvents(nullptr, true);
    overlay->SetActive(false);
    overlay->SetActive(true);
    Step();
    EXPECT_FALSE(overlay->IsActiveSelf()) << "nothing to show without a streak";
}

// The first event that a give-up would punish decides; each reason shows its own layout only.
TEST_F(LiveEventWidgetsTest, TheFailOverlayShowsWhatAGiveUpCostsFirst) {
    const Ref<EventsLevelFailOverlay> overlay = Make<EventsLevelFailOverlay>("EventsLevelFailOverlay");
    EXPECT_FALSE(overlay->IsActiveSelf());
    const auto show = [&](const ILevelFlow& flow) {
        overlay->Fill(&flow);
        Step();
        std::string shown;
        for (const char* layout : {"WinStreak", "League", "Secrets", "DoubleTokens"})
            if (overlay->IsActiveSelf() && IsShown(overlay, layout))
                shown += std::string(shown.empty() ? "" : " ") + layout;
        return shown;
    };

    // A streak at level 3 wins over the league's donut.
    Announce({.winStreak = true, .resetToZero = true, .league = true});
    Win(4);
    EXPECT_EQ(EventsLevelFailOverlay::GetInterruptReason(nullptr), Reason::WinStreakFail);
    EXPECT_EQ(show(PlainLevelFlow()), "WinStreak");
    EXPECT_EQ(SpriteOf(overlay, "WinStreak/Current/Plate"), Art("streak/plate3"));
    EXPECT_FALSE(IsShown(overlay, "WinStreak/Regressed/Cloche")) << "the streak starts over";
    EXPECT_FALSE(IsShown(overlay, "WinStreak/Regressed/Booster"));
    Announce({.winStreak = true, .league = true});
    Win(4);
    EXPECT_EQ(show(PlainLevelFlow()), "WinStreak");
    EXPECT_EQ(SpriteOf(overlay, "WinStreak/Regressed/Plate"), Art("streak/plate2")) << "one level down";

    // No streak to lose: the league's donut, one try in.
    Announce({.league = true});
    FailLeagueLevel(1);
    EXPECT_EQ(show(PlainLevelFlow()), "League");
    EXPECT_EQ(SpriteOf(overlay, "League/Current"), Art("donuts/donut1"));
    EXPECT_EQ(SpriteOf(overlay, "League/Regressed"), Art("donuts/donut2"));
    EXPECT_EQ(overlay->FindChild("League/Kind")->GetComponent<LocalizedRichText>()->LocalizationKey(),
              "ZUDEZ_IZAD/donut2");
    // The name stands under the donut after the failure, and names that one.
    EXPECT_EQ(overlay->FindChild("League/Kind")->GetComponent<Text>()->GetText(), "Plain donut");

    // At the first try with double tokens, the bonus is what is lost.
    Announce({.league = true, .doubleTokens = true});
    const PlainLevelFlow doubled;
    ASSERT_TRUE(doubled.TokenMultiplier());
    EXPECT_EQ(show(doubled), "DoubleTokens");

    // Past its last try the league has nothing left to lose; a Secrets week's tokens are next, counted when there are
    // some.
    Announce({.league = true, .secrets = true});
    FailLeagueLevel(3);
    ASSERT_TRUE(GetMetaGame().GetSecretsEvent());
    EXPECT_EQ(show(PlainLevelFlow()), "Secrets");
    EXPECT_FALSE(IsShown(overlay, "Secrets/Counter"));
    EXPECT_EQ(show(PlainLevelFlow({{ConsumableType::SecretToken, 7}})), "Secrets");
    EXPECT_TRUE(IsShown(overlay, "Secrets/Counter"));
    EXPECT_EQ(overlay->FindChild("Secrets/Counter/Amount")->GetComponent<Text>()->GetText(), "7");

    Announce({});
    EXPECT_EQ(EventsLevelFailOverlay::GetInterruptReason(nullptr), Reason::None);
    EXPECT_EQ(show(PlainLevelFlow()), "");
    EXPECT_FALSE(overlay->IsActiveSelf());
}

// On the out-of-moves popup, what the next win would reach decides: the streak's next reward level before a personal
// goal of the league, whose number the goal's tag shows, each by its own overlay; with nothing at stake no overlay
// shows.
TEST_F(LiveEventWidgetsTest, TheLossOverlayShowsWhatTheNextWinWouldReachFirst) {
    using Reason = LevelLeavingInterruptReason;
    GetPlayer().MasterConfiguration()->economyConfig.zudezIzadConfig.ZudezIzadPersonalGoals = {{.level = 3},
                                                                                               {.level = 1}};
    const Ref<LossAversionOverlay> overlay = Make<LossAversionOverlay>("LossAversionOverlay");
    const PlainLevelFlow level;
    const auto check = [&] {
        Reason reason = Reason::CaseCollection;
        const bool shown = overlay->Check(level, reason);
        Step();
        EXPECT_EQ(shown, reason != Reason::None);
        return reason;
    };

    Announce({.winStreak = true, .league = true});
    Streak()->TryJoinEvent();
    GetMetaGame().GetZudezIzadEvent()->OnLevelPreStarted();
    ASSERT_TRUE(GetMetaGame().GetZudezIzadEvent()->WasActiveAtLevelStart());
    while (Streak()->RequiredForNextRewardLevel() - Streak()->ProgressInCurrentRewardLevel() != 1) Win(1);
    EXPECT_EQ(check(), Reason::WinStreakNextTier);
    EXPECT_TRUE(IsShown(overlay, "WinStreak"));
    EXPECT_FALSE(IsShown(overlay, "League"));
    // Its icon shows the level that this win reaches, still under its cloche.
    const int reached = Streak()->RewardLevel() + 1;
    EXPECT_EQ(SpriteOf(overlay, "WinStreak/Next/Plate"), Art(fmt::format("streak/plate{}", reached)));
    EXPECT_EQ(SpriteOf(overlay, "WinStreak/Next/Cloche"), Art(fmt::format("streak/cloche{}", reached)));
    EXPECT_TRUE(IsShown(overlay, "WinStreak/Next/Cloche"));

    Announce({.winStreak = true, .league = true});
    GetMetaGame().GetZudezIzadEvent()->OnLevelPreStarted();
    ASSERT_FALSE(Streak()->IsJoined());
    EXPECT_EQ(check(), Reason::ZudezIzadPersonalGoal);
    EXPECT_FALSE(IsShown(overlay, "WinStreak"));
    EXPECT_TRUE(IsShown(overlay, "League"));
    EXPECT_FALSE(IsShown(overlay, "League/Goal1")) << "three wins away";
    EXPECT_TRUE(IsShown(overlay, "League/Goal2")) << "one win away";

    Announce({});
    EXPECT_EQ(check(), Reason::None);
    EXPECT_FALSE(IsShown(overlay, "League"));
}

// A won level of a Secrets week whose tokens were doubled marks them with the factor they were multiplied by, stamped
// on their tile at every shape of screen, and one whose tokens were not leaves them unmarked.
TEST_F(LiveEventWidgetsTest, AWonSecretsLevelNamesTheFactorOfItsDoubledTokens) {
    Announce({.league = true, .doubleTokens = true});
    const auto level = std::make_shared<SecretsWeekLevelFlow>();
    ASSERT_TRUE(level->TokenMultiplier());
    for (const auto& [width, height] : {std::pair{1334, 750}, {1024, 768}}) {
        Screen::SetSize(width, height);
        const std::string size = fmt::format("{}x{}", width, height);
        const Ref<LevelCompletedPopup> popup =
            PopupHost::Show<LevelCompletedPopup>({{"levelFlow", std::shared_ptr<ILevelFlow>(level)}});
        ASSERT_TRUE(popup);
        popup->AnimateTokenMultiplier();
        Wait(1);
        const Ref<SceneObject> mark = popup->FindDescendant("Multiplied");
        ASSERT_TRUE(mark);
        EXPECT_TRUE(mark->IsActiveInHierarchy());
        const Ref<SceneObject> factor = mark->FindDescendant("Factor");
        ASSERT_TRUE(factor) << "the mark says nothing";
        EXPECT_EQ(factor->GetComponent<Text>()->GetText(), fmt::format("x{}", level->TokenMultiplier()->multiplier));
        const Ref<Transform> tokens = popup->FindDescendant("Tokens")->GetTransform();
        ASSERT_EQ(tokens->ChildCount(), 1) << size;
        const Rect tile = RectTransform::Of(tokens->GetChild(0))->WorldRect();
        const Rect seal = RectTransform::Of(mark)->WorldRect();
        EXPECT_TRUE(seal.Overlaps(tile)) << "the mark floats away from the tokens at " << size;
        EXPECT_GT(seal.Center().x, tile.Center().x) << "the mark is off the tile's right corner at " << size;
        EXPECT_GT(seal.Center().y, tile.Center().y) << "the mark is off the tile's top corner at " << size;
        EXPECT_GT(seal.Max().x, tile.Max().x) << "the mark hides the tokens at " << size;

        popup->Close();
        ASSERT_TRUE(StepUntil([&] { return !popup; }, 3));
    }

    // Once double tokens are over, its tokens are shown unmarked.
    Announce({.league = true});
    const auto plain = std::make_shared<SecretsWeekLevelFlow>();
    ASSERT_FALSE(plain->TokenMultiplier());
    const Ref<LevelCompletedPopup> unmarked =
        PopupHost::Show<LevelCompletedPopup>({{"levelFlow", std::shared_ptr<ILevelFlow>(plain)}});
    ASSERT_TRUE(unmarked);
    unmarked->AnimateTokenMultiplier();
    Wait(1);
    EXPECT_FALSE(unmarked->FindDescendant("Multiplied")->IsActiveInHierarchy())
        << "marked doubled without double tokens";
}

// An event's time left reads the same on every badge and popup that shows it, and as the standings open over them
// write it: "8h07m45s", never "8h07m" beside it, and "4d1h05m", never "97h".
TEST_F(LiveEventWidgetsTest, EveryEventTimerHasOneStyle) {
    int timers = 0;
    for (const std::string& name : Assets::Names({}, "Template")) {
        const Ref<SceneObject> root = Assets::Load<SceneObject>(name);
        if (!root) continue;
        for (const Ref<TimerTag>& timer : root->GetComponentsInChildren<TimerTag>(Inactive::Include)) {
            if (timer->Tag() != "eventTimer") continue;
            ++timers;
            EXPECT_EQ(timer->TimeFormat(), TimerTag::Format::LongHMS) << name;
        }
    }
    EXPECT_GT(timers, 5);
}

// Each event's token has one picture wherever it shows: as the event's progress, as a consumable, on the board and
// doubled.
TEST_F(LiveEventWidgetsTest, EachTokenHasOnePicture) {
    const Ref<Sprite> donut = ContentDatabase::FindEventType("COLLECTION")->ProgressIcon();
    const Ref<Sprite> secret = ContentDatabase::FindEventType("SECRETS")->ProgressIcon();
    EXPECT_EQ(donut, Art("donuts/donut0"));
    EXPECT_EQ(secret, Art("secrets/token"));
    EXPECT_EQ(ContentDatabase::FindConsumable("SecretToken")->Icon(), secret);

    const Ref<SceneObject> marker = Instantiate(Assets::Require<SceneObject>("SecretToken"));
    EXPECT_EQ(marker->FindChild("Body")->GetComponent<SpriteRenderer>()->GetSprite(), secret);
    EXPECT_EQ(SpriteOf(Place("EventLevelEndBanner"), "Words/Icon"), donut);
    // The double tokens' map button holds the league's donut, not a token drawn anew.
    EXPECT_EQ(SpriteOf(Place("DoubleTokenEventButton"), "Look/Token"), donut);
}

// The league's introduction speaks of donuts and of the player's league: it shows a donut, and names the crest.
TEST_F(LiveEventWidgetsTest, TheLeaguesIntroductionShowsTheDonutAndNamesTheCrest) {
    Announce({.league = true});
    const Ref<ZudezIzadEventIntroPopup> intro = PopupHost::Show<ZudezIzadEventIntroPopup>();
    Wait(1);
    ASSERT_TRUE(intro);
    EXPECT_EQ(SpriteOf(intro, "Panel/Donut"), ContentDatabase::FindEventType("COLLECTION")->ProgressIcon());
    EXPECT_EQ(SpriteOf(intro, "Panel/Crest"), Art("leaderboard/league_1"));
    EXPECT_EQ(intro->FindChild("Panel/Crest/Name")->GetComponent<LocalizedRichText>()->GetText(), "Harbour Beat");
    intro->Close();
}

// A league banner made without its reward pictures says so in the log and still shows the score.
TEST_F(LiveEventWidgetsTest, ALeagueBannerWithoutRewardPicturesLogsItAndGoesOn) {
    Announce({.league = true});
    const Ref<SceneObject> screen = Spawn("Screen: {/Camera: {Camera: }, /Canvas: {Canvas: }}");
    const Ref<SceneObject> canvas = screen->FindChild("Canvas");
    canvas->SetActive(false);
    const Ref<SceneObject> banner = Instantiate(Assets::Require<SceneObject>("EventLevelEndBanner"), canvas);
    ReadInto(*banner->GetComponent<EventLevelEndBanner>(), Json::Parse(R"({"rewardIcons": []})"));
    canvas->SetActive(true);
    Step();
    EXPECT_THAT(TakeErrors(), testing::ElementsAre(testing::HasSubstr("no reward icons")));
    EXPECT_TRUE(banner);
    EXPECT_EQ(banner->FindChild("Words/Score")->GetComponent<Text>()->GetText(), "0");
}

// Outside the Secrets mode only the league's tokens double; without a running league nothing does.
TEST_F(LiveEventWidgetsTest, DoubleTokensShowOnlyWhileTheLeagueRuns) {
    Announce({.doubleTokens = true});
    EXPECT_FALSE(PlainLevelFlow().TokenMultiplier());
    Announce({.league = true, .doubleTokens = true});
    const PlainLevelFlow level;
    ASSERT_TRUE(level.TokenMultiplier());

    const Ref<DoubleTokenTag> tag = Make<DoubleTokenTag>("DoubleTokenTag");
    tag->Fill(&level, nullptr);
    EXPECT_TRUE(tag->IsActiveSelf());
    ASSERT_EQ(tag->Icons().size(), 1u);
    EXPECT_EQ(SpriteOf(tag->Icons().front(), "Token"), Art("donuts/donut0"));

    const Ref<DoubleTokenLevelHUDButton> button = Make<DoubleTokenLevelHUDButton>("DoubleTokenLevelHUDButton");
    button->Fill(&level);
    EXPECT_TRUE(button->IsActiveSelf());

    const Ref<DoubleTokenOutOfMovesView> lost = Make<DoubleTokenOutOfMovesView>("DoubleTokenOutOfMovesView");
    lost->Fill(nullptr, {});
    EXPECT_FALSE(lost->IsActiveSelf()) << "no warning of doubled tokens without a level that doubles them";
    lost->Fill(&level, {});
    EXPECT_TRUE(lost->IsActiveSelf());
    ASSERT_EQ(lost->Views().size(), 1u);
    const int score = GetMetaGame().GetZudezIzadEvent()->GetCurrentTokenCount();
    ASSERT_GT(score, 0);
    EXPECT_EQ(lost->Views().front()->FindChild("Amount")->GetComponent<Text>()->GetText(), std::to_string(score * 2));

    const Ref<DoubleTokenEventPopup> popup = PopupHost::Show<DoubleTokenEventPopup>();
    Wait(0.5);
    EXPECT_EQ(popup->GetComponentsInChildren<DoubleTokenIcon>().size(), 1u);

    // The league ends; double tokens run on, but multiply nothing.
    Announce({.doubleTokens = true});
    button->Fill(&level);
    EXPECT_FALSE(button->IsActiveSelf());
    tag->Fill(&level, nullptr);
    EXPECT_FALSE(tag->IsActiveSelf());
    lost->Fill(&level, {});
    EXPECT_TRUE(lost->Views().empty());
    EXPECT_FALSE(lost->IsActiveSelf());
}

// The out-of-moves warning of doubled tokens keeps its seals below its words in either wording, names secret tokens
// only when it shows some, and gives way to the events' warning once a give-up brings that up.
TEST_F(LiveEventWidgetsTest, TheOutOfMovesWarningOfDoubledTokensSaysWhatItShowsAndStandsAlone) {
    Announce({.league = true, .doubleTokens = true, .secrets = true});
    const PlainLevelFlow level;
    ASSERT_TRUE(level.TokenMultiplier());
    const Ref<SceneObject> popup = Place("OutOfMovesPopup");
    const Ref<DoubleTokenOutOfMovesView> lost =
        popup->GetComponentInChildren<DoubleTokenOutOfMovesView>(Inactive::Include);
    ASSERT_TRUE(lost);
    const auto words = [&] { return lost->FindChild("Words")->GetComponent<LocalizedRichText>()->LocalizationKey(); };
    const auto expectSealsClearOfWords = [&](std::string_view wording) {
        Step();
        const Rect text = RectTransform::Of(lost->FindChild("Words"))->WorldRect();
        for (const Ref<UIView>& view : lost->Views())
            EXPECT_FALSE(text.Overlaps(RectTransform::Of(view->FindChild("Icon/Seal"))->WorldRect()))
                << "a seal lies on the words " << wording;
    };

    // On the story's map only the league's tokens double.
    lost->Fill(&level, {});
    ASSERT_EQ(lost->Views().size(), 1u);
    EXPECT_EQ(words(), "LEVEL_END_FLOW/OUT_OF_MOVES/warnAboutDoubleToken");
    expectSealsClearOfWords("of the league");

    // A Secrets level that has won no secret tokens yet loses only the league's, and says so.
    GetMetaGame().CacheSecretEvent(GetMetaGame().GetSecretsEvent());
    ASSERT_EQ(GetMetaGame().GameState(), meta::GameState::Secrets);
    lost->Fill(&level, {});
    ASSERT_EQ(lost->Views().size(), 1u);
    EXPECT_EQ(words(), "LEVEL_END_FLOW/OUT_OF_MOVES/warnAboutDoubleToken") << "secret tokens named, none shown";
    lost->Fill(&level, {{ConsumableType::SecretToken, 7}});
    ASSERT_EQ(lost->Views().size(), 2u);
    EXPECT_EQ(words(), "LEVEL_END_FLOW/OUT_OF_MOVES/warnAboutDoubleTokenSecrets");
    expectSealsClearOfWords("of secret tokens");

    // The give-up's warning takes the column's place rather than lying over it.
    const Ref<Popup> host = popup->GetComponent<Popup>();
    ASSERT_TRUE(host);
    host->SetTagContent("eventsOverlayVisible", true);
    Step();
    EXPECT_TRUE(popup->FindDescendant("EventsOverlay")->IsActiveSelf());
    EXPECT_FALSE(lost->IsActiveSelf()) << "two warnings, one over the other";
}

// A level that started with double tokens outlives them: its tag then shows nothing, and the popup closes at once.
TEST_F(LiveEventWidgetsTest, DoubleTokensThatEndedSinceTheLevelStartedHideTheTagAndThePopup) {
    Announce({.league = true, .doubleTokens = true});
    const PlainLevelFlow level;
    ASSERT_TRUE(level.TokenMultiplier());
    Announce({.league = true});
    const Ref<DoubleTokenTag> tag = Make<DoubleTokenTag>("DoubleTokenTag");
    tag->Fill(&level, nullptr);
    EXPECT_FALSE(tag->IsActiveSelf());
    EXPECT_TRUE(tag->Icons().empty());

    const Ref<DoubleTokenEventPopup> popup = PopupHost::Show<DoubleTokenEventPopup>();
    Wait(0.5);
    EXPECT_FALSE(popup && popup->IsActiveInHierarchy() && !popup->IsDisappearing());
}

// At most one tooltip, gone at the next touch; and one shown away from its widget goes with the widget, touch handler
// and all.
TEST_F(LiveEventWidgetsTest, ADoubleTokenTooltipGoesAtATouchAndWithItsWidget) {
    Announce({.league = true, .doubleTokens = true});
    const Ref<DoubleTokenLevelHUDButton> button = Make<DoubleTokenLevelHUDButton>("DoubleTokenLevelHUDButton");
    const auto touchHandlers = [] { return InputManager::Instance()->TouchHandlerCount(); };
    const int handlers = touchHandlers();
    button->Clicked();
    const Ref<SceneObject> first = button->Tooltip();
    ASSERT_TRUE(first);
    EXPECT_TRUE(first->GetComponent<Canvas>()->OverrideSorting()) << "drawn above the board";
    button->Clicked();
    EXPECT_FALSE(first && first->IsActiveInHierarchy() && first != button->Tooltip());
    EXPECT_EQ(touchHandlers(), handlers + 1) << "a second tooltip waits for the same touch";
    Click(Vec2(5, 5));
    EXPECT_FALSE(button->Tooltip());
    EXPECT_EQ(touchHandlers(), handlers);

    button->Clicked();
    const Ref<SceneObject> inLevel = button->Tooltip();
    ASSERT_TRUE(inLevel);
    Destroy(button->GetSceneObject());
    Step();
    EXPECT_FALSE(inLevel && inLevel->IsActiveInHierarchy()) << "the tooltip outlived its button";
    EXPECT_EQ(touchHandlers(), handlers) << "the button's wait for a touch outlived it";

    const Ref<SceneObject> screen = Spawn(R"(
AwayTip:
  size: [100, 40]
  UIView:
TagScreen:
  /Camera: {Camera: }
  /TagCanvas:
    Canvas:
    /Tag: {size: [100, 40], DoubleTokenTag: {toolTipTemplate: AwayTip, toolTipTarget: Elsewhere}}
    /Elsewhere: {anchor: BottomLeft, position: [200, 200], size: [20, 20]}
)");
    Step();
    const Ref<DoubleTokenTag> tag = screen->FindChild("TagCanvas/Tag")->GetComponent<DoubleTokenTag>();
    ASSERT_TRUE(tag);
    tag->Clicked();
    const Ref<SceneObject> tooltip = tag->Tooltip();
    ASSERT_TRUE(tooltip);
    EXPECT_EQ(touchHandlers(), handlers + 1);
    Destroy(tag->GetSceneObject());
    Step();
    EXPECT_FALSE(tooltip && tooltip->IsActiveInHierarchy()) << "the tooltip outlived its tag";
    EXPECT_EQ(touchHandlers(), handlers) << "the tag's wait for a touch outlived it";
    Click(Vec2(5, 5));
    Step();
}

// The tooltip of the doubled tokens stands whole on the screen and above the rest of its popup or folder, on a wide, a
// narrow and a very wide screen: on the level start popup, whose close button stands beside the tag, and in the level.
// On the popup it leaves the title, the close button and the leaderboard's button in sight.
TEST_F(LiveEventWidgetsTest, TheDoubleTokenTooltipStaysWholeOnEveryScreen) {
    Announce({.league = true, .doubleTokens = true});
    const PlainLevelFlow level;
    ASSERT_TRUE(level.TokenMultiplier());
    for (const auto& [width, height] : {std::pair{1334, 750}, {1024, 768}, {2560, 1080}}) {
        Screen::SetSize(width, height);
        const std::string size = fmt::format("{}x{}", width, height);
        const Ref<SceneObject> popup = Place("LevelStartPopup");
        const Ref<DoubleTokenTag> tag = popup->GetComponentInChildren<DoubleTokenTag>(Inactive::Include);
        ASSERT_TRUE(tag) << size;
        tag->Fill(&level, nullptr);
        Step();
        tag->Clicked();
        Step();
        // Below the title's ribbon, and clear of the close button beside the tag and of the leaderboard's below it.
        test::ExpectWholeOnTop(tag->Tooltip(), popup->FindChild("Panel"), "on the level start popup at " + size,
                               {popup->FindDescendant("Ribbon"), popup->FindDescendant("Close"),
                                popup->FindDescendant("SecretsLeaderboard")});
        Destroy(popup->GetTransform()->Parent()->Parent()->GetSceneObject());

        const Ref<SceneObject> bar = Place("LeftBar");
        const Ref<DoubleTokenLevelHUDButton> button =
            bar->GetComponentInChildren<DoubleTokenLevelHUDButton>(Inactive::Include);
        ASSERT_TRUE(button) << size;
        button->Fill(&level);
        button->Clicked();
        Step();
        test::ExpectWholeOnTop(button->Tooltip(), bar, "in the level at " + size);
        Destroy(bar->GetTransform()->Parent()->Parent()->GetSceneObject());
        Step();
    }
}

// Both maps carry the three badges, and at every shape of screen each badge, its time left and its marks stand clear
// of the others and of the map's own controls.
TEST_F(LiveEventWidgetsTest, TheMapsBadgesStandClearOfOneAnother) {
    Announce({.winStreak = true, .league = true, .doubleTokens = true, .secrets = true});
    for (const auto& [width, height] : {std::pair{1334, 750}, {1024, 768}, {2560, 1080}}) {
        Screen::SetSize(width, height);
        for (const char* map : {"StoryGameFlow", "SecretsModeGameFlow"}) {
            const std::string where = fmt::format("{} at {}x{}", map, width, height);
            const Ref<SceneObject> placed = Place(map);
            const Ref<IGameFlow> flow = placed->GetComponent<BaseGameFlow>();
            ASSERT_TRUE(flow) << where;
            ASSERT_TRUE(flow->EventButton<WinStreakRewardIcon>()) << where;
            ASSERT_TRUE(flow->EventButton<ZudezIzadRewardIcon>()) << where;
            ASSERT_TRUE(flow->EventButton<DoubleTokenEventButton>()) << where;
            // As they stand once each has popped in, with every part shown.
            for (const Ref<SceneElement> badge : std::initializer_list<Ref<SceneElement>>{
                     flow->EventButton<WinStreakRewardIcon>(), flow->EventButton<ZudezIzadRewardIcon>(),
                     flow->EventButton<DoubleTokenEventButton>()}) {
                badge->SetActive(true);
                badge->GetTransform()->SetLocalScale(1.0f);
                for (const char* part : {"Timer", "Time", "Rank", "Results", "Seal"}) {
                    if (const Ref<SceneObject> found = badge->FindChild(part)) found->SetActive(true);
                }
            }
            Step();
            const auto rectOf = [&](const Ref<SceneElement>& root, const char* part) {
                const Ref<SceneObject> found = part ? root->FindChild(part) : root->GetSceneObject();
                EXPECT_TRUE(found) << where << ": " << (part ? part : "badge");
                return found ? RectTransform::Of(found)->WorldRect() : Rect();
            };
            const Ref<SceneElement> streak = flow->EventButton<WinStreakRewardIcon>(),
                                    league = flow->EventButton<ZudezIzadRewardIcon>(),
                                    doubles = flow->EventButton<DoubleTokenEventButton>();
            const Ref<SceneObject> hud = placed->FindChild("Hud");
            const struct {
                const char* what;
                Rect a, b;
            } apart[] = {
                {"streak and league", rectOf(streak, "Frame"), rectOf(league, nullptr)},
                {"streak's timer and league", rectOf(streak, "Timer"), rectOf(league, nullptr)},
                {"streak's timer and league's results", rectOf(streak, "Timer"), rectOf(league, "Results")},
                {"streak and double tokens", rectOf(streak, "Frame"), rectOf(doubles, nullptr)},
                {"streak's timer and double tokens' time", rectOf(streak, "Timer"), rectOf(doubles, "Time")},
                {"league's time and double tokens", rectOf(league, "Timer"), rectOf(doubles, nullptr)},
                {"league's time and double tokens' seal", rectOf(league, "Timer"), rectOf(doubles, "Seal")},
                {"league's score and double tokens", rectOf(league, "Score"), rectOf(doubles, "Time")},
                {"league's time and the case button", rectOf(league, "Timer"), rectOf(hud, "CaseButton")},
                {"double tokens and the coins", rectOf(doubles, nullptr), rectOf(hud, "TopBar/Bar/Coins")},
                {"double tokens and the energy", rectOf(doubles, nullptr), rectOf(hud, "TopBar/Bar/Lives")},
            };
            for (const auto& [what, a, b] : apart) EXPECT_FALSE(a.Overlaps(b)) << where << ": " << what;
            if (const Ref<SceneObject> week = hud->FindChild("Week")) {
                EXPECT_FALSE(RectTransform::Of(week)->WorldRect().Overlaps(rectOf(doubles, nullptr))) << where;
            }
            Destroy(placed->GetTransform()->Parent()->Parent()->GetSceneObject());
            Step();
        }
    }
}

// At every shape of screen, the hotspot of each spot of every case's locations, as its quests show it there, stands
// whole on the screen and clear of the map's badges and buttons, with the badges' times, the grind counter's count and
// every word of its labels, each written at its full size;
// a line-up's spots too. A screen wider than the pictures hangs each one lower, with its hotspots, so that the top bar
// hides no more of its top than on the screen it was drawn for, unless its lowest spot comes near the screen's foot or
// a button first; a screen as wide as the pictures or narrower moves none of them.
TEST_F(LiveEventWidgetsTest, EveryLocationsSpotsStandClearOfTheMapsBadgesAndButtons) {
    for (const char* bundle : {"case1", "case2", "case3", "case4"}) {
        bool loaded = false;
        ContentDatabase::LoadBundle(bundle, false, [&](bool succeeded) { loaded = succeeded; });
        ASSERT_TRUE(StepUntil([&] { return loaded; }, 10)) << bundle;
    }
    // With their names, as the cases' own words give them.
    for (const int chapter : {1, 2, 3, 4}) QuillbyRuntimeLocalizationProvider::TryLoadChapterLocalization(chapter);
    // A quest of each kind of hotspot that each spot is shown as, with its group, by location: a line-up's spot is its
    // place in the row.
    struct Shown {
        const Quest* quest;
        const Quest* group;
        std::string spot;
        size_t place;
    };
    std::map<std::string, std::vector<Shown>> shownAt;
    // The location, the spot, and the kind of hotspot with its name, or the suspect who stands there.
    std::set<std::tuple<std::string, std::string, std::string>> kinds;
    for (const int chapter : {1, 2, 3, 4}) {
        const Chapter* found = GetMetaGame().Progression().FindChapter(chapter);
        ASSERT_TRUE(found && found->quests) << chapter;
        for (const Quest& quest : *found->quests) {
            // Every place that a quest is played at, with spots or without.
            shownAt[quest.locationId];
            const Quest* group = quest.parentGroup ? GetMetaGame().Progression().FindQuest(quest.parentGroup) : nullptr;
            if (group && group->groupType == QuestGroupType::LineUp) {
                const size_t place = std::ranges::find(group->subTasks, quest.id) - group->subTasks.begin();
                const std::string spot = fmt::format("row place {}", place + 1);
                if (kinds.insert({quest.locationId, spot, quest.characterId}).second)
                    shownAt[quest.locationId].push_back({&quest, group, spot, place});
                continue;
            }
            if (!quest.hotspot || quest.hotspot->empty() || quest.groupType == QuestGroupType::LineUp) continue;
            // Each name that the spot is given, as long a name as the plate is widened to.
            const std::string kind =
                fmt::format("{} \"{}\"", QuestTargetLocationView::IsLocationGrindQuest(quest) ? "large" : "labeled",
                            Localizer::Localize(QuestData::GetLocalizationHotspot(quest.id)));
            if (kinds.insert({quest.locationId, *quest.hotspot, kind}).second)
                shownAt[quest.locationId].push_back({&quest, group, *quest.hotspot, 0});
        }
    }
    ASSERT_FALSE(kinds.empty());
    // A place whose lowest spot comes this near the screen's foot or a button hangs as low as it may.
    constexpr float AS_LOW_AS_IT_MAY = 10;
    Announce({.winStreak = true, .league = true, .doubleTokens = true});
    for (const auto& [width, height] : {std::pair{1334, 750}, {1024, 768}, {2560, 1080}}) {
        Screen::SetSize(width, height);
        const Ref<SceneObject> placed = Place("StoryGameFlow");
        const Ref<IGameFlow> flow = placed->GetComponent<BaseGameFlow>();
        ASSERT_TRUE(flow);
        for (const Ref<SceneElement> badge : std::initializer_list<Ref<SceneElement>>{
                 flow->EventButton<WinStreakRewardIcon>(), flow->EventButton<ZudezIzadRewardIcon>(),
                 flow->EventButton<DoubleTokenEventButton>()}) {
            badge->SetActive(true);
            badge->GetTransform()->SetLocalScale(1.0f);
            for (const char* part : {"Timer", "Time", "Rank", "Seal"}) {
                if (const Ref<SceneObject> found = badge->FindChild(part)) found->SetActive(true);
            }
        }
        const Ref<SceneObject> hud = placed->FindChild("Hud");
        for (const char* corner : {"VideoGift", "RewardBox", "Portfolio"}) hud->FindChild(corner)->SetActive(true);
        Step();
        const auto rectOf = [](const Ref<SceneElement>& element) { return RectTransform::Of(element)->WorldRect(); };
        const std::pair<const char*, Rect> taken[] = {
            {"the streak", rectOf(flow->EventButton<WinStreakRewardIcon>()->FindChild("Frame"))},
            {"the streak's time", rectOf(flow->EventButton<WinStreakRewardIcon>()->FindChild("Timer"))},
            {"the league", rectOf(flow->EventButton<ZudezIzadRewardIcon>())},
            {"the league's time", rectOf(flow->EventButton<ZudezIzadRewardIcon>()->FindChild("Timer"))},
            {"the double tokens", rectOf(flow->EventButton<DoubleTokenEventButton>())},
            {"the double tokens' time", rectOf(flow->EventButton<DoubleTokenEventButton>()->FindChild("Time"))},
            {"the energy", rectOf(hud->FindChild("TopBar/Bar/Lives"))},
            {"the coins", rectOf(hud->FindChild("TopBar/Bar/Coins"))},
            {"the stars", rectOf(hud->FindChild("TopBar/Bar/Stars"))},
            {"the settings", rectOf(hud->FindChild("TopBar/Bar/Settings"))},
            {"the case button", rectOf(hud->FindChild("CaseButton"))},
            {"the portfolio", rectOf(hud->FindChild("Portfolio"))},
            {"the reward box", rectOf(hud->FindChild("RewardBox"))},
            {"the video gift", rectOf(hud->FindChild("VideoGift"))},
        };
        const Rect screen = rectOf(placed);
        // The screen's height in the world, over its height on the canvas.
        const float unit = screen.height / RectTransform::Of(placed)->Size().y;
        const float bar = RectTransform::Of(hud->FindChild("TopBar/Bar/Strip"))->Size().y;
        const bool wide = Screen::Aspect() > Screen::REFERENCE_SIZE.x / Screen::REFERENCE_SIZE.y + 0.01f;
        for (const auto& [locationId, spots] : shownAt) {
            const Ref<LocationData> location = ContentDatabase::FindLocation(locationId);
            ASSERT_TRUE(location && location->Visuals()) << locationId;
            const std::string room = fmt::format("{} at {}x{}", locationId, width, height);
            // As the map shows the location, and its view stands the quests on it.
            const Ref<LocationVisuals> visuals = Instantiate(location->Visuals(), placed);
            const auto view = Instantiate<QuestTargetLocationView>("QuestTargetLocation", placed);
            view->SetLocationVisuals(visuals);
            Step();
            // How far the lowest hotspot or suspect's face could still come down before it reached the screen's foot
            // or a button.
            float clearance = std::numeric_limits<float>::infinity();
            const auto expectClear = [&](Rect shape, const std::string& where) {
                const bool whole = shape.Min().x >= screen.Min().x - 0.01f && shape.Min().y >= screen.Min().y - 0.01f &&
                                   shape.Max().x <= screen.Max().x + 0.01f && shape.Max().y <= screen.Max().y + 0.01f;
                EXPECT_TRUE(whole) << where << " reaches off the screen";
                clearance = std::min(clearance, (shape.y - screen.y) / unit);
                for (const auto& [what, rect] : taken) {
                    EXPECT_FALSE(shape.Overlaps(rect)) << where << " lies under " << what;
                    if (rect.x < shape.Max().x && shape.x < rect.Max().x && rect.Max().y <= shape.y)
                        clearance = std::min(clearance, (shape.y - rect.Max().y) / unit);
                }
            };
            for (const Shown& shown : spots) {
                const bool lineUp = shown.group && shown.group->groupType == QuestGroupType::LineUp;
                const std::vector<Ref<QuestHotspotPlaceholder>>& row = visuals->LineUpHotspots();
                const Ref<QuestHotspotPlaceholder> placeholder = !lineUp ? visuals->FindHotspot(shown.spot)
                                                                 : shown.place < row.size() ? row[shown.place]
                                                                                            : nullptr;
                // Not a spot of the picture: one on a piece of evidence up close.
                if (!placeholder) continue;
                auto& state = GetMetaGame().State();
                state.activeQuests.clear();
                state.activeQuests.push_back({.id = shown.quest->id});
                if (shown.group) state.activeQuests.push_back({.id = shown.group->id});
                view->CreateQuestHotspot(*shown.quest, placeholder,
                                         shown.group ? shown.group->groupType : QuestGroupType::Location, 0, true);
                if (lineUp) view->CreateLineUpCharacter(*shown.group, *shown.quest, placeholder, 1, true);
                const Ref<QuestHotspot> hotspot = view->GetQuestHotspot(shown.quest->id);
                ASSERT_TRUE(hotspot) << shown.spot << " of " << room;
                Step();
                // The plate with its count, the plaque of its name, and every word of its labels, wherever they
                // reach past the plate.
                Rect shape = rectOf(hotspot);
                const auto take = [&shape](const Rect& more) {
                    shape = Rect::FromMinMax(
                        {std::min(shape.x, more.x), std::min(shape.y, more.y)},
                        {std::max(shape.Max().x, more.Max().x), std::max(shape.Max().y, more.Max().y)});
                };
                for (const char* part : {"Pulse/Body/Counter", "Pulse/Body/Caption"}) {
                    if (const Ref<SceneObject> found = hotspot->FindChild(part)) take(rectOf(found));
                }
                for (const Ref<Text>& words : hotspot->GetComponentsInChildren<Text>(Inactive::Include)) {
                    if (words->CharacterCount() > 0) take(WordsOf(words));
                }
                const std::string where =
                    fmt::format("{} at {} of {}", hotspot->GetSceneObject()->Name(), shown.spot, room);
                // A place's label is written at its full size, as every other one is.
                if (const Ref<SceneObject> title = hotspot->FindChild("Pulse/Body/Title")) {
                    const Ref<Text> words = title->GetComponent<Text>();
                    EXPECT_EQ(words->FittedSize(), words->FontSize()) << where << ": \"" << words->GetText() << "\"";
                }
                // On its spot, as far from the picture's middle as the hotspot grows with the screen.
                const Vec2 middle = rectOf(visuals->FindChild("Picture")).Center();
                const Vec2 offset =
                    (placeholder->GetTransform()->Position().XY() - middle) * hotspot->GetTransform()->LocalScale().x;
                EXPECT_NEAR(hotspot->GetTransform()->Position().x - middle.x, offset.x, unit / 2) << where;
                EXPECT_NEAR(hotspot->GetTransform()->Position().y - middle.y, offset.y, unit / 2) << where;
                expectClear(shape, where);
                for (const Ref<CharacterVisuals>& suspect :
                     view->GetComponentsInChildren<CharacterVisuals>(Inactive::Include))
                    expectClear(rectOf(suspect->FindChild("Head")), shown.quest->characterId + "'s face in " + room);
                view->Clear();
            }
            const Rect picture = rectOf(visuals->FindChild("Picture"));
            EXPECT_GE(picture.Max().y, screen.Max().y - 0.01f) << "the top of " << room << "'s picture leaves a gap";
            if (!wide) {
                EXPECT_NEAR(picture.Center().y, screen.Center().y, 0.01f) << room << "'s picture moved";
            } else if (clearance >= AS_LOW_AS_IT_MAY) {
                const float hidden = (picture.Max().y - screen.Max().y) / unit + bar;
                EXPECT_LE(hidden / (picture.height / unit), bar / Screen::REFERENCE_SIZE.y + 0.001f)
                    << "the top bar hides more of " << room << "'s picture than it was drawn for, with room below";
            }
            Destroy(view->GetSceneObject());
            Destroy(visuals->GetSceneObject());
        }
        Destroy(placed->GetTransform()->Parent()->Parent()->GetSceneObject());
        Step();
    }
}

// A window resized while a room is shown takes the room's picture along, to where a picture made at the new size
// stands: back to the shape it was drawn for, it covers the screen's top again.
TEST_F(LiveEventWidgetsTest, ARoomsPictureFollowsAResizedWindow) {
    bool loaded = false;
    ContentDatabase::LoadBundle("case1", false, [&](bool succeeded) { loaded = succeeded; });
    ASSERT_TRUE(StepUntil([&] { return loaded; }, 10));
    const Ref<LocationVisuals> station = ContentDatabase::FindLocation("LOC_PD")->Visuals();
    ASSERT_TRUE(station);
    Screen::SetSize(2560, 1080);
    const Ref<SceneObject> screen = Place("StoryGameFlow");
    const Ref<SceneObject> shown = Instantiate(station, screen)->FindChild("Picture");
    for (const auto& [width, height] : {std::pair{1334, 750}, {2560, 1080}, {1024, 768}}) {
        Screen::SetSize(width, height);
        const Ref<SceneObject> made = Instantiate(station, screen)->FindChild("Picture");
        Step();
        const Rect expected = RectTransform::Of(made)->WorldRect(), actual = RectTransform::Of(shown)->WorldRect();
        for (const auto& [what, a, b] : {std::tuple{"top", actual.Max().y, expected.Max().y},
                                         {"foot", actual.y, expected.y},
                                         {"left", actual.x, expected.x}})
            EXPECT_NEAR(a, b, 0.001f) << what << " at " << width << "x" << height;
        Destroy(made->GetTransform()->Parent()->GetSceneObject());
    }
}

// The research desk's board leaves the events' badges its top left corner on every shape of screen: the picture of
// the place, the suspects, the evidence and the case's items stand clear of them.
TEST_F(LiveEventWidgetsTest, TheResearchDeskStandsClearOfTheMapsBadges) {
    Announce({.winStreak = true, .league = true, .doubleTokens = true});
    for (const auto& [width, height] : {std::pair{1334, 750}, {1024, 768}, {2560, 1080}}) {
        Screen::SetSize(width, height);
        const std::string size = fmt::format("{}x{}", width, height);
        const Ref<SceneObject> placed = Place("StoryGameFlow");
        const Ref<IGameFlow> flow = placed->GetComponent<BaseGameFlow>();
        ASSERT_TRUE(flow) << size;
        const Ref<SceneObject> desk = Instantiate(Assets::Require<SceneObject>("QuestTargetResearch"), placed);
        std::vector<std::pair<std::string, Rect>> badges;
        for (const Ref<SceneElement> badge : std::initializer_list<Ref<SceneElement>>{
                 flow->EventButton<WinStreakRewardIcon>(), flow->EventButton<ZudezIzadRewardIcon>(),
                 flow->EventButton<DoubleTokenEventButton>()}) {
            badge->SetActive(true);
            badge->GetTransform()->SetLocalScale(1.0f);
            for (const char* part : {"Timer", "Time"}) {
                if (const Ref<SceneObject> found = badge->FindChild(part)) found->SetActive(true);
            }
        }
        Step();
        for (const Ref<SceneElement> badge : std::initializer_list<Ref<SceneElement>>{
                 flow->EventButton<WinStreakRewardIcon>()->FindChild("Frame"),
                 flow->EventButton<WinStreakRewardIcon>()->FindChild("Timer"), flow->EventButton<ZudezIzadRewardIcon>(),
                 flow->EventButton<ZudezIzadRewardIcon>()->FindChild("Timer"),
                 flow->EventButton<DoubleTokenEventButton>(),
                 flow->EventButton<DoubleTokenEventButton>()->FindChild("Time")}) {
            badges.emplace_back(badge->Name(), RectTransform::Of(badge)->WorldRect());
        }
        for (const char* part : {"Board/Place", "Board/Suspects", "Board/Evidence", "Board/Items"}) {
            const Rect rect = RectTransform::Of(desk->FindChild(part))->WorldRect();
            for (const auto& [name, badge] : badges)
                EXPECT_FALSE(rect.Overlaps(badge)) << part << " lies under " << name << " at " << size;
        }
        Destroy(placed->GetTransform()->Parent()->Parent()->GetSceneObject());
        Step();
    }
}

// On the level's popups the event badges stand wholly on the panel, below its ribbon, and clear of the quest's picture,
// the level's words, the boosters, the buttons and one another, each with its time shown.
TEST_F(LiveEventWidgetsTest, TheLevelPopupsBadgesStandOnThePanelClearOfItsContent) {
    struct Badge {
        const char* name;
        std::vector<const char*> clearOf;
    };
    const struct {
        const char* popup;
        std::vector<Badge> badges;
    } cases[] = {
        {"LevelStartPopup",
         {{"WinStreak", {"Quest", "Side", "Shelf", "Buttons/Play", "League"}},
          {"League", {"Quest", "Side", "Shelf", "Buttons/Play"}},
          {"SecretsLeaderboard", {"Quest", "Side", "Shelf", "Buttons/Play", "Close", "DoubleTokens"}}}},
        {"LevelRetryPopup", {{"WinStreak", {"Goals", "Message", "Boosters", "Buttons/GiveUp", "Buttons/Retry"}}}},
        // What giving up costs an event, between the question and the buttons.
        {"LevelExitPopup", {{"EventsOverlay", {"Message", "Buttons/GiveUp", "Buttons/Continue"}}}},
        {"OutOfMovesPopup", {{"EventsOverlay", {"Message", "Buttons/GiveUp", "Buttons/Video", "Buttons/PlayOn"}}}},
        // And what its win would still bring, in the same place.
        {"OutOfMovesPopup", {{"LossOverlay", {"Message", "Buttons/GiveUp", "Buttons/Video", "Buttons/PlayOn"}}}},
        // The doubled tokens that giving up loses, beside the moves on offer and the goals still to reach.
        {"OutOfMovesPopup",
         {{"DoubleTokens",
           {"Message", "Body/Offer/Seal", "Body/Offer/Timer", "Body/Goals", "Buttons/GiveUp", "Buttons/Video",
            "Buttons/PlayOn"}}}},
    };
    for (const auto& [popupName, badges] : cases) {
        const Ref<SceneObject> popup = Place(popupName);
        const Ref<SceneObject> panel = popup->FindChild("Panel");
        const auto rectOf = [&](const std::string& path) {
            const Ref<SceneObject> found = panel->FindChild(path);
            EXPECT_TRUE(found) << popupName << " " << path;
            return found ? RectTransform::Of(found)->WorldRect() : Rect();
        };
        // Every part shown.
        for (const Badge& badge : badges) {
            const Ref<SceneObject> shown = panel->FindChild(badge.name);
            ASSERT_TRUE(shown) << popupName << " " << badge.name;
            shown->SetActive(true);

            for (const char* part : {"Timer", "Rank", "Shown/Rank", "Shown/Progress"}) {
                if (const Ref<SceneObject> found = shown->FindChild(part)) found->SetActive(true);
            }
        }
        for (const char* part : {"Body/Goals", "Body/Offer/Timer"}) {
            if (const Ref<SceneObject> found = panel->FindChild(part)) found->SetActive(true);
        }
        Step();
        const Rect room = RectTransform::Of(panel)->WorldRect(), ribbon = rectOf("Ribbon");
        for (const Badge& badge : badges) {
            // Its frame where it has one, and its time.
            std::vector<std::pair<std::string, Rect>> parts;
            for (const char* part : {"", "/Frame", "/Timer", "/Words", "/Icons"}) {
                const std::string path = std::string(badge.name) + part;
                if (panel->FindChild(path)) parts.emplace_back(path, rectOf(path));
            }
            if (parts.size() > 1 && parts[1].first.ends_with("Frame")) parts.erase(parts.begin());
            for (const auto& [what, rect] : parts) {
                const std::string where = fmt::format("{}: {}", popupName, what);
                EXPECT_TRUE(rect.Min().x >= room.Min().x && rect.Min().y >= room.Min().y &&
                            rect.Max().x <= room.Max().x && rect.Max().y <= room.Max().y)
                    << where << " pokes out of the panel";
                EXPECT_FALSE(rect.Overlaps(ribbon)) << where << " lies on the ribbon";
                for (const char* other : badge.clearOf) {
                    EXPECT_FALSE(rect.Overlaps(rectOf(other))) << where << " lies on " << other;
                    if (const Ref<SceneObject> time = panel->FindChild(std::string(other) + "/Timer"))
                        EXPECT_FALSE(rect.Overlaps(RectTransform::Of(time)->WorldRect()))
                            << where << " lies on " << other << "'s time";
                }
            }
        }
        Destroy(popup->GetTransform()->Parent()->Parent()->GetSceneObject());
        Step();
    }
}

// A leaderboard's row keeps its place's rank or medal, the portrait, the name, the score with its donut and the box of
// the place's reward each in a room of its own, so that a long name or score never runs under the next.
TEST_F(LiveEventWidgetsTest, ALeaderboardRowsPartsStandApart) {
    for (const char* row : {"LeaderboardRow", "LeaderboardRow_player"}) {
        const Ref<SceneObject> placed = Place(row);
        const auto rectOf = [&](const char* path) {
            const Ref<SceneObject> found = placed->FindChild(path);
            EXPECT_TRUE(found) << row << " " << path;
            return found ? RectTransform::Of(found)->WorldRect() : Rect();
        };
        const std::pair<const char*, Rect> parts[] = {
            {"Body/Rank", rectOf("Body/Rank")},
            {"Body/Avatar", rectOf("Body/Avatar")},
            {"Body/Name", rectOf("Body/Name")},
            {"Body/Score/Donut", rectOf("Body/Score/Donut")},
            {"Body/Score/Value", rectOf("Body/Score/Value")},
            {"Body/Reward", rectOf("Body/Reward")},
        };
        const Rect whole = rectOf("Body");
        for (std::size_t i = 0; i < std::size(parts); ++i) {
            EXPECT_GE(parts[i].second.Min().x, whole.Min().x) << row << " " << parts[i].first;
            EXPECT_LE(parts[i].second.Max().x, whole.Max().x) << row << " " << parts[i].first;
            for (std::size_t j = i + 1; j < std::size(parts); ++j)
                EXPECT_FALSE(parts[i].second.Overlaps(parts[j].second))
                    << row << ": " << parts[i].first << " and " << parts[j].first;
        }
        // The medal stands where the rank would.
        EXPECT_FALSE(rectOf("Body/Medal").Overlaps(rectOf("Body/Avatar"))) << row;
        Destroy(placed->GetTransform()->Parent()->Parent()->GetSceneObject());
        Step();
    }
}

// The standings' clock stands beside their countdown, whatever its length, and the two together in the middle.
TEST_F(LiveEventWidgetsTest, TheStandingsClockStandsBesideTheirCountdown) {
    const Ref<SceneObject> placed = Place("Leaderboard");
    const Ref<LeaderboardView> view = placed->GetComponent<LeaderboardView>();
    ASSERT_TRUE(view);
    for (const TimeSpan left : {TimeSpan::FromSeconds(5), TimeSpan::FromHours(165) + TimeSpan::FromMinutes(25)}) {
        view->UpdateCountdown(GameServer::Now() + left);
        Wait(0.1);
        const Ref<Text> label = placed->FindChild("Timer/Label")->GetComponent<Text>();
        ASSERT_TRUE(label);
        const std::string what = label->GetText();
        const Rect clock = RectTransform::Of(placed->FindChild("Timer/Clock"))->WorldRect(),
                   words = RectTransform::Of(label->GetSceneObject())->WorldRect(),
                   board = RectTransform::Of(placed)->WorldRect();
        // Where the words begin and end, as they are drawn in the middle of their rectangle; the clock is 34 wide.
        const float unit = clock.width / 34, halfWords = label->PreferredWidth() * unit / 2;
        const float wordsLeft = words.Center().x - halfWords, wordsRight = words.Center().x + halfWords;
        EXPECT_GE(wordsLeft, clock.Max().x) << what;
        EXPECT_LE(wordsLeft - clock.Max().x, 16 * unit) << what << ": the clock stands apart";
        EXPECT_NEAR((clock.Min().x + wordsRight) / 2, board.Center().x, unit) << what << ": not in the middle";
    }
}

TEST_F(LiveEventWidgetsTest, TheEventPopupsAreWordedAndHaveAWayOut) {
    Announce({.winStreak = true, .league = true, .doubleTokens = true});
    Win(3);
    ExpectWordedAndDismissible([] { return Ref<Popup>(PopupHost::Show<WinStreakEventPopup>()); }, "Confirm");
    ExpectWordedAndDismissible([] { return Ref<Popup>(PopupHost::Show<DoubleTokenEventPopup>()); }, "Confirm");
}

// The Secrets tooltips of the level start popup, the leaderboard button's two and the token counter's, stand whole on
// the screen and within the popup on a wide, a narrow and a very wide screen, drawn over the rest of the popup and
// clear of its close and play buttons.
TEST_F(LiveEventWidgetsTest, TheSecretsTooltipsStandWholeOverTheLevelStartPopup) {
    Announce({.secrets = true});
    for (const auto& [width, height] : {std::pair{1334, 750}, {1024, 768}, {2560, 1080}}) {
        Screen::SetSize(width, height);
        const Ref<SceneObject> popup = Place("LevelStartPopup");
        const Ref<SceneObject> visuals = Instantiate(Assets::Require<SceneObject>("SecretsTrailLevelStartQuestVisuals"),
                                                     popup->FindDescendant("Quest"));
        // Once it has come up.
        Wait(1);
        const Ref<SceneObject> panel = popup->FindChild("Panel");
        const Ref<SecretsLeaderboardButton> button =
            popup->GetComponentInChildren<SecretsLeaderboardButton>(Inactive::Include);
        const Ref<SecretTokenCounterView> counter =
            visuals->GetComponentInChildren<SecretTokenCounterView>(Inactive::Include);
        ASSERT_TRUE(button && counter);
        const struct {
            const char* what;
            std::function<Ref<SceneObject>()> show;
        } tooltips[] = {
            {"the leaderboard's threshold", [&] { return button->ShowTooltip(); }},
            {"the new week", [&] { return button->ShowNewWeekTooltip(); }},
            {"the token counter's", [&] { return counter->ShowTooltip(); }},
        };
        for (const auto& [name, show] : tooltips) {
            const std::string what = fmt::format("{} at {}x{}", name, width, height);
            const Ref<SceneObject> tooltip = show();
            Wait(0.5);
            test::ExpectWholeOnTop(tooltip, panel, what,
                                   {popup->FindDescendant("Close"), popup->FindDescendant("Play")});
            if (tooltip) {
                const Rect shown = RectTransform::Of(tooltip)->WorldRect(),
                           room = RectTransform::Of(panel)->WorldRect();
                // The checks above measure the tooltip's rectangle; the bubble that it draws stays within it.
                const Rect bubble = RectTransform::Of(tooltip->FindChild("Bubble"))->WorldRect();
                const float slack = (shown.Max().x - shown.Min().x) / 5000;
                EXPECT_GE(bubble.Min().x, shown.Min().x - slack) << what << ": the bubble out of its rectangle";
                EXPECT_LE(bubble.Max().x, shown.Max().x + slack) << what << ": the bubble out of its rectangle";
                EXPECT_GE(bubble.Min().y, shown.Min().y - slack) << what << ": the bubble out of its rectangle";
                EXPECT_LE(bubble.Max().y, shown.Max().y + slack) << what << ": the bubble out of its rectangle";
                EXPECT_GE(shown.Min().x, room.Min().x - 0.5f) << what << ": past the popup's left edge";
                EXPECT_LE(shown.Max().x, room.Max().x + 0.5f) << what << ": past the popup's right edge";
                // The bubble has room for its words at their size: squeezed, their last line lies on its edge.
                const Ref<Text> words = tooltip->FindDescendant("Words")->GetComponent<Text>();
                ASSERT_TRUE(words) << what;
                EXPECT_EQ(words->FittedSize(), words->FontSize()) << what << ": " << words->GetText();
            }
            Click(Vec2(5, 5));
            Step();
        }
        Destroy(popup->GetTransform()->Parent()->Parent()->GetSceneObject());
        Step();
    }
}

}  // namespace
}  // namespace quillby::game
