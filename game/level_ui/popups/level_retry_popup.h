#pragma once

#include "game/popups/screenshot_content.h"
#include "game/prelude.h"

namespace quillby::engine {
class RectTransform;
}  // namespace quillby::engine

namespace quillby::game {

class ILevelFlow;
class ObjectiveItemTemplates;
class PreGameBoosterView;

// Shows how near a lost level came, and offers another go at it, with boosters.
//
// Content: "levelFlow", "objectives" (a vector of ObjectiveStatus), "OnGiveUp", and optionally "levelEndReason".
class LevelRetryPopup : public Popup, public IPopupScreenshotContentProvider {
public:
    static void Describe(Fields<LevelRetryPopup>& fields);

    void SetContent(ContentTable content) override;
    void Close() override;

    // Pays the entry fee and starts the level again.
    void Purchase();
    void GiveUp();

    ContentTable DefaultLocalizationScreenshotContent() const override;
    Steps CoIterateLocalizationScreenshotContent(Ref<LocalizationScreenshots> screenshots) override;

private:
    void CreateBoosterSlots();
    void Retry();

    Ref<ObjectiveItemTemplates> m_objectiveTemplates;
    Ref<RectTransform> m_itemsParent;
    Ref<PreGameBoosterView> m_preGameBoosterTemplate;
    Ref<RectTransform> m_preGameBoosterParent;

    std::shared_ptr<ILevelFlow> m_levelFlow;
    std::vector<Ref<PreGameBoosterView>> m_preGameBoosterViews;
};

}  // namespace quillby::game
