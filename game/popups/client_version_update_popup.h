#pragma once

#include <optional>

#include "game/content/localization/screenshot_content.h"
#include "game/prelude.h"
#include "shared/config/economy/item_bundle.h"

namespace quillby::game {

class RewardItemView;

// Greets the player after an update with a "notice", and lets them claim the gift "bundle" that came with it.
class ClientVersionUpdatePopup : public Popup, public IPopupScreenshotContentProvider {
public:
    static void Describe(Fields<ClientVersionUpdatePopup>& fields);

    void SetContent(ContentTable content) override;
    void Claim();

    ContentTable DefaultLocalizationScreenshotContent() const override;
    Steps CoIterateLocalizationScreenshotContent(Ref<LocalizationScreenshots> screenshots) override;

private:
    Steps CoClaim();

    Ref<SceneObject> m_root;
    Ref<SceneObject> m_rewardContainer;
    Ref<RewardItemView> m_rewardTemplate;
    Ref<SceneObject> m_dimming;
    std::optional<ItemBundle> m_bundle;
};

}  // namespace quillby::game
