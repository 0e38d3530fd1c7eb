/*
 * Stops the game clock and hides the tutorial as soon as the popup awakes, and undoes both only
 * when the player continues. Giving up first lets the level flow step in; otherwise it closes,
 * runs the callback and leaves the clock stopped and the tutorial hidden.
 */
#include "game/level_ui/popups/level_exit_popup.h"

#include "game/flow_api/level_flow.h"
#include "game/level_ui/objective_item_templates.h"
#include "game/level_ui/objective_items.h"
#include "game/level_ui/running_level.h"
#include "game/tutorial/ftue.h"

namespace quillby::game {

namespace {

constexpr char TUTORIAL_LOCK[] = "LevelExitPopup";

}  // namespace

COMPONENT(LevelExitPopup);

void LevelExitPopup::Describe(Fields<LevelExitPopup>& fields) {
    fields.Base<Popup>();
    FIELD(m_objectiveTemplates);
    FIELD(m_itemsParent);
    METHOD(GiveUp);
    METHOD(Continue);
}

void LevelExitPopup::OnAwake() {
    Popup::OnAwake();
    FTUE::Hide(TUTORIAL_LOCK);
    GameTimeManager::GameClock()->SetPaused(true);
}

void LevelExitPopup::SetContent(ContentTable content) {
    Popup::SetContent(content);
    m_levelFlow = GetContent<std::shared_ptr<ILevelFlow>>("levelFlow");
    AddObjectiveItems(*this, *m_objectiveTemplates, m_itemsParent, false);
    // The content's own value wins; WillLoseLifeByLeaving only supplies the default.
    SetTagContent("willLoseLife", GetContentValue("willLoseLife", WillLoseLifeByLeaving()));
}

void LevelExitPopup::GiveUp() {
    // A true result means that the flow takes over: the popup stays open and OnGiveUp does not run
    // from here.
    if (m_levelFlow && m_levelFlow->InterruptLeavingLevel(this)) return;
    Close();
    RunCallback("OnGiveUp");
}

void LevelExitPopup::Continue() {
    // The flow hears of the change of mind first, while the clock still stands.
    if (m_levelFlow) m_levelFlow->LeaveLevelCanceled();
    Close();
    FTUE::Restore(TUTORIAL_LOCK);
    GameTimeManager::GameClock()->SetPaused(false);
}

ContentTable LevelExitPopup::DefaultLocalizationScreenshotContent() const {
    return {{"objectives", SampleObjectives()}, {"willLoseLife", true}};
}

Steps LevelExitPopup::CoIterateLocalizationScreenshotContent(Ref<LocalizationScreenshots> screenshots) {
    co_yield TakeScreenshotOf(this, screenshots, "UI/LevelExitPopup/" + TemplateNameOf(*this));
}

}  // namespace quillby::game
