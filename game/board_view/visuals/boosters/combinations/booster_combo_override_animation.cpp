/*
 * Plays the figure set up for a combination once, on the board's clock, and switches its object
 * off again. The activation first asks whether there is a figure, then waits for these steps to
 * end before it goes on.
 */
#include "game/board_view/visuals/boosters/combinations/booster_combo_override_animation.h"

#include <algorithm>

#include "framework/runtime/animation_extensions.h"
#include "game/board_view/board_time.h"

namespace quillby::game {

COMPONENT(BoosterComboOverrideAnimation);

void BoosterComboOverrideAnimation::ComboAnimator::Describe(Fields<ComboAnimator>& fields) {
    FIELD(comboType);
    FIELD(animator);
}

void BoosterComboOverrideAnimation::Describe(Fields<BoosterComboOverrideAnimation>& fields) {
    fields.Base<Behaviour>();
    FIELD(m_comboAnimators);
    FIELD(m_activation);
}

Ref<Skeleton> BoosterComboOverrideAnimation::GetAnimator(BoosterCombinations comboType) const {
    // The first entry for a combination wins; null means the booster has no figure for it.
    const auto found = std::ranges::find(m_comboAnimators, comboType, &ComboAnimator::comboType);
    return found != m_comboAnimators.end() ? found->animator : nullptr;
}

Steps BoosterComboOverrideAnimation::CoActivate(BoosterCombinations comboType) {
    const Ref<Skeleton> animator = GetAnimator(comboType);
    if (!animator) co_return;
    animator->SetActive(true);
    animator->SetClock(GridClock());
    const TrackEntry entry = SkeletonExtensions::ResetAnimation(animator, m_activation, false);
    // A figure that is switched off midway might not finish its clip, so that ends the wait too;
    // the board's steps are held until then.
    co_yield Co::WaitUntil([&] { return entry.IsFinished() || !animator->IsActiveAndEnabled(); });
    if (animator) animator->SetActive(false);
}

}  // namespace quillby::game
