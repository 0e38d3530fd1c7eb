#include "engine/animation/animation.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "framework/ui/popup_host.h"
#include "game/backend/social/placeholder_fb_players.h"
#include "game/content/game_data.h"
#include "game/content/story/location_data.h"
#include "game/flow/base_level_flow.h"
#include "game/flow/secrets/secrets_trail_level_start_quest_visuals.h"
#include "game/flow/tool_level_flows.h"
#include "game/level/game_scene.h"
#include "game/level/game_state_manager.h"
#include "game/level_ui/ingame_ui_manager.h"
#include "game/level_ui/level_number_badge.h"
#include "game/level_ui/popups/level_completed_popup.h"
#include "game/level_ui/popups/level_start_popup.h"
#include "game/level_ui/popups/level_start_quest_visuals.h"
#include "game/level_ui/pre_game_booster_view.h"
#include "game/scenes/world_scene.h"
#include "game/shop/shop_popup.h"
#include "game/story/case/case_item_view.h"
#include "game/story/case/case_popup.h"
#include "game/story/case/case_popup_variants.h"
#include "game/story/case/elite_avatars_reward_item_tooltip.h"
#include "game/story/case/reward_item_tooltip.h"
#include "game/story/quest_hotspot.h"
#include "game/tutorial/animated_cutscene_tutorial.h"
#include "game/tutorial/cutscene_handler.h"
#include "game/tutorial/ftue.h"
#include "game/tutorial/tutorial_view.h"
#include "game/tutorial/typewriter.h"
#include "game/widgets/basic_button.h"
#include "shared/config/levels/level_id.h"
#include "shared/config/story/quest.h"
#include "tests/support/game/game_test.h"
#include "tests/support/meta/sample_player.h"
#include "tools/dev/screenshots/localization_screenshot_providers.h"
#include "tools/dev/screenshots/screenshot_walk.h"
#include "tools/dev/screenshots/story_localization_screenshot_content_provider.h"

namespace quillby::dev {
namespace {

using Story = StoryLocalizationScreenshotContentProvider;

// Keeps the order of the chapters, so that comparing ids also checks where a chapter was put.
std::vector<int> Ids(const std::vector<Chapter>& chapters) {
    std::vector<int> ids;
    for (const Chapter& chapter : chapters) ids.push_back(chapter.id);
    return ids;
}

TEST(StoryScreenshots, ReplacesTheChapterOfTheSameIdOrAppends) {
    std::vector<Chapter> chapters(3);
    // Gives the ids 3, 5 and 7, which leaves gaps, so that an id cannot be mistaken for an index
    // or a count.
    for (int i = 0; i < 3; ++i) chapters[std::size_t(i)].id = 3 + 2 * i;

    // Id 5 is already at index 1, so the list of ids stays as it was, and only endProgress shows
    // that the entry was replaced.
    Story::ReplaceOrAppend(chapters, Chapter{{.id = 5, .endProgress = 42}});
    EXPECT_EQ(Ids(chapters), (std::vector{3, 5, 7}));
    EXPECT_EQ(chapters[1].endProgress, 42);

    // No chapter has id 9, so it goes to the end and the list grows to four.
    Story::ReplaceOrAppend(chapters, Chapter{{.id = 9}});
    EXPECT_EQ(Ids(chapters), (std::vector{3, 5, 7, 9}));
}

TEST(StoryScreenshots, EveryQuestIsActiveAndOnlyTheChosenOnesAreCompleted) {
    test::SamplePlayer player;
    Story::AllQuestsActiveMetaGame game(player.state, player.master, player, player.logger, &player);
    const int twelve = StoryId::MakeId(1, 12), thirteen = StoryId::MakeId(1, 13);

    // With both switches at their defaults, a quest has a state under the very id that was asked
    // for, and none counts as completed.
    ASSERT_TRUE(game.GetQuestState(thirteen));
    EXPECT_EQ(game.GetQuestState(thirteen)->id, thirteen);
    EXPECT_FALSE(game.GetQuestState(thirteen)->isCompleted);
    EXPECT_FALSE(game.HasCompletedQuest(twelve));
    EXPECT_TRUE(game.IsLocationUnlocked("anywhere"));

    game.questsCompleted = true;
    // The set narrows questsCompleted: only quest twelve now counts as completed. GetQuestState
    // goes by the general switch, so neither quest has an active state any more, not even
    // thirteen, which is not in the set.
    game.specificQuestsCompleted = std::set{twelve};
    EXPECT_TRUE(game.HasCompletedQuest(twelve));
    EXPECT_FALSE(game.HasCompletedQuest(thirteen));
    EXPECT_FALSE(game.GetQuestState(twelve));
    EXPECT_FALSE(game.GetQuestState(thirteen));
}

// The map's views may ask the stand-in flow what they like, the Secrets mode's included; anything that would run the
// game is refused.
TEST(StoryScreenshots, TheStandInFlowAnswersQuestionsAndRefusesWork) {
    // The flow gets by without its collaborators here, and the same object is asked through both
    // interfaces, as the map's views and the Secrets views would each see it.
    Story::DummyGameFlow flow(nullptr, nullptr);
    game::IGameFlow& gameFlow = flow;
    game::ISecretsGameFlow& secretsFlow = flow;
    EXPECT_FALSE(secretsFlow.GetSecretsEvent());
    EXPECT_FALSE(gameFlow.EventButton<UIView>()) << "no host, so no event's button";
    EXPECT_TRUE(gameFlow.CurrentLevelFlows()->empty());
    int ended = 0;
    // The event has to be a working one, since views subscribe to it: a handler added here is
    // called once when the event is raised, even with a null argument.
    secretsFlow.OnEventEnded().Add([&](std::shared_ptr<meta::SecretsEvent>) { ++ended; });
    secretsFlow.OnEventEnded()(nullptr);
    EXPECT_EQ(ended, 1);

    // Each call has its own lambda so that each must throw by itself; in one shared block the
    // first exception would hide the rest. ShouldBlockEventUIFlow reads like a question, yet it is
    // refused along with the work.
    const std::function<void()> work[] = {
        [&] { gameFlow.SetInputEnabled(false, "Walk"); },
        [&] { gameFlow.LockPendingRewards(); },
        [&] { gameFlow.StartFlow(); },
        [&] { gameFlow.RequestFlowRefresh(); },
        [&] { gameFlow.Restart(""); },
        [&] { gameFlow.ShouldBlockEventUIFlow(); },
    };
    for (const auto& call : work) EXPECT_THROW(call(), std::logic_error);
}

class StoryScreenshotFlows : public test::GameTest {};

TEST_F(StoryScreenshotFlows, ASecretsLevelShowsTheSameWinWithoutAWeek) {
    BootToSplash({.cheats = true});
    const Quest quest{.id = 1902, .type = QuestType::SecretsTrail};
    // The three null arguments stand for what a real week would supply. The rewards must come out
    // without them: 25 tokens and 50 coins.
    const Story::ScreenshotSecretsLevelFlow flow(game::Player::Instance(), quest, nullptr, nullptr, nullptr);
    const std::optional<MetaGameRewards> rewards = flow.LevelCompletionRewards();
    ASSERT_TRUE(rewards);
    EXPECT_EQ(rewards->consumables,
              (ConsumableBalances{{ConsumableType::SecretToken, 25}, {ConsumableType::Coins, 50}}));
}

// The screen name is split at its slashes, and empty, "." and ".." parts are dropped, so
// "../../etc/passwd" keeps only "etc" and "passwd" and lands below the folder. Spaces become
// underscores, and a name with nothing in it becomes "unnamed".
TEST(ScreenshotWalk, KeepsEveryPictureInsideItsFolder) {
    const Path folder = "shots";
    const struct {
        std::string_view screen;
        Path file;
    } cases[] = {
        {"UI/PausePopup", "shots/UI/PausePopup.png"},
        {"UI/MessagePopup/Save Error", "shots/UI/MessagePopup/Save_Error.png"},
        {"../../etc/passwd", "shots/etc/passwd.png"},
        {"/UI//./Deep", "shots/UI/Deep.png"},
        {"", "shots/unnamed.png"},
    };
    for (const auto& [screen, file] : cases) EXPECT_EQ(ScreenshotWalk::FileFor(folder, screen), file) << screen;
}

// Padding to two digits keeps the steps of a lesson in order when names are sorted as text, as
// they are in the recorders' maps: "_02" comes before "_12", whereas "_2" would come after it.
TEST(TutorialScreenshots, NumberTheStepsWithTwoDigits) {
    EXPECT_EQ(TutorialLocalizationScreenshotContentProvider::ScreenName("Intro", 0), "Tutorials/Intro_00");
    EXPECT_EQ(TutorialLocalizationScreenshotContentProvider::ScreenName("Intro", 12), "Tutorials/Intro_12");
}

// Notes, at each picture, how far the topmost popup's panel has faded and grown in, against the size at which its
// template sets it to rest.
class PanelAtPicture : public game::LocalizationScreenshots {
public:
    // The callback runs first, as it would after a change of language, so the values noted are
    // those of the screen as laid out again. The empty routine returned means that nothing is
    // captured.
    Routine TakeScreenshot(const game::LocalizedScreen& screen, Callback<> onLocaleChange, bool) override {
        if (onLocaleChange) onLocaleChange();
        const Ref<Popup> popup = PopupHost::TopmostPopup();
        const Ref<SceneObject> panel = popup ? popup->FindDescendant("Panel") : nullptr;
        // A picture without a popup, or with a popup that has no "Panel", leaves no entry, so the
        // test judges only the popups that have one.
        if (panel) {
            const Ref<CanvasGroup> group = panel->GetComponent<CanvasGroup>();
            // A panel without a CanvasGroup cannot fade and counts as fully opaque. The scale is
            // noted as a share of the resting one: a panel that rests at 0.8 gives 1 when pictured
            // at 0.8, and 0.5 when caught at 0.4.
            seen[screen.name] = {group ? group->Alpha() : 1,
                                 panel->GetTransform()->LocalScale().x / RestingScale(popup)};
        }
        return {};
    }

