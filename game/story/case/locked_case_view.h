#pragma once

#include <optional>
#include <vector>

#include "engine/math.h"
#include "game/story/case/case_popup.h"
#include "game/widgets/tooltip_state.h"

namespace quillby::game {

class AvatarRewardsView;
class SeasonData;

// The card of a case in the case file's strip, for every case that is not shown as a full page: completed (check
// mark, a way into its file), ongoing (a way into its file) or locked (its picture a dark silhouette under a banner).
// A card built "just completed" shows the look from before the case's end, so that the end can play on it: the check
// mark on the case just solved, the banner torn off the next.
class LockedCaseView : public UIView {
public:
    static void Describe(Fields<LockedCaseView>& fields);

    void SetContent(CasePopup::Mode mode, int chapterId, bool justCompleted,
                    std::optional<bool> overrideCompleted = std::nullopt,
                    std::optional<bool> overrideOngoing = std::nullopt,
                    std::optional<meta::GameState> overrideGameState = std::nullopt);
    using UIView::SetContent;

    int ChapterId() const { return m_chapterId; }
    bool IsBannerVisible() const { return m_bannerVisible; }

    void AllowBanner();
    void HideBanner();

    // The check mark of a case just solved.
    void TriggerCompleted();
    // A secret report's: the check mark, its avatars collected, and their reward popup.
    Steps CoTriggerCompleted();
    // The banner torn off: the case is open.
    void TriggerUnlock();
    void ForceShowKeyItems(bool found);

    // Bound to the card's controls.
    void ViewCollection();
    void ShowAvatarRewardsTooltip();
    void CloseClicked();

    Signal<> OnCloseClicked;

private:
    void ShowStanding(bool completed, bool ongoing);
    void ShowSeasonPictures(const std::string& seasonId, bool showFigure);
    void SetColors(bool lit);
    void UpdateKeyItems(std::optional<bool> overrideFound);
    Steps CoRefreshTitles();

    std::vector<CasePopup::KeyItem> m_keyItems;
    Ref<Image> m_caseFgImage;
    Ref<Image> m_caseBgImage;
    Color m_caseBgColor{1, 1, 1, 1};
    Ref<Animation> m_bannerRipAnimation;
    Ref<SceneObject> m_bannerRipParticles;
    Ref<RectTransform> m_checkMark;
    Ref<LinearLayout> m_titleLayout;
    Ref<LinearLayout> m_titleCompletedLayout;
    Ref<LinearLayout> m_titleLockedLayout;
    Ref<AvatarRewardsView> m_avatarRewardsView;
    Ref<SceneObject> m_lockedAvatarTooltip;
    Ref<RectTransform> m_tooltipContainer;
    Ref<SeasonData> m_seasonData;
    const StoryContent* m_storyContent = nullptr;
    CasePopup::Mode m_mode = CasePopup::Mode::Chapter;
    int m_chapterId = 0;
    bool m_justCompleted = false;
    // For a report: its case is solved, or the report itself, so that its figure and portraits may be seen.
    bool m_caseSolved = false;
    bool m_bannerVisible = false;
    TooltipState m_tooltip;
};

}  // namespace quillby::game
