#pragma once

#include "game/content/localization/screenshot_content.h"
#include "game/prelude.h"

namespace quillby::game {

class EnergyBar;
class HudObjectiveItem;
class ILevelFlow;
class ObjectiveItemTemplates;
class PopupDimming;
class PreGameBoosterView;

// Shown over a lost level: each goal with how much of it was left, the pre-game boosters on offer again, and the energy
// that another try costs. Retry pays the entry fee and starts the level over; give up goes back to the map.
//
// Content: "levelFlow", "objectives" (a vector of ObjectiveStatus), "OnGiveUp", and optionally "levelEndReason".
class LevelRetryPopup : public Popup, public IPopupScreenshotContentProvider {
public:
    static void Describe(Fields<LevelRetryPopup>& fields);

    void SetContent(ContentTable content) override;
    void Close() override;

    // One a goal, marked met or missed.
    const std::vector<Ref<HudObjectiveItem>>& Items() const { return m_items; }
    const std::vector<Ref<PreGameBoosterView>>& PreGameBoosterViews() const { return m_preGameBoosterViews; }

    // Pays the entry fee and starts the level again.
    void Purchase();
    void GiveUp();

    ContentTable DefaultLocalizationScreenshotContent() const override;
    Steps CoIterateLocalizationScreenshotContent(Ref<LocalizationScreenshots> screenshots) override;

protected:
    void OnAppeared() override;

private:
    void CreateBoosterSlots();
    void Retry();
    Ref<EnergyBar> EnergyBarAbove() const;
    Steps CoLockEnergyBar();
    Steps CoShowLifeLost();

    Ref<ObjectiveItemTemplates> m_objectiveTemplates;
    Ref<RectTransform> m_itemsParent;
    Ref<PreGameBoosterView> m_preGameBoosterTemplate;
    Ref<RectTransform> m_preGameBoosterParent;
    Ref<SceneObject> m_winStreakBadge;
    Ref<PopupDimming> m_popupDimming;

    std::shared_ptr<ILevelFlow> m_levelFlow;
    std::vector<Ref<HudObjectiveItem>> m_items;
    std::vector<Ref<PreGameBoosterView>> m_preGameBoosterViews;
};

}  // namespace quillby::game