    std::map<std::string, std::pair<float, float>> seen;

private:
    // Finds the template from the instance's name by cutting off the "(Clone)" suffix, so
    // "PausePopup(Clone)" is looked up as "PausePopup". If no such template or panel is found, the
    // resting scale is taken to be 1.
    static float RestingScale(Ref<Popup> popup) {
        std::string name = popup->Name();
        if (name.ends_with("(Clone)")) name.resize(name.size() - std::string_view("(Clone)").size());
        const Ref<SceneObject> source = Assets::Load<SceneObject>(name);
        const Ref<SceneObject> panel = source ? source->FindDescendant("Panel") : nullptr;
        return panel ? panel->GetTransform()->LocalScale().x : 1;
    }
};

COMPONENT(PanelAtPicture);

class PopupScreenshots : public test::GameTest {};

TEST_F(PopupScreenshots, ShowEachPopupWhollyAppeared) {
    BootToWorld({.cheats = true});
    // The recorder sits on the root and the provider on a child of it, so whatever a provider
    // builds below itself is also below the recorder.
    const Ref<SceneObject> root = SceneObject::Create("Screenshots");
    const Ref<PanelAtPicture> pictures = root->AddComponent<PanelAtPicture>();
    const Ref<PopupLocalizationScreenshotContentProvider> popups =
        SceneObject::Create("Popups", root)->AddComponent<PopupLocalizationScreenshotContentProvider>();
    const Routine walk = RunRoutine(popups, popups->CoIterateLocalizationScreenshotContent(pictures));
    ASSERT_TRUE(StepUntil([&] { return walk.IsFinished(); }, 600));
    // An empty map would let the loop below pass without checking anything, so one popup is
    // required by name.
    ASSERT_TRUE(pictures->seen.contains("UI/PausePopup"));
    for (const auto& [screen, panel] : pictures->seen) {
        EXPECT_FLOAT_EQ(panel.first, 1) << screen;
        EXPECT_FLOAT_EQ(panel.second, 1) << screen;
    }
}

// Notes, at each picture, every final tile below the pictures' root: whether it holds an item and shows its research
// due.
class FinalTileAtPicture : public game::LocalizationScreenshots {
public:
    // Searches below the recorder's own object, so the provider has to build its views under the
    // same root. Entries are appended, not replaced: a screen pictured twice, or holding two
    // tiles, gives two pairs and does not match a list of one.
    Routine TakeScreenshot(const game::LocalizedScreen& screen, Callback<> onLocaleChange, bool) override {
        if (onLocaleChange) onLocaleChange();
        for (const Ref<game::CaseItemView>& tile : GetComponentsInChildren<game::CaseItemView>()) {
            const Ref<SceneObject> research = tile->FindChild("Slots");
            // The first value needs both a final tile and its item data; the second needs the
            // "Slots" object to exist and to be active along with all its parents.
            seen[screen.name].push_back(
                {tile->IsFinalTile() && tile->ItemData(), research && research->IsActiveInHierarchy()});
        }
        return {};
    }

