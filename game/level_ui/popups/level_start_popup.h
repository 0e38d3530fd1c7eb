#pragma once

#include "game/common/level_end_reason.h"
#include "game/content/localization/screenshot_content.h"
#include "game/flow_api/level_flow.h"
#include "game/prelude.h"
#include "shared/config/economy/item_bundle.h"
#include "shared/config/session_configuration.h"
#include "shared/meta/managers/level_manager.h"
#include "shared/meta/operations/event_operations.h"

namespace quillby {
struct Quest;
}

namespace quillby::game {

class HintArrow;
class IGameFlow;
class ILevelFlow;
class LevelStartQuestVisuals;
class LocationData;
class PreGameBoosterView;
struct LevelLaunch;

// Stands between the map and a level: the quest's picture, what winning brings, the pre-game boosters and the play
// button. Play makes sure the entry fee can be paid, takes the chosen boosters and hands them to the level flow,
// which enters the level; an early tutorial level is won at once instead. After a lost or abandoned level it offers a
// retry, with a free booster chosen and, when it is due, the booster advice first.
//
// Content: "gameFlow", "levelFlow", "levelEndReason", "lostLife", "canClose", "skipAnimation" and "fadeBackground".
class LevelStartPopup : public Popup, public ILevelStartPopup, public IPopupScreenshotContentProvider {
public:
    struct ObjectLinks {
        static void Describe(Fields<ObjectLinks>& fields);

        Ref<PreGameBoosterView> preGameBoosterTemplate;
        Ref<RectTransform> preGameBoosterParent;
        Ref<Animation> animator;
        Ref<SceneObject> winStreakBadge;
        Ref<RectTransform> questVisualsParent;
        Ref<SceneElement> playButton;
    };

    struct Animations {
        static void Describe(Fields<Animations>& fields);

        std::string appear = "appear";
        std::string popupAppear = "popupAppear";
        std::string disappear = "disappear";
        std::string hidden = "hidden";
    };

    static void Describe(Fields<LevelStartPopup>& fields);

    using Popup::Init;

    // The quest of a quest level flow, else null.
    const quillby::Quest* Quest() const;
    const std::shared_ptr<ILevelFlow>& LevelFlow() const override { return m_levelFlow; }
    LevelEndReason EndReason() const override { return m_levelEndReason; }
    void AddAppearStep(std::function<Steps()> step) override { m_appearSteps.push_back(std::move(step)); }
    const std::vector<Ref<PreGameBoosterView>>& PreGameBoosterViews() const { return m_preGameBoosterViews; }

    void SetContent(ContentTable content) override;
    void Close() override;

    // Bound to the template's controls.
    void PlayButtonPressed();
    void CloseButtonPressed();
    void CheatComplete();
    void CheatPlayWithAllBoosters();

    // Closes without the appearing check.
    void ForceClose();
    void IndicatePlayButton();
    // Selected, with its press, once the popup has appeared.
    void SelectBooster(std::string booster);
    void SetTokenMultiplier(meta::EventTokenMultiplier multiplier) { m_tokenMultiplier = multiplier; }

    ContentTable DefaultLocalizationScreenshotContent() const override;
    Steps CoIterateLocalizationScreenshotContent(Ref<LocalizationScreenshots> screenshots) override;

protected:
    void OnDestroyed() override;
    Steps CoAppear() override;
    void OnAppeared() override;
    Steps CoDisappear() override;

private:
    bool IsRetry() const;
    void ShowWorldHud() const;
    void SetWorldHudAlpha(float alpha) const;
    Steps CoRunAppearSteps();
    std::string AppearClip(bool hasFTUE) const;
    bool IsAutoCompleteLevel() const;
    void Init();
    void InitPreGameBoosters();
    void InitBonusRewards();
    void InitQuestVisuals();
    void TriggerPreSelectedBooster();
    void SetSlotInputEnabled(bool enabled);

    void EnsureLevelExists(Callback<> successCallback);
    Steps CoShowTutorialTag(std::string tutorialTag, Callback<> callback);
    Steps CoTutorializePlayButton(Callback<> callback);

    void PlayLevel();
    void PlayLevel(std::vector<PreGameBooster> preGameBoosters, Ref<Texture> background);
    Steps CoStartWithBackground(std::vector<PreGameBooster> preGameBoosters);
    Steps CoPlayLevel(std::vector<PreGameBooster> preGameBoosters, Ref<Texture> background);
    void AutoComplete();
    Steps CoAutoComplete();
    Steps CoFinishUnplayed(meta::MetaGameLevelManager::Results results);
    Steps CoLoadCheatCompletedLevel(meta::MetaGameLevelManager::Results results);
    // The picture behind the loading screen: the one the cutscene cached, or else the location's.
    Steps CoTakeBackground(Ref<Texture>& background);
    Steps CoWaitBackgroundCaching(std::string cacheId);
    LevelLaunch MakeLaunch(std::vector<PreGameBooster> preGameBoosters, Ref<Texture> background) const;
    // On the next scene change every popup goes, this one too.
    void SceneWillChange();

    // The pictures of the first case, or of the first secret report.
    Steps CoLoadScreenshotContent(bool secretReport);

    Ref<Raycaster> m_raycaster;
    Ref<Animation> m_unlockAnimator;
    ObjectLinks m_objectLinks;
    Animations m_animations;
    std::vector<Ref<LevelStartQuestVisuals>> m_questVisualsTemplates;
    Ref<SceneObject> m_zudezIzadRewardIcon;  // The league's badge; may be absent.

    Ref<IGameFlow> m_gameFlow;
    Ref<LocationData> m_locationData;
    std::shared_ptr<ILevelFlow> m_levelFlow;
    ConsumableBalances m_entryFee;
    bool m_skipTutorial = false;
    LevelEndReason m_levelEndReason = LevelEndReason::None;
    bool m_lostLife = false;
    std::optional<meta::EventTokenMultiplier> m_tokenMultiplier;
    std::vector<Ref<PreGameBoosterView>> m_preGameBoosterViews;
    bool m_canClose = true;
    bool m_isStartingLevel = false;
    bool m_fadeBackground = true;
    bool m_cheatAllBoosters = false;
    bool m_skipAnimation = false;
    bool m_isForceClose = false;
    std::string m_preSelectedBooster;
    std::vector<std::function<Steps()>> m_appearSteps;  // The events', set up anew with each content.
    Ref<LevelStartQuestVisuals> m_questVisuals;
    Ref<HintArrow> m_hintArrow;
};

}  // namespace quillby::game
