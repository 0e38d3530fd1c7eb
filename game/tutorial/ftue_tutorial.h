#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/asset.h"
#include "game/content/story/tutorial_script.h"
#include "game/prelude.h"
#include "game/tutorial/tutorial_view.h"
#include "shared/config/client/tutorial.h"

namespace quillby::korvel {
class Popup;
}

namespace quillby::game {

class FTUE;
struct FTUEConfig;

// The script of a tutorial or a cutscene, and its player. Its name is what marks it as shown. The server's copy, once
// loaded, takes the place of the steps and flags that it was built with.
//
// Each step shows at most one view and waits for its close trigger: a tap, the next move, a popup, a forced action,
// the next scene. While a step waits for the player's move or a popup, it does not block the game.
class FTUETutorial : public Asset, public ITutorialScript {
public:
    static void Describe(Fields<FTUETutorial>& fields);

    void Load(Tutorial tutorial);
    Tutorial BuildConfig() const override;

    int Version() const { return m_version; }
    bool IsOptionalForAnalytics() const { return Script().isOptionalForAnalytics; }
    bool AlwaysShow() const { return Script().alwaysShow; }
    bool IsSkippable() const { return Script().isSkippable; }
    FTUEStep OnCloseStepToTrigger() const { return Script().onCloseStepToTrigger; }
    const std::vector<Tutorial::Item>& TutorialItems() const override { return Script().items; }

    // Of the step that is open.
    bool IsBlocking() const { return m_isBlocking; }
    bool IsWaitingForSceneStart() const { return m_waitingForSceneStart; }
    std::optional<quillby::CloseTrigger> CloseTrigger() const { return m_closeTrigger; }
    void SetIndicationsVisible(bool visible);

    // waitHide: each view's leaving is waited for, as when more tutorials are queued. usePooling: the views and their
    // speakers' figures come from the pool and go back to it.
    Steps CoShow(Ref<FTUE> ftue, std::shared_ptr<FTUEConfig> config, bool waitHide,
                 Callback<const Tutorial::Item&> onTutorialItemShown, bool usePooling);
    // Whether a line comes on as though the one before had stayed: the same speaker at the same place, or a device
    // after a device.
    static bool Reappears(const Tutorial::Item& item, const std::string& previousCharacter,
                          FTUETemplate previousTemplate, const std::string& location);
    // How a line leaves depends on the one after it: the same speaker stays put. Null after the last.
    static TutorialView::HideType HideOf(const Tutorial::Item& item, const Tutorial::Item* next,
                                         const std::string& location, const std::string& leaveCharacter,
                                         bool isSkipping);
    // A collectible's lesson stands where the level puts it.
    static FTUEAlignment GetAlignment(const FTUEConfig& config, FTUEAlignment alignment);

    void CheckContent(ContentCheck& check) override;

private:
    const Tutorial& Script() const { return m_updatedTutorial ? *m_updatedTutorial : m_script; }

    Steps CoStartAction(Ref<FTUE> ftue, Tutorial::Item item);
    Steps CoChangeLocation(Ref<FTUE> ftue, Tutorial::Item item);
    Steps CoTakeCutsceneScreenshot(size_t index);
    Steps CoStep(Ref<FTUE> ftue, const FTUEConfig& config, const std::vector<Tutorial::Item>& items, size_t index,
                 bool waitHide, const Callback<const Tutorial::Item&>& onTutorialItemShown, bool usePooling);
    // `shownIn` is the frame in which the line began: a tap counts only from then.
    Steps CoWaitToClose(Ref<FTUE> ftue, const Tutorial::Item& item, Ref<TutorialView> view, bool startedBusy,
                        int shownIn);
    Steps CoWaitForTap(Ref<FTUE> ftue, int shownIn);
    void MovedWhileShown();
    void LevelEndedWhileShown(bool completed);
    void StopWatchingForAMove();
    Steps CoWaitForGameAction(bool startedBusy);
    Steps CoWaitForPopup(bool opened);
    // Null, with an error logged, when the step's template is no view.
    Ref<TutorialView> ShowView(Ref<FTUE> ftue, const FTUEConfig& config, const Tutorial::Item& item, bool usePooling);
    static void KeepClearOfTheBoard(TutorialView& view, IndicationTarget target);
    static void KeepClearOfThePopup(TutorialView& view);

    void Indicate(Ref<FTUE> ftue, const FTUEConfig& config, IndicationTarget target);
    Ref<SceneObject> PlaceIndication(Ref<RectTransform> anchor, Ref<SceneObject> indicationTemplate, bool fillParent,
                                     float scale);
    void StopIndicate(Ref<FTUE> ftue);

    void ForcedActionTaken() { m_waitingForAction = false; }
    void GameActionStarted();
    void PopupOpenedOrClosed(Ref<Popup> popup);
    void SceneStarted();

    int m_version = 1;
    Tutorial m_script;
    std::optional<Tutorial> m_updatedTutorial;

    std::optional<quillby::CloseTrigger> m_closeTrigger;
    bool m_isBlocking = false;
    bool m_waitingForAction = false;
    bool m_waitingForGameAction = false;
    bool m_movedWhileShown = false;  // The move that a line asks for made, or the level ended, while it typed.
    bool m_waitingForPopup = false;
    bool m_waitingForSceneStart = false;
    bool m_hasFailed = false;  // A step could not be shown, which ends the script.
    std::vector<Ref<SceneObject>> m_indicators;

    // What the steps so far leave for the next.
    std::string m_previousCharacter;
    FTUETemplate m_previousTemplate = FTUETemplate::None;
    std::string m_currentLocation;
};

}  // namespace quillby::game