    std::map<std::string, std::vector<std::pair<bool, bool>>> seen;
};

COMPONENT(FinalTileAtPicture);

TEST_F(PopupScreenshots, PictureAFinalTileOfTheStoryWithItsResearchDue) {
    BootToWorld({.cheats = true});
    // The views are UI elements, so the root has a RectTransform and a Canvas for them to be laid
    // out in.
    const Ref<SceneObject> root = SceneObject::Create<RectTransform>("Screenshots");
    root->AddComponent<Canvas>();
    const Ref<FinalTileAtPicture> pictures = root->AddComponent<FinalTileAtPicture>();
    const Ref<UILocalizationScreenshotContentProvider> views =
        SceneObject::Create<RectTransform>("Views", root)->AddComponent<UILocalizationScreenshotContentProvider>();
    // The provider walks the templates in this list, so it has to be filled before the routine is
    // started.
    views->m_configs.push_back({.template_ = Assets::Require<SceneObject>("CaseFinalItem")});
    const Routine walk = RunRoutine(views, views->CoIterateLocalizationScreenshotContent(pictures));
    ASSERT_TRUE(StepUntil([&] { return walk.IsFinished(); }, 30));
    const std::vector<std::pair<bool, bool>> expected = {{true, true}};
    // If the tile was never pictured, the lookup makes an empty list, which differs from the
    // single expected pair, so the test fails with the noted screens printed.
    EXPECT_EQ(pictures->seen["UI/CaseFinalItemView"], expected) << testing::PrintToString(pictures->seen);
}

// Notes, at each picture, how many rewards the tooltip of its name shows below the pictures' root.
class RewardsAtPicture : public game::LocalizationScreenshots {
public:
    Routine TakeScreenshot(const game::LocalizedScreen& screen, Callback<> onLocaleChange, bool) override {
        if (onLocaleChange) onLocaleChange();
        // The tooltip pictured before may still be on its way out.
        size_t shown = 0;
        // The longer name also ends in "RewardItemTooltip", so it is the one tested for, and the
        // plain tooltip is left to the other branch. The two kinds count different things:
        // portraits in one, reward tiles in the other.
        if (screen.name.ends_with("/EliteAvatarsRewardItemTooltip")) {
            for (const auto& avatars : GetComponentsInChildren<game::EliteAvatarsRewardItemTooltip>())
                shown = std::max(shown, avatars->AvatarViews().size());
        } else {
            for (const auto& box : GetComponentsInChildren<game::RewardItemTooltip>())
                shown = std::max(shown, box->Tiles().size());
        }
        // Written even when nothing was found, so a tooltip that came up empty appears as 0 rather
        // than as a missing screen.
        seen[screen.name] = shown;
        return {};
    }

    std::map<std::string, size_t> seen;
};

COMPONENT(RewardsAtPicture);

TEST_F(PopupScreenshots, PictureTheRewardTooltipsWithTheFirstBoxAndTheFirstReportsPortraits) {
    BootToWorld({.cheats = true});
    const Ref<SceneObject> root = SceneObject::Create<RectTransform>("Screenshots");
    root->AddComponent<Canvas>();
    const Ref<RewardsAtPicture> pictures = root->AddComponent<RewardsAtPicture>();
    const Ref<UILocalizationScreenshotContentProvider> views =
        SceneObject::Create<RectTransform>("Views", root)->AddComponent<UILocalizationScreenshotContentProvider>();
    // The templates' names are not the screens' names: "EliteAvatarsTooltip" is pictured as
    // "UI/EliteAvatarsRewardItemTooltip", after its component.
    for (const char* name : {"RewardItemTooltip", "EliteAvatarsTooltip"})
        views->m_configs.push_back({.template_ = Assets::Require<SceneObject>(name)});
    const Routine walk = RunRoutine(views, views->CoIterateLocalizationScreenshotContent(pictures));
    ASSERT_TRUE(StepUntil([&] { return walk.IsFinished(); }, 30));

    // The expected numbers are worked out from the game's own data, so a change to the first
    // reward box does not break the test. One tile is expected for each item and each consumable:
    // two items and one consumable make three.
    const ProgressionRewardBox& first = game::GameData::Get()->GetEconomyConfiguration()->progressionRewardBoxes.at(0);
    size_t portraits = 0;
    const Ref<game::PlaceholderFBPlayers> players =
        Assets::Require<SceneObject>("PlaceholderFBPlayers")->GetComponent<game::PlaceholderFBPlayers>();
    // The comparison adds 1 for each portrait that unlocks at the first report and 0 for the
    // others.
    for (const auto& avatar : players->GetEliteAvatarDatas()) portraits += avatar.m_unlockSecrets == 1;
    const std::map<std::string, size_t> expected = {
        {"UI/RewardItemTooltip", first.rewards.items.size() + first.rewards.consumables.size()},
        {"UI/EliteAvatarsRewardItemTooltip", portraits},
    };
    // The maps are compared whole, so an extra picture fails the test just as a missing or wrong
    // one does.
    EXPECT_EQ(pictures->seen, expected);
    // Without this, a first box with no rewards would match a tooltip that shows none.
    EXPECT_GT(expected.at("UI/RewardItemTooltip"), 0u);
}

// Notes, at each picture, how many texts it holds, and how far the onboarding reaches at that moment and whether it
// shows the board on the map.
class OnboardingAtPicture : public game::LocalizationScreenshots {
public:
    Routine TakeScreenshot(const game::LocalizedScreen& screen, Callback<> onLocaleChange, bool) override {
        if (onLocaleChange) onLocaleChange();
        // The configuration has to be read during the picture, because the case file's walk
        // changes it only for that time and restores it afterwards.
        const FTUEv3& onboarding = game::Player::Instance()->MasterConfiguration()->clientConfig.ftueV3;
        seen[screen.name] = {screen.elements.size(), onboarding.maxChapter, onboarding.alwaysShowCollectionInScene};
        return {};
    }

