/*
 * Swaps the level's score for a multiplier badge. OnStart hands the current level flow to Fill,
 * which needs both a multiplier on the level and at least one affected event; SetVisible then puts
 * the button and the score in opposite states. The tooltip from a tap is kept in m_tooltip and
 * disposed of with the button.
 */
#include "game/events/double_token/double_token_level_hud_button.h"

#include "engine/ui/canvas.h"
#include "game/backend/player.h"
#include "game/flow_api/level_flow.h"
#include "game/widgets/double_token_icon.h"

namespace quillby::game {

COMPONENT(DoubleTokenLevelHUDButton);

void DoubleTokenLevelHUDButton::Describe(Fields<DoubleTokenLevelHUDButton>& fields) {
    fields.Base<UIView>();
    FIELD(m_scoreElement);
    FIELD(m_toolTipTemplate);
    FIELD(m_toolTipTarget);
    METHOD(Clicked);
}

void DoubleTokenLevelHUDButton::OnStart() {
    UIView::OnStart();
    Fill(ILevelFlow::Current().get());
}

void DoubleTokenLevelHUDButton::OnDestroyed() {
    m_tooltip.DisposeTooltip();
}

// Only tokens that the level multiplies now: the league's, or a Secrets week's in the Secrets mode.
void DoubleTokenLevelHUDButton::Fill(const ILevelFlow* levelFlow) {
    // No level flow counts as no multiplier, so the score stays.
    const auto multiplier = levelFlow ? levelFlow->TokenMultiplier() : std::nullopt;
    if (!multiplier) {
        SetVisible(false);
        return;
    }
    SetVisible(!DoubleTokenIcon::AffectedEvents().empty());
    SetTagContent("tokenMultiplier", static_cast<int64_t>(multiplier->multiplier));
}

void DoubleTokenLevelHUDButton::SetVisible(bool visible) {
    SetActive(visible);
    if (m_scoreElement) m_scoreElement->SetActive(!visible);
}

void DoubleTokenLevelHUDButton::Clicked() {
    // The tooltip is anchored to m_toolTipTarget where one is set, and to the button itself
    // otherwise.
    const Ref<SceneObject> tooltip = m_tooltip.ShowTooltip(
        m_toolTipTemplate, m_toolTipTarget ? Ref<SceneElement>(m_toolTipTarget) : Ref<SceneElement>(this));
    if (!tooltip) return;
    // Above the board.
    const Ref<Canvas> canvas = tooltip->GetOrAddComponent<Canvas>();
    canvas->SetOverrideSorting(true);
    canvas->SetSortingLayer("GridUIOverlayFX");
}

}  // namespace quillby::game
