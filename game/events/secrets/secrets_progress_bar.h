#pragma once

#include "game/content/localization/screenshot_content.h"
#include "game/prelude.h"
#include "game/widgets/tooltip_state.h"

namespace quillby::game {

class LocalizedRichText;

// The player has seen the outro of the last secret report: the Secrets mode has nothing more to tell.
bool HasShownLastSecretsOutro();

// The bar of the current secret report in the Secrets mode: how far the phase now played is, the week of the event
// (week 2 of 4), and, as tags, whether the bar hides while the key quest holds the player at the last report
// ("hideProgressBar") and whether the Secrets content has ended ("isSecretsEOC"). A tap elsewhere takes its tooltip
// away. The week it names is the one running: it follows the change of week on its own, since the new-week hints
// that also refresh it are not given at the first week of a round.
class SecretsProgressBar : public UIView, public IUIScreenshotContentProvider, public ITooltipOwner {
public:
    // The items of a phase that fill the bar.
    static constexpr int ITEMS_PER_PHASE = 5;

    static void Describe(Fields<SecretsProgressBar>& fields);

    // After a new weekly event has started.
    void TriggerWeekChange() { UpdateState(); }
    Ref<SceneObject> ShowTooltip() override { return ShowTooltip(m_toolTipTemplate, m_toolTipTarget); }
    Ref<SceneObject> ShowTooltip(Ref<SceneObject> tooltipTemplate, Ref<SceneElement> target);
    void DisposeTooltip() { m_tooltip.DisposeTooltip(); }

    // The share of the current phase's first collection that the player has revealed, in fifths.
    static float CurrentPhaseFill();

    void OnUpdate() override;

    // Half full in the second of four weeks, then hidden as it is while the key quest holds the player.
    Steps CoIterateLocalizationScreenshotContent(Ref<LocalizationScreenshots> screenshots) override;

protected:
    void OnAwake() override;
    void OnDestroyed() override;

private:
    void UpdateState();

    Ref<Image> m_mask;  // May be absent.
    Ref<LocalizedRichText> m_weekText;
    Ref<SceneObject> m_toolTipTemplate;
    Ref<RectTransform> m_toolTipTarget;
    TooltipState m_tooltip;
    // The week named now, and out of how many.
    int m_shownWeek = 0;
    int m_shownTotalWeeks = 0;
};

}  // namespace quillby::game
