#pragma once

#include <string>
#include <vector>

#include "engine/animation/skeleton.h"
#include "game/prelude.h"
#include "shared/config/board/board_enums.h"

namespace quillby::game {

// Beside a booster's visual: for some combinations, a figure of their own that plays in place of the booster before it
// goes off. The board's booster steps wait for it.
class BoosterComboOverrideAnimation : public Behaviour {
public:
    struct ComboAnimator {
        static void Describe(Fields<ComboAnimator>& fields);

        BoosterCombinations comboType = BoosterCombinations::None;
        Ref<Skeleton> animator;  // Its object is active only while it plays.
    };

    static void Describe(Fields<BoosterComboOverrideAnimation>& fields);

    Ref<Skeleton> GetAnimator(BoosterCombinations comboType) const;
    bool BlockFor(BoosterCombinations comboType) const { return bool(GetAnimator(comboType)); }
    Steps CoActivate(BoosterCombinations comboType);

private:
    std::vector<ComboAnimator> m_comboAnimators;
    std::string m_activation;
};

}  // namespace quillby::game
