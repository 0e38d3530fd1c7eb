/*
 * Shows the remaining hit points as a number and credits the objective on collection, both at
 * once, leaving callers no steps to wait for.
 */
#include "game/board_view/visuals/blockers/safe_visuals.h"

#include "engine/ui/text.h"

namespace quillby::game {

COMPONENT(SafeVisuals);

void SafeVisuals::Describe(Fields<SafeVisuals>& fields) {
    fields.Base<Visuals>();
    FIELD(m_text);
}

void SafeVisuals::SetHitPoints(int hitPointsLeft) {
    m_text->SetText(std::to_string(hitPointsLeft));
}

Steps SafeVisuals::CoDamaged(int hitPointsLeft, MatchGroup /*damageGroup*/) {
    // The new count replaces the text directly, without any animation.
    SetHitPoints(hitPointsLeft);
    return {};
}

Steps SafeVisuals::CoCollected() {
    CreditObjective(Credit::WhileOpen);
    return {};
}

}  // namespace quillby::game
