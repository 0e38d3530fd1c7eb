/*
 * Shows the held amount of one consumable, read from the inventory at initialisation and on each
 * consumable update. New amounts pass through SetValue, which ignores them while the label is
 * locked; unlocking reads the inventory again, so nothing missed is lost.
 */
#include "game/widgets/consumable_amount_label.h"

#include "engine/ui/text.h"
#include "framework/util/formatting.h"
#include "game/backend/inventory.h"
#include "game/backend/system_dependency_manager.h"
#include "game/services/game_events.h"
#include "game/widgets/hit_effects.h"

namespace quillby::game {

COMPONENT(ConsumableAmountLabel);

void ConsumableAmountLabel::Describe(Fields<ConsumableAmountLabel>& fields) {
    fields.Base<Behaviour>();
    FIELD(m_type);
    FIELD(m_label);
    FIELD(m_tweenTarget);
    FIELD(m_hitFx);
}

void ConsumableAmountLabel::OnAwake() {
    if (m_label) m_label->SetText({});
    Inventory::DependencyManager().WaitInitialization({this, &ConsumableAmountLabel::Init});
    EventManager::Register<GameEvents::ConsumableUpdated>(this, &ConsumableAmountLabel::Init);
    // Only the formatting is redone, from the stored value, so this works on a locked label too.
    EventManager::Register<KorvelEvents::LocalizationChanged>(this, &ConsumableAmountLabel::UpdateLabel);
}

void ConsumableAmountLabel::OnDisabled() {
    DisposeHitEffects(m_hitFxInstances, true);
}

void ConsumableAmountLabel::Init() {
    // An update event can arrive before the inventory is ready.
    if (Inventory::HasFinished()) SetValue(Inventory::GetAmount(m_type));
}

void ConsumableAmountLabel::SetValue(int64_t amount) {
    if (m_isLocked) return;
    m_value = amount;
    UpdateLabel();
}

void ConsumableAmountLabel::UpdateLabel() {
    if (m_label) m_label->SetText(Formatting::AbbreviateNumber(m_value, 2, false));
}

void ConsumableAmountLabel::LockValue(int64_t amount) {
    // Unlocked first so that SetValue accepts the amount, even when the label was already locked
    // at another one. A negative amount becomes 0.
    m_isLocked = false;
    SetValue(std::max<int64_t>(0, amount));
    m_isLocked = true;
}

void ConsumableAmountLabel::UnlockValue() {
    m_isLocked = false;
    Init();
}

void ConsumableAmountLabel::SpawnHitParticles(std::optional<SortingLayerId> sortingLayer) {
    if (const Ref<SceneObject> effect = SpawnHitEffect(m_hitFx, m_tweenTarget, sortingLayer)) {
        // Kept so that OnDisabled can dispose of the effects.
        m_hitFxInstances.push_back(effect);
    }
}

}  // namespace quillby::game
