#pragma once

#include <string>
#include <vector>

#include "game/content/localization/screenshot_content.h"
#include "game/prelude.h"

namespace quillby::game {

class PlaceholderFBPlayers;

// The tooltip of a secret report's avatar rewards: every elite portrait that solving the report unlocks.
class EliteAvatarsRewardItemTooltip : public UIView, public IUIScreenshotContentProvider {
public:
    static void Describe(Fields<EliteAvatarsRewardItemTooltip>& fields);

    const std::vector<Ref<UIView>>& AvatarViews() const { return m_avatarItemViews; }

    // Each portrait as the report's row shows it: the cover until the report's case is solved.
    void ShowAvatars(int reportId, bool caseSolved);
    // For the translators: the portraits of the first report.
    Steps CoIterateLocalizationScreenshotContent(Ref<LocalizationScreenshots> screenshots) override;

private:
    Ref<UIView> m_avatarViewTemplate;
    Ref<RectTransform> m_avatarContainer;
    Ref<PlaceholderFBPlayers> m_avatars;
    // The folder of its screenshot, when it has one of its own.
    std::string m_screenshotSubDir;
    std::vector<Ref<UIView>> m_avatarItemViews;
};

}  // namespace quillby::game
