#pragma once

#include "game/content/localization/screenshot_content.h"
#include "game/prelude.h"

namespace quillby::game {

class ILevelFlow;
class ObjectiveItemTemplates;

// Asks whether to walk away from a running level, with the game's clock stopped.
//
// Content: "levelFlow", "objectives" (a vector of ObjectiveStatus), "OnGiveUp", and optionally "willLoseLife".
class LevelExitPopup : public Popup, public IPopupScreenshotContentProvider {
public:
    static void Describe(Fields<LevelExitPopup>& fields);

    void SetContent(ContentTable content) override;

    // Leaves the clock stopped.
    void GiveUp();
    void Continue();

    ContentTable DefaultLocalizationScreenshotContent() const override;
    Steps CoIterateLocalizationScreenshotContent(Ref<LocalizationScreenshots> screenshots) override;

protected:
    void OnAwake() override;

private:
    Ref<ObjectiveItemTemplates> m_objectiveTemplates;
    Ref<RectTransform> m_itemsParent;

    std::shared_ptr<ILevelFlow> m_levelFlow;
};

}  // namespace quillby::game
