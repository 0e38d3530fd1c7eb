#pragma once

#include <deque>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/tween.h"
#include "game/prelude.h"
#include "game/tutorial/ftue_data.h"
#include "game/tutorial/ftue_highlighter.h"
#include "shared/config/board/point.h"

namespace quillby::game {

class FTUEActionTarget;
class HintArrow;

// The tutorial director. It knows which tutorial or cutscene belongs where, plays those that are triggered one after
// the other, and marks each as shown when it starts. The rest of the game asks it whether a button may act, and has it
// dim the screen around what the player should look at.
//
//     if (!FTUE::TryAction(UIAction::Pause)) return;
class FTUE : public SingletonBehaviour<FTUE> {
public:
    FTUE();
    ~FTUE() override;

    using Entry = std::shared_ptr<FTUEConfig>;
    using ManualCondition = FTUETrigger::ManualTriggerCondition;

    struct StyleConfig {
        static void Describe(Fields<StyleConfig>& fields);

        CutsceneStyle style = CutsceneStyle::None;
        Ref<SceneObject> root;
    };

    static void Describe(Fields<FTUE>& fields);

    // Gates
    static bool IsRunning();
    static bool IsBlocking();
    static bool IsHidden();
    static std::optional<quillby::CloseTrigger> CloseTrigger();
    static bool IsAllowedAction(UIAction action);
    // False while another action is forced. Taking the forced one frees the player.
    static bool TryAction(UIAction action);

    // The director stays hidden for as long as it holds any key.
    static void Hide(const std::string& lockKey);
    static void Restore(const std::string& lockKey);

    // Story placements. Of several entries, these take the first by order that may still show.
    static bool HasQuestIntro(int questId);
    static void QuestIntro(int questId);
    static bool HasQuestOutro(int questId);
    static void QuestOutro(int questId);
    static Entry GetCaseEndIntroTutorial(int chapterId);
    static std::optional<std::string> GetCaseEndIntroLocation(int chapterId);
    static void CaseEndIntro(int chapterId);
    static void CaseEndOutro(int chapterId);
    static Entry GetCaseTransitionTutorial(int chapterId);
    static bool HasCaseTransition(int chapterId);
    static void CaseTransition(int chapterId);
    static Entry GetSecretReportEndIntroTutorial(int chapterId);
    static std::optional<std::string> GetSecretReportEndIntroLocation(int chapterId);
    static void SecretReportEndIntro(int chapterId);
    static Entry GetSecretReportEndOutroTutorial(int chapterId);
    static std::optional<std::string> GetSecretReportEndOutroLocation(int chapterId);
    static void SecretReportEndOutro(int chapterId);

    // These take the first entry that fits, shown or not. A shown one is dropped when its turn comes.
    static Ref<FTUETutorial> GetQuestIntroTutorial(int questId);
    static Ref<FTUETutorial> GetQuestOutroTutorial(int questId);
    static bool HasLevelTutorial(std::string_view levelPath, int grid, int move);
    static void Level(std::string_view levelPath, int grid, int move);
    static bool HasLevelTutorialTag(std::string_view levelTag, int grid, int move);
    static void LevelTag(std::string_view levelTag, int grid, int move);
    static Entry GetLevelStart(std::string_view levelPath);
    static bool HasLevelStart(std::string_view levelPath) { return GetLevelStart(levelPath) != nullptr; }
    static void LevelStart(std::string_view levelPath);
    static Entry GetLevelStartTag(std::string_view levelTag);
    static bool HasLevelStartTag(std::string_view levelTag) { return GetLevelStartTag(levelTag) != nullptr; }
    static void LevelStartTag(std::string_view levelTag);
    static bool HasManual(ManualCondition condition);
    static void ShowFTUEManual(ManualCondition condition);
    static Entry GetMetaCollectibleTutorial(std::string_view type);
    static bool CanShowMetaCollectibleTutorial(std::string_view type);
    static bool HasMetaCollectibleTutorial(std::string_view type);
    static void MetaCollectible(std::string_view type);
    // A script that was put together just now.
    static void ShowDynamic(Tutorial tutorial);

    static std::string GetForcedMoveId(const std::string& levelName) { return levelName; }
    static bool CanShowForcedMove(const std::string& levelName);
    static void ForcedMovesShown(const std::string& levelName);

    // Highlights. What has been registered is lifted out of the dark by `ShowHighlights`.
    static void RegisterIndicationHighlights(IndicationTarget indicationTarget);
    // A cell whose place in both lists is given, and set in either, stands for the walls on it.
    static void RegisterHighlightedCells(std::span<const Point> highlightedCells, const std::vector<bool>& wallsHz = {},
                                         const std::vector<bool>& wallsVt = {});
    static void RegisterHiglightedMatchables(std::span<const int> highlightedTileIds, bool addCardForcedMoveHighlight);
    static void ShowHighlights(IndicationTarget target);
    static void RemoveHighlights();
    static void ShowDimmer();
    static void RemoveDimmer();
    // Whether the dimmer is meant to be over the screen, fading in or shown.
    static bool IsDimmed();
    static void ResetHighlightSystem();

    // The whole list, each time. A built-in entry that it lacks falls silent. The list is taken in when a tutorial is
    // next looked for, since a launch hands over several before anything looks.
    void LoadTriggers(std::span<const FTUETrigger> triggers);
    // A null entry is harmless.
    void Trigger(Entry entry);
    void Skip();
    // Back to idle and visible, whatever was playing.
    void Clear();