    std::map<std::string, std::tuple<size_t, int, bool>> seen;
};

COMPONENT(OnboardingAtPicture);

// The first-time case file is pictured with the onboarding on for every case, which is put back after; it and the
// banners after a phase and after the case are pictured with their texts.
TEST_F(PopupScreenshots, PictureTheFirstTimeCaseFileAndItsBannersWithTheirTexts) {
    BootToWorld({.cheats = true});
    // The reference follows the live configuration, while the pair below copies its two values.
    // The last check compares the one with the other, so taking the reference as a copy would make
    // that check meaningless.
    const FTUEv3& onboarding = GetPlayer().MasterConfiguration()->clientConfig.ftueV3;
    const std::pair before{onboarding.maxChapter, onboarding.alwaysShowCollectionInScene};
    const Ref<SceneObject> root = SceneObject::Create<RectTransform>("Screenshots");
    root->AddComponent<Canvas>();
    const Ref<OnboardingAtPicture> pictures = root->AddComponent<OnboardingAtPicture>();
    const Ref<UILocalizationScreenshotContentProvider> views =
        SceneObject::Create<RectTransform>("Views", root)->AddComponent<UILocalizationScreenshotContentProvider>();
    views->m_configs.push_back({.template_ = Assets::Require<SceneObject>("CasePhaseCompletedFTUEv3")});
    // Two walks feed the same recorder: first the banners from the template, then the case file,
    // which pictures itself once it is open. The first must have finished before the routine
    // variable is used again.
    Routine walk = RunRoutine(views, views->CoIterateLocalizationScreenshotContent(pictures));
    ASSERT_TRUE(StepUntil([&] { return walk.IsFinished(); }, 30));
    const Ref<game::CasePopupFTUEv3> popup = PopupHost::Show<game::CasePopupFTUEv3>();
    Wait(1);
    walk = RunRoutine(popup, popup->CoIterateLocalizationScreenshotContent(pictures));
    ASSERT_TRUE(StepUntil([&] { return walk.IsFinished(); }, 60));

    for (const char* name : {"UI/FTUEv3/PhaseCompleted", "UI/FTUEv3/PhaseCompleted_CaseEnd", "UI/FTUEv3/CasePopup"}) {
        // The presence of the screen is checked before the lookup, since operator[] would add a
        // missing one with zero texts and blur the reason for the failure.
        ASSERT_TRUE(pictures->seen.contains(name)) << name;
        EXPECT_GT(std::get<0>(pictures->seen[name]), 0u) << name;
    }
    // While pictured, the onboarding reaches up to chapter 100; after the walk it must be back at
    // the value noted in "before".
    EXPECT_EQ(std::get<1>(pictures->seen["UI/FTUEv3/CasePopup"]), 100);
    EXPECT_TRUE(std::get<2>(pictures->seen["UI/FTUEv3/CasePopup"]));
    EXPECT_EQ(std::pair(onboarding.maxChapter, onboarding.alwaysShowCollectionInScene), before) << "put back";
}

// Notes, at each picture, whether it lays itself out anew in another language.
class RelayoutAtPicture : public game::LocalizationScreenshots {
public:
    Routine TakeScreenshot(const game::LocalizedScreen& screen, Callback<> onLocaleChange, bool) override {
        // Noted before the call and for a missing callback too: false means that the provider gave
        // no way to lay this screen out again.
        seen[screen.name] = static_cast<bool>(onLocaleChange);
        if (onLocaleChange) onLocaleChange();
        return {};
    }

    std::map<std::string, bool> seen;
};

COMPONENT(RelayoutAtPicture);

// Every case and report is pictured at its start and end, with the next card locked and unlocked, and each picture
// lays the strip or the card out anew in another language, whose words may be longer.
TEST_F(PopupScreenshots, PictureEachCaseLaidOutAnewInEachLanguage) {
    BootToWorld({.cheats = true});
    const Ref<RelayoutAtPicture> pictures = SceneObject::Create("Screenshots")->AddComponent<RelayoutAtPicture>();
    const Ref<game::CasePopup> popup =
        PopupHost::Show<game::CasePopup>({{"chapterId", int64_t{-1}}, {"secretReportId", int64_t{-1}}});
    Wait(1);
    const Routine walk = RunRoutine(popup, popup->CoIterateLocalizationScreenshotContent(pictures));
    ASSERT_TRUE(StepUntil([&] { return walk.IsFinished(); }, 240));
    // A sample of each kind of screen: the start and end of one case, a locked next card, the card
    // after the last case and a report. The walk may take more pictures, and the loop after this
    // one holds those to the callback as well.
    for (const char* screen :
         {"UI/CasePopup/Chapter/002_Beginning", "UI/CasePopup/Chapter/002_End", "UI/CasePopup/Chapter/003_Locked",
          "UI/CasePopup/Chapter/ComingSoon", "UI/CasePopup/SecretReport/001_Beginning"}) {
        EXPECT_TRUE(pictures->seen.contains(screen)) << screen;
    }
    for (const auto& [screen, relaid] : pictures->seen) EXPECT_TRUE(relaid) << screen;
}

// Notes, at each picture of a level's start, what the player reads and sees on it: the level's number, the coins that
// a win brings, what its button says, the booster slots on the shelf, the lines of the early levels and the quest's
// picture; and at the tooltip of a hotspot, how far it has grown.
class LevelStartAtPicture : public game::LocalizationScreenshots {
public:
    // The defaults describe a screen on which nothing was found, so a part that is missing shows
    // up as a mismatch in the test.
    struct Seen {
        std::string level;
        std::string coins;
        std::string play;
        int slots = 0;
        bool isAutoComplete = false;
        bool isFirstLevel = false;
        bool hasStoryPicture = false;
        bool hasTrailPicture = false;
        float tooltipScale = 0;
    };

