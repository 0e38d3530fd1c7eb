/*
 * Describes the button's animator, its set of animations and its two other members as fields, and
 * adds nothing to what UIView does on waking.
 */
#include "game/level_ui/progression_reward_box_button.h"

#include "engine/animation/animation.h"

namespace quillby::game {

COMPONENT(ProgressionRewardBoxButton);

// Described as a unit of its own, which the m_animations field below takes in whole.
void ProgressionRewardBoxButton::Animations::Describe(Fields<Animations>& fields) {
    FIELD(visible);
    FIELD(claim);
    FIELD(hidden);
    FIELD(appear);
}

void ProgressionRewardBoxButton::Describe(Fields<ProgressionRewardBoxButton>& fields) {
    fields.Base<UIView>();
    FIELD(m_animator);
    FIELD(m_animations);
    FIELD(m_tweenFromCollectionViewItem);
    FIELD(m_boxVisibilityObject);
}

Routine ProgressionRewardBoxButton::Claim() {
    throw std::logic_error("not yet");
}

void ProgressionRewardBoxButton::OnAwake() {
    UIView::OnAwake();
}

void ProgressionRewardBoxButton::OnEnabled() {}

}  // namespace quillby::game