    // Forced actions. The callback runs when the action is taken, or when its button cannot be pointed at.
    void ForceAction(UIAction action, Callback<> callback, bool indicate, bool hideDimming);
    void ClearForcedAction(bool runCallback = false);
    void IndicateForcedAction(UIAction action, bool ignoreClickable, bool hideFinger, bool hideDimming);
    void IndicateForcedAction(Ref<FTUEActionTarget> target, bool hideFinger, bool hideDimming);
    void PerformAction(UIAction action);
    void SetForcedActionFingerVisible(bool visible);
    Ref<FTUEActionTarget> GetActionTarget(UIAction action, bool ignoreClickable) const;

    // For the scripts and their views
    // Throws for a kind that has no view.
    Ref<SceneObject> MapTemplate(FTUETemplate tutorialTemplate) const;
    Ref<Sprite> MapInfoGraphic(FTUEInfoGraphic infoGraphic) const;
    void SetStyle(CutsceneStyle style);
    void ClearStyles();
    void ApplyCharacterStyle(Ref<Graphic> graphic) const;
    void ChangeLocation(const Tutorial::Item& item, Callback<> callback);
    void TutorialItemShown(const Tutorial::Item& item);
    // The pause ends with the script at the latest, and leaves the game clock as it found it.
    void SetPausingGame(bool pause);
    bool IsPausingGame() const { return m_wasGamePaused.has_value(); }
    bool IsSkipping() const { return m_isSkipping; }
    bool BlockInput() const { return m_inputBlocker->IsActiveSelf(); }
    void SetBlockInput(bool block) { m_inputBlocker->SetActive(block); }
    // Who leaves the stage after the last line, and who spoke last; empty for nobody.
    const std::string& LeaveCharacter() const { return m_leaveCharacter; }
    void SetLeaveCharacter(std::string character) { m_leaveCharacter = std::move(character); }
    const std::string& LastCharacter() const { return m_lastCharacter; }
    void SetLastCharacter(std::string character) { m_lastCharacter = std::move(character); }

    Ref<FTUEData> Data() const { return m_data; }
    Ref<SceneObject> Root() const { return m_root; }
    Ref<SceneObject> InputBlocker() const { return m_inputBlocker; }
    Ref<HintArrow> HintArrowTemplate() const { return m_hintArrowTemplate; }
    // What a step puts over a part of the screen it points at, and over a place that it marks.
    Ref<SceneObject> UIIndicatorTemplate() const { return m_uiIndicatorTemplate; }
    Ref<SceneObject> ClickIndicatorTemplate() const { return m_clickIndicatorTemplate; }

protected:
    void OnAwake() override;

private:
    // Takes in the list that was last handed over, if it has not been yet.
    void MergePendingTriggers();
    void SilenceUnlisted(std::span<const FTUETrigger> triggers);

    using Filter = std::function<bool(const FTUETrigger&)>;

    struct ForcedAction {
        UIAction action;
        Callback<> callback;
    };

    static Entry FindConfig(const Filter& filter);
    static Entry FirstConfig(const Filter& filter);
    static void TriggerEntry(Entry entry);

    Ref<FTUEHighlighter> AddHighlighter(Ref<SceneElement> view, HighlightKind kind, SortingLayerId layer);
    void HighlightCell(Point position, bool wallHz, bool wallVt);

    Steps CoShowNextTutorial();
    Steps CoPlay(Entry entry);
    void CountClicks();
    Steps CoCountClicks();
    void LogClicks(const FTUEConfig& entry);
    void ApplyVisibilityLocks(bool wasHidden);
    void SetVisible(bool visible);
    void SceneWillChange();
    void SceneChanged();
    void SetupCamera();

    Ref<Graphic> m_dimmer;
    Ref<SceneObject> m_inputBlocker;
    Ref<SceneObject> m_root;
    Ref<FTUEData> m_data;
    Ref<HintArrow> m_hintArrowTemplate;
    Ref<SceneObject> m_uiIndicatorTemplate;
    Ref<SceneObject> m_clickIndicatorTemplate;
    Ref<SceneObject> m_cardForcedMoveTargetIndication;
    Ref<UIView> m_forcedActionIndicationTemplate;
    float m_forcedActionIndicationSizeOffset = 0;
    Ref<SceneObject> m_skipButton;
    std::vector<StyleConfig> m_styles;

    std::vector<Entry> m_configs;
    std::optional<std::vector<FTUETrigger>> m_pendingTriggers;
    std::deque<Entry> m_tutorialQueue;
    Entry m_activeConfig;
    Routine m_tutorialCo;
    bool m_isSkipping = false;
    int m_clickCounter = 0;
    Routine m_clickCounterCo;
    std::optional<bool> m_wasGamePaused;
    std::string m_leaveCharacter;
    std::string m_lastCharacter;
    const StyleConfig* m_currentStyle = nullptr;

    std::set<std::string> m_visibilityLocks;
    bool m_isVisible = true;
    bool m_isDimmerVisible = false;
    float m_dimmerAlpha = 1;
    TweenHandle m_dimmerTween;
    std::vector<Ref<FTUEHighlighter>> m_highlightedObjects;

    std::optional<ForcedAction> m_forcedAction;
    bool m_shouldShowForcedActionFinger = false;
    std::vector<Ref<UIView>> m_forcedIndications;
};

}  // namespace quillby::game