    Routine TakeScreenshot(const game::LocalizedScreen& screen, Callback<> onLocaleChange, bool) override {
        if (onLocaleChange) onLocaleChange();
        if (const Ref<game::LevelStartPopup> popup = PopupHost::Get<game::LevelStartPopup>()) {
            // The local reference hides the member of the same name, hence "this->". Outside this
            // block "seen" is the map again, as the tooltip's part uses it. Slots are counted up
            // in the entry, so a screen name is expected to be pictured once.
            Seen& seen = this->seen[screen.name];
            seen.level = TextOf(popup, "Panel/Side/Level");
            // The amount is read only while its plaque is visible. A hidden plaque leaves the text
            // empty, which the test's pattern for the coins rejects.
            if (IsShown(popup, "Panel/Side/Plaques/Coins"))
                seen.coins = TextOf(popup, "Panel/Side/Plaques/Coins/Amount");
            seen.play = TextOf(popup, "Panel/Buttons/Play/Label");
            for (const Ref<game::PreGameBoosterView>& slot : popup->PreGameBoosterViews()) {
                // The list may hold empty places and slots that are switched off; neither is on
                // the shelf for the player.
                if (slot && slot->IsActiveInHierarchy()) ++seen.slots;
            }
            seen.isAutoComplete = IsShown(popup, "Panel/Side/Auto");
            seen.isFirstLevel = IsShown(popup, "Panel/Side/First");
            seen.hasStoryPicture = Shows<game::SagaLevelStartQuestVisuals>(popup);
            seen.hasTrailPicture = Shows<game::SecretsTrailLevelStartQuestVisuals>(popup);
        }
        // A separate check, not an else: the tooltip is another popup with a picture of its own,
        // and its entry holds nothing but the scale.
        if (const Ref<game::DisabledQuestHotspotTooltipPopup> tooltip =
                PopupHost::Get<game::DisabledQuestHotspotTooltipPopup>()) {
            seen[screen.name].tooltipScale = tooltip->FindChild("Root")->GetTransform()->LocalScale().x;
        }
        return {};
    }

    std::map<std::string, Seen> seen;

private:
    // A missing object or text gives an empty string, so a renamed path ends in a failed
    // comparison that names the screen and not in a null access.
    static std::string TextOf(Ref<Popup> popup, std::string_view path) {
        const Ref<SceneObject> label = popup->FindChild(path);
        const Ref<Text> text = label ? label->GetComponent<Text>() : nullptr;
        return text ? text->GetText() : "";
    }
    // Asks about the whole hierarchy, because an object that is itself active is still unseen
    // under a parent that is switched off.
    static bool IsShown(Ref<Popup> popup, std::string_view path) {
        const Ref<SceneObject> object = popup->FindChild(path);
        return object && object->IsActiveInHierarchy();
    }
    template <class Visuals>
    static bool Shows(Ref<Popup> popup) {
        // A destroyed component can still turn up in the search, so those are skipped: visuals
        // left from the level pictured before must not count for this one.
        for (const Ref<Visuals>& visuals : popup->GetComponentsInChildren<Visuals>()) {
            if (!visuals->IsDestroyed()) return true;
        }
        return false;
    }
};

COMPONENT(LevelStartAtPicture);

TEST_F(PopupScreenshots, ShowTheLevelStartOfTheStoryAndOfTheSecretsWithTheirNumbers) {
    BootToWorld({.cheats = true});
    const Ref<SceneObject> root = SceneObject::Create("Screenshots");
    const Ref<LevelStartAtPicture> pictures = root->AddComponent<LevelStartAtPicture>();
    const Ref<PopupLocalizationScreenshotContentProvider> popups =
        SceneObject::Create("Popups", root)->AddComponent<PopupLocalizationScreenshotContentProvider>();
    const Routine walk = RunRoutine(popups, popups->CoIterateLocalizationScreenshotContent(pictures));
    ASSERT_TRUE(StepUntil([&] { return walk.IsFinished(); }, 1200));

    // The story's level start carries the player's current number, so it is read from the player,
    // while the Secrets levels are expected to show "Level 1".
    const std::string storyLevel = fmt::format("Level {}", GetPlayer().CurrentLevelNumber());
    const struct {
        std::string screen;
        std::string level;
        // The flags follow what is on screen, not the screen's name:
        // "LevelStartPopup_AutoComplete_FirstLevel" shows the lines of the first level but not
        // those of an automatic win, so its button reads "Play" and its booster slots are up.
        bool isSecrets, isAutoComplete, isFirstLevel;
    } cases[] = {
        {"UI/LevelStartPopup/LevelStartPopup", storyLevel, false, false, false},
        {"UI/LevelStartPopup/LevelStartPopup_AutoComplete_FirstLevel", storyLevel, false, false, true},
        {"UI/Secrets/LevelStartPopup", "Level 1", true, false, false},
        {"UI/LevelStartPopup/LevelStartPopup_mini_AutoComplete", storyLevel, false, true, false},
        {"UI/LevelStartPopup/LevelStartPopup_hard", storyLevel, false, false, false},
        {"UI/Secrets/LevelStartPopup_hard", "Level 1", true, false, false},
        {"UI/LevelStartPopup/LevelStartPopup_extreme", storyLevel, false, false, false},
        {"UI/Secrets/LevelStartPopup_extreme", "Level 1", true, false, false},
    };
    for (const auto& expected : cases) {
        SCOPED_TRACE(expected.screen);
        ASSERT_TRUE(pictures->seen.contains(expected.screen));
        const LevelStartAtPicture::Seen& seen = pictures->seen[expected.screen];
        EXPECT_EQ(seen.level, expected.level);
        // A plus sign and a number without a leading zero: "+50" passes, while "+0" and an empty
        // text do not.
        EXPECT_THAT(seen.coins, testing::MatchesRegex("\\+[1-9][0-9]*"));
        EXPECT_EQ(seen.isAutoComplete, expected.isAutoComplete);
        EXPECT_EQ(seen.isFirstLevel, expected.isFirstLevel);
        EXPECT_EQ(seen.play, expected.isAutoComplete ? "Solve it" : "Play");
        // An early level is won as soon as play is pressed, so it offers no boosters.
        EXPECT_EQ(seen.slots > 0, !expected.isAutoComplete);
        EXPECT_EQ(seen.hasTrailPicture, expected.isSecrets);
        // Checked in one direction only: a story level must have the story's picture, while for a
        // Secrets level only the trail's picture is asked for.
        if (!expected.isSecrets) EXPECT_TRUE(seen.hasStoryPicture);
    }
    // An early level is only ever won at once, and the others are never.
    EXPECT_FALSE(pictures->seen.contains("UI/LevelStartPopup/LevelStartPopup_mini"));
    EXPECT_FALSE(pictures->seen.contains("UI/Secrets/LevelStartPopup_mini"));
    EXPECT_FALSE(pictures->seen.contains("UI/LevelStartPopup/LevelStartPopup_hard_AutoComplete_FirstLevel"));

    // The same walk also pictures the hotspot's tooltip, which must have grown to its full size by
    // then.
    ASSERT_TRUE(pictures->seen.contains("UI/DisabledQuestHotspotTooltipPopup"));
    EXPECT_FLOAT_EQ(pictures->seen["UI/DisabledQuestHotspotTooltipPopup"].tooltipScale, 1);
}

// Notes, at each picture of a won level, what the player reads and sees on it: the words under the ribbon, the star,
// the quest's evidence, the rewards' amounts and what the button says.
class LevelCompletedAtPicture : public game::LocalizationScreenshots {
public:
    struct Seen {
        bool starWords = false;
        bool levelWords = false;
        bool star = false;
        bool evidence = false;
        std::vector<std::string> rewards;
        std::string confirm;
    };

