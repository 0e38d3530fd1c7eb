// The level start popup in the pictures that the translators are given: a level of the story and a Secrets trail.

#include "game/level_ui/popups/level_start_popup.h"

#include "game/backend/player.h"
#include "game/content/content_database.h"
#include "game/content/localization/localization_screenshots.h"
#include "game/tutorial/typewriter.h"
#include "game/widgets/reward_flight.h"
#include "shared/meta/meta_game.h"

namespace quillby::game {

ContentTable LevelStartPopup::DefaultLocalizationScreenshotContent() const {
    return {{"skipAnimation", true}};
}

// Loads the assets of the first secret report or the first chapter. With no meta game or an empty
// list it ends without loading, and the caller carries on regardless.
Steps LevelStartPopup::CoLoadScreenshotContent(bool secretReport) {
    const Ref<meta::MetaGame> metaGame = LoadedMetaGame();
    if (!metaGame) co_return;
    const ProgressionConfiguration& progression = metaGame->Progression();
    const StoryContent* content = nullptr;
    if (secretReport && !progression.secretReports.empty()) content = &progression.secretReports.front();
    if (!secretReport && !progression.chapters.empty()) content = &progression.chapters.front();
    if (!content) co_return;
    // What could not be loaded shows as missing in the picture.
    co_yield Co::WaitOrContinue(secretReport ? ContentDatabase::LoadSecretReportAssets(content->id, {})
                                             : ContentDatabase::LoadChapterAssets(content->id, {}));
}

Steps LevelStartPopup::CoIterateLocalizationScreenshotContent(Ref<LocalizationScreenshots> screenshots) {
    // Each yield can outlast the popup. `self` tests false once the popup is gone, so it is
    // checked before members are used again, and the name is copied before the first wait.
    const Ref<LevelStartPopup> self = this;
    const std::string name = TemplateNameOf(*this);
    co_yield CoLoadScreenshotContent(false);
    if (!self) co_return;
    // A missing story flow is logged, but the pictures are still taken with the content the popup
    // already has.
    if (const std::shared_ptr<ILevelFlow> story = LevelFlows::ScreenshotStoryLevelFlow(/*questCompleted*/ false)) {
        SetContent({{"isLevel", true}, {"levelFlow", story}});
    } else {
        Log::Error("No quest of the story for the level start's screenshots");
    }
    // Bars in inactive objects are hidden too. This and the removal of the cheats come before the
    // first picture, so both hold for the whole series.
    for (const Ref<RewardFlight>& bar : GetComponentsInChildren<RewardFlight>(Inactive::Include)) {
        bar->Hide();
    }
    screenshots->DestroyCheats(GetSceneObject());

    // The tag decides how many pictures are made: "mini" gives one and stops here, an empty tag
    // gives the plain, first-level and Secrets pictures, and another tag skips the first-level
    // one.
    if (CustomTag() == "mini") {
        SetTagContent("firstLevelTutorialVisiblea", false);
        SetTagContent("isAutoCompleteLevel", true);
        co_yield TakeScreenshotOf(this, screenshots, "UI/LevelStartPopup/" + name + "_AutoComplete");
        co_return;
    }
    co_yield TakeScreenshotOf(this, screenshots, "UI/LevelStartPopup/" + name);
    if (!self) co_return;
    if (CustomTag().empty()) {
        SetTagContent("firstLevelTutorialVisiblea", true);
        // The typewriters are skipped after the tutorial is made visible and before the picture,
        // which would otherwise catch the text half typed.
        for (const Ref<Typewriter>& typewriter : GetComponentsInChildren<Typewriter>()) typewriter->Skip();
        co_yield TakeScreenshotOf(this, screenshots, "UI/LevelStartPopup/" + name + "_AutoComplete_FirstLevel");
        if (!self) co_return;
    }

    co_yield CoLoadScreenshotContent(true);
    if (!self) co_return;
    // The Secrets assets are loaded before this flow is set as content. Without a flow the series
    // ends here, and the story pictures already taken remain.
    const std::shared_ptr<ILevelFlow> secrets = LevelFlows::ScreenshotSecretsLevelFlow();
    if (!secrets) {
        Log::Error("No trail of a secret report for the level start's screenshots");
        co_return;
    }
    SetContent({{"gameFlow", Ref<IGameFlow>()},
                {"levelFlow", secrets},
                {"canClose", true},
                {"fadeBackground", true},
                {"number", std::string("1")},
                {"levelEndReason", LevelEndReason::None},
                {"lostLife", false},
                {"characterExpression", CharacterExpression::Neutral}});
    co_yield TakeScreenshotOf(this, screenshots, "UI/Secrets/" + name);
}

}  // namespace quillby::game
