#pragma once

#include <optional>
#include <vector>

#include "game/prelude.h"
#include "shared/config/economy/consumable.h"

namespace quillby {
struct Quest;
}

namespace quillby::game {

// The slot on a board's final tile that counts the fixers its research quests need and those gathered so far, with a
// fill. Without a research quest, or one that needs nothing, the slot is empty.
//
//     slot->SetGrindQuest(quest);   // price and gathered amount from the quests of the board
//     slot->SetAmount(slot->Amount() + 1, true);
class FixerSlotView : public UIView {
public:
    static constexpr std::string_view FIXER = "FIX_Conclusion";

    static void Describe(Fields<FixerSlotView>& fields);

    const std::optional<ConsumableBalance>& Fixer() const { return m_fixerPrice; }
    int64_t Amount() const { return m_amount; }
    const Quest* GrindQuest() const { return m_grindQuest; }

    void SetGrindQuest(const Quest* quest);
    void UpdateAmount();
    void SetAmount(int64_t amount, bool animate);
    void SpawnParticles();
    void ShowAmount(bool show);

private:
    std::vector<Ref<SceneObject>> m_gainFx;
    const Quest* m_grindQuest = nullptr;
    std::optional<ConsumableBalance> m_fixerPrice;
    int64_t m_amount = 0;
    TweenHandle m_tween;
};

}  // namespace quillby::game