    Routine TakeScreenshot(const game::LocalizedScreen& screen, Callback<> onLocaleChange, bool) override {
        if (onLocaleChange) onLocaleChange();
        // Only screens with this popup up get an entry, so the size of the map tells how many
        // pictures of a won level the whole walk took.
        if (const Ref<game::LevelCompletedPopup> popup = PopupHost::Get<game::LevelCompletedPopup>()) {
            Seen& seen = this->seen[screen.name];
            seen.starWords = IsShown(popup, "Panel/StarWords");
            seen.levelWords = IsShown(popup, "Panel/Words");
            seen.star = IsShown(popup, "Panel/Star");
            // The evidence may be a case item or a conclusion, and either one counts.
            seen.evidence = IsShown(popup, "Panel/CaseItem") || IsShown(popup, "Panel/Conclusion");
            for (const Ref<UIView>& tile : popup->RewardViews()) {
                // Only visible tiles are listed, each with the text it shows. The path is looked
                // up from the tile, not from the popup.
                if (tile && tile->IsActiveInHierarchy()) seen.rewards.push_back(TextOf(tile, "Amount"));
            }
            seen.confirm = TextOf(popup, "Panel/Buttons/Continue/Label");
        }
        return {};
    }

    std::map<std::string, Seen> seen;

private:
    // Takes the base SceneElement because it serves both the popup, for its button, and the reward
    // tiles, which are plain views.
    static std::string TextOf(Ref<SceneElement> view, std::string_view path) {
        const Ref<SceneObject> label = view->GetSceneObject()->FindChild(path);
        const Ref<Text> text = label ? label->GetComponent<Text>() : nullptr;
        return text ? text->GetText() : "";
    }
    static bool IsShown(Ref<Popup> popup, std::string_view path) {
        const Ref<SceneObject> object = popup->FindChild(path);
        return object && object->IsActiveInHierarchy();
    }
};

COMPONENT(LevelCompletedAtPicture);

TEST_F(PopupScreenshots, ShowTheStarSystemsWonLevelWithItsStarAndRewards) {
    BootToWorld({.cheats = true});
    const Ref<SceneObject> root = SceneObject::Create("Screenshots");
    const Ref<LevelCompletedAtPicture> pictures = root->AddComponent<LevelCompletedAtPicture>();
    const Ref<PopupLocalizationScreenshotContentProvider> popups =
        SceneObject::Create("Popups", root)->AddComponent<PopupLocalizationScreenshotContentProvider>();
    const Routine walk = RunRoutine(popups, popups->CoIterateLocalizationScreenshotContent(pictures));
    ASSERT_TRUE(StepUntil([&] { return walk.IsFinished(); }, 1200));

    const struct {
        std::string screen;
        std::string confirm;
    } cases[] = {
        {"UI/StarSystem/LevelComplete", "Collect"},
    };
    // The walk goes through all of the provider's popups, and exactly one of its pictures may show
    // a won level.
    EXPECT_EQ(pictures->seen.size(), std::size(cases));
    for (const auto& expected : cases) {
        SCOPED_TRACE(expected.screen);
        ASSERT_TRUE(pictures->seen.contains(expected.screen));
        const LevelCompletedAtPicture::Seen& seen = pictures->seen[expected.screen];
        // The star earned stands alone: no evidence beside it, and the words of the star, not of the level.
        EXPECT_TRUE(seen.starWords);
        EXPECT_FALSE(seen.levelWords);
        EXPECT_TRUE(seen.star);
        EXPECT_FALSE(seen.evidence);
        EXPECT_EQ(seen.confirm, expected.confirm);
        // Stops here when there are no rewards, since the loop over their amounts would then check
        // nothing.
        ASSERT_FALSE(seen.rewards.empty());
        for (const std::string& amount : seen.rewards) EXPECT_THAT(amount, testing::MatchesRegex("\\+[1-9][0-9]*"));
    }
}

// Notes, at each picture, how far the shop's tiles stand from their resting size.
class TilesAtPicture : public game::LocalizationScreenshots {
public:
    Routine TakeScreenshot(const game::LocalizedScreen& screen, Callback<> onLocaleChange, bool) override {
        if (onLocaleChange) onLocaleChange();
        // The largest distance from scale 1 in either direction: tiles at 0.95 and 1.02 give 0.05.
        // It stays 0 when no shop is open or no tile is found.
        float furthest = 0;
        if (const Ref<game::ShopPopup> shop = PopupHost::Get<game::ShopPopup>()) {
            for (const Ref<game::HardIAPShopItem>& tile : shop->GetComponentsInChildren<game::HardIAPShopItem>()) {
                furthest = std::max(furthest, std::abs(tile->GetTransform()->LocalScale().x - 1));
            }
        }
        seen[screen.name] = furthest;
        return {};
    }

    std::map<std::string, float> seen;
};

COMPONENT(TilesAtPicture);

TEST_F(PopupScreenshots, TakeTheShopPagesOnceTheTilesHaveSettled) {
    BootToWorld({.cheats = true});
    const Ref<TilesAtPicture> pictures = SceneObject::Create("Screenshots")->AddComponent<TilesAtPicture>();
    // The shop runs its own screenshot routine, so it has to be open before the walk can start.
    const Ref<game::ShopPopup> shop = PopupHost::Show<game::ShopPopup>();
    Wait(1);
    const Routine walk = RunRoutine(shop, shop->CoIterateLocalizationScreenshotContent(pictures));
    ASSERT_TRUE(StepUntil([&] { return walk.IsFinished(); }, 60));
    ASSERT_TRUE(pictures->seen.contains("UI/ShopPopup/Page_01"));
    // The tolerance is one thousandth of the size, so a tile still bouncing into place is caught
    // while rounding is not.
    for (const auto& [screen, furthest] : pictures->seen) EXPECT_LT(furthest, 0.001f) << screen;
}

// Notes, at each picture, the screen under the lesson: the tag of the level whose board is up, or the level of the
// start popup that stands over the map; and whether the lesson's view is there at the screen's size, its line whole.
class ScreenAtPicture : public game::LocalizationScreenshots {
public:
    Routine TakeScreenshot(const game::LocalizedScreen& screen, Callback<> onLocaleChange, bool) override {
        if (onLocaleChange) onLocaleChange();
        std::string under = "the screen at hand";
        const Ref<game::GameScene> level = game::GameScene::Instance();
        // A loaded level is asked for first, and the start popup counts only while the map's scene
        // is there. If neither holds, the text stays at its first value, which matches none of the
        // expected ones.
        if (level && level->GameStateManager()->IsLevelLoaded()) {
            under = "level " + level->GameStateManager()->LevelConfiguration().tutorialTag;
        } else if (const Ref<game::LevelStartPopup> start = PopupHost::Get<game::LevelStartPopup>();
                   start && game::WorldScene::Instance()) {
            const auto flow = std::dynamic_pointer_cast<game::BaseLevelFlow>(start->LevelFlow());
            // The index counts from 0 and the player's number from 1, so index 7 is noted as
            // "start of 8". A flow that is not a BaseLevelFlow has no level to name.
            under = "start of " + (flow ? std::to_string(LevelId::GetLevelIndex(flow->LevelId()) + 1) : "no level");
        }
        // Below the canvas of another, the lesson's own canvas would not fit itself to the screen.
        const Ref<game::TutorialView> view = game::FTUE::Instance()->GetComponentInChildren<game::TutorialView>();
        const Ref<Canvas> canvas = view ? view->GetComponentInParent<Canvas>() : nullptr;
        const bool isShown = canvas && canvas->IsRoot();
        const Ref<game::Typewriter> typewriter = game::FTUE::Instance()->GetComponentInChildren<game::Typewriter>();
        const bool isTyping = typewriter && typewriter->IsAnimating();
        // Faults are added to the text, as in "level swap, half typed", so one exact comparison
        // checks the screen, the lesson's view and the typing together.
        seen[screen.name] = under + (isShown ? "" : ", no lesson") + (isTyping ? ", half typed" : "");
        return {};
    }

    std::map<std::string, std::string> seen;
};

COMPONENT(ScreenAtPicture);

class TutorialScreenshotsOnTheirScreens : public test::GameTest {};

TEST_F(TutorialScreenshotsOnTheirScreens, ShowEachLessonWhereThePlayerMeetsIt) {
    BootToSplash({.cheats = true});
    std::vector<game::FTUEConfig> configs;
    // Picks out four lessons instead of walking them all: three that play on a level's board and
    // one that belongs to the start popup over the map. The count below fails if an id is no
    // longer in the data.
    for (const game::FTUEConfig& config : game::FTUE::Instance()->Data()->Configs()) {
        const std::string& id = config.trigger.id;
        if (id == "lesson.swap.1.0" || id == "lesson.swap.1.1" || id == "lesson.rocket.1.0" ||
            id == "lesson.preboosters") {
            configs.push_back(config);
        }
    }
    ASSERT_EQ(configs.size(), 4);
    // As the walk sets it up.
    const Ref<SceneObject> root = SceneObject::Create("Screenshots");
    root->AddComponent<Canvas>();
    const Ref<ScreenAtPicture> pictures = root->AddComponent<ScreenAtPicture>();
    const Ref<TutorialLocalizationScreenshotContentProvider> lessons =
        SceneObject::Create("Tutorials", root)->AddComponent<TutorialLocalizationScreenshotContentProvider>();
    const Routine walk = RunRoutine(lessons, lessons->CoIterate(configs, pictures));
    ASSERT_TRUE(StepUntil([&] { return walk.IsFinished(); }, 300));

    // The map is sorted by name, so the order here is that of the text, not of the walk:
    // "LessonSwapMove1" comes before "LessonSwap_" because "M" sorts before the underscore.
    // ElementsAre also rejects a step too many or too few.
    EXPECT_THAT(pictures->seen, testing::ElementsAre(testing::Pair("Tutorials/LessonPreBoosters_00", "start of 8"),
                                                     testing::Pair("Tutorials/LessonRocket_00", "level rocket"),
                                                     testing::Pair("Tutorials/LessonRocket_01", "level rocket"),
                                                     testing::Pair("Tutorials/LessonSwapMove1_00", "level swap"),
                                                     testing::Pair("Tutorials/LessonSwapMove1_01", "level swap"),
                                                     testing::Pair("Tutorials/LessonSwapMove1_02", "level swap"),
                                                     testing::Pair("Tutorials/LessonSwap_00", "level swap"),
                                                     testing::Pair("Tutorials/LessonSwap_01", "level swap")));
}

// Notes, at each picture of the lines, what the player would see of the line: the place the stage stands over, its
// tint, the answers that are up and whether a drawn line has stopped for the tap it waits for, its caption up.
class LineAtPicture : public game::LocalizationScreenshots {
public:
    Routine TakeScreenshot(const game::LocalizedScreen& screen, Callback<> onLocaleChange, bool) override {
        if (onLocaleChange) onLocaleChange();
        const Ref<game::CutsceneHandler> stage = game::CutsceneHandler::Instance();
        Seen& line = seen[screen.name];
        line.place = stage->Location() ? stage->Location()->Id() : "";
        // The alpha is set to 1 before comparing, so a background that is merely faded does not
        // count as tinted; only a change of colour does.
        line.isTinted = stage->BlurredBackground()->GetColor().WithAlpha(1) != Color::WHITE;
        const auto shows = [](const Ref<RawImage>& image) {
            // Nearly opaque counts as shown, so a background that is still fading in or out is not
            // taken for the one behind the line.
            return image->IsActiveInHierarchy() && image->GetColor().a > 0.9f;
        };
        line.isPlain = shows(stage->NormalBackground()) && !shows(stage->BlurredBackground());
        if (const Ref<SceneObject> answers = game::FTUE::Instance()->GetSceneObject()->FindDescendant("Answers")) {
            line.answers = int(answers->GetComponentsInChildren<game::BasicButton>().size());
        }
        const auto drawn = game::FTUE::Instance()->GetComponentInChildren<game::AnimatedCutsceneTutorial>();
        const Ref<SceneObject> caption = drawn ? drawn->GetSceneObject()->FindDescendant("Caption") : nullptr;
        // The caption can be found only through a drawn line, so testing it first also covers
        // "drawn". Both are needed: the line has stopped for the tap, and its caption has faded
        // in.
        line.isAtTap = caption && drawn->IsWaitingForTap() && caption->GetComponent<CanvasGroup>()->Alpha() > 0.9f;
        if (drawn) {
            // The clip's own time tells at which moment the picture was taken. Without a drawn
            // line or its "appear" clip, the value stays at -1.
            if (const ClipState* appear = drawn->GetComponent<Animation>()->State("appear"))
                line.drawnAt = appear->time;
        }
        return {};
    }

    struct Seen {
        std::string place;
        bool isTinted = false;
        bool isPlain = false;  // The unblurred picture, as behind a title card.
        int answers = 0;
        bool isAtTap = false;
        float drawnAt = -1;  // Into a drawn line's animation, in seconds.
    };
    std::map<std::string, Seen> seen;
};

COMPONENT(LineAtPicture);

class LineScreenshots : public test::GameTest {};

TEST_F(LineScreenshots, ShowEveryKindAndStyleOverAPlaceOfTheStory) {
    BootToWorld({.cheats = true});
    const Ref<SceneObject> root = SceneObject::Create("Screenshots");
    root->AddComponent<Canvas>();
    const Ref<LineAtPicture> pictures = root->AddComponent<LineAtPicture>();
    const Ref<TutorialLocalizationScreenshotContentProvider> lines =
        SceneObject::Create("Tutorials", root)->AddComponent<TutorialLocalizationScreenshotContentProvider>();
    const Routine walk = RunRoutine(lines, lines->CoIterateLines(pictures));
    ASSERT_TRUE(StepUntil([&] { return walk.IsFinished(); }, 3000));

    // One picture of each, none of them lost to another of the same name; the drawn line has two, at the moments that
    // its template names.
    const std::size_t kinds = AllValues<FTUETemplate>().size() - 1, styles = AllValues<CutsceneStyle>().size() - 1;
    // One value of each enumeration is left out of the counts, and the last 1 is the second
    // picture of the drawn line. With 11 templates and 6 styles, for example, that makes 10 + 5 +
    // 1 = 16. Two pictures under one name would share an entry and leave the map short.
    ASSERT_EQ(pictures->seen.size(), kinds + styles + 1);
    for (const auto& [name, line] : pictures->seen) {
        EXPECT_FALSE(line.place.empty()) << name;
        // Checked both ways: the pictures of the styles must be tinted and the pictures of the
        // kinds must not be. The same goes for title cards and the unblurred background.
        EXPECT_EQ(line.isTinted, name.starts_with("Lines/Style_")) << name;
        EXPECT_EQ(line.isPlain, name.ends_with("TitleCard")) << name;
    }
    EXPECT_EQ(pictures->seen["Lines/Kind_Choice"].answers, 2);
    EXPECT_EQ(pictures->seen["Lines/Kind_Character"].answers, 0);
    EXPECT_TRUE(pictures->seen["Lines/Kind_Case0Intro_00"].isAtTap);
    // The moments are 96 / 60 = 1.6 and 180 / 60 = 3 seconds into the animation. The divisor has
    // to be a float, as whole-number division would turn the first into 1.
    EXPECT_NEAR(pictures->seen["Lines/Kind_Case0Intro_00"].drawnAt, 96 / 60.0f, 1e-4f);
    EXPECT_NEAR(pictures->seen["Lines/Kind_Case0Intro_01"].drawnAt, 180 / 60.0f, 1e-4f);
    EXPECT_TRUE(pictures->seen.contains("Lines/Style_DeskPhoneLeft"));
}

TEST_F(TutorialScreenshotsOnTheirScreens, ShowTheHudInALevel) {
    BootToSplash({.cheats = true});
    const Ref<SceneObject> root = SceneObject::Create("Screenshots");
    root->AddComponent<Canvas>();
    const Ref<ScreenAtPicture> pictures = root->AddComponent<ScreenAtPicture>();
    const Ref<TutorialLocalizationScreenshotContentProvider> lessons =
        SceneObject::Create("Tutorials", root)->AddComponent<TutorialLocalizationScreenshotContentProvider>();
    const Routine walk = RunRoutine(lessons, lessons->CoLevelHud(pictures));
    ASSERT_TRUE(StepUntil([&] { return walk.IsFinished(); }, 300));
    // Which level comes up depends on the player, so only the start of the text is fixed: it must
    // be a loaded board and not the map or a popup.
    EXPECT_THAT(pictures->seen, testing::ElementsAre(testing::Pair("UI/LevelHUD", testing::StartsWith("level "))));

    // The player's next level, played for its quest: its saga number on the badge.
    const Ref<game::GameScene> level = game::GameScene::Instance();
    ASSERT_TRUE(level);
    // The cast gives null for a flow of another type, so this makes sure that the level was opened
    // through the flow meant for screenshots.
    EXPECT_TRUE(dynamic_cast<game::LevelScreenshotsLevelFlow*>(level->LevelFlow().get()));
    const Ref<game::LevelNumberBadge> badge = level->UIManager()->LevelNumberBadge();
    ASSERT_TRUE(badge);
    EXPECT_EQ(badge->GivenText(), std::to_string(GetPlayer().CurrentLevelNumber()));
}

}  // namespace
}  // namespace quillby::dev
