/*
 * Fires rays from the blocker's cell along its row, its column or one side of either, one step at
 * a time. A blocker that survives firing queues itself when damaged and is re-armed by the event
 * before the next move; otherwise it is collected after activation. StartActivation clears the
 * rays and the record of damage, and Step then waits out the delay before it fires until the range
 * or the board ends.
 */
#include "shared/board/boosters/clear_line_on_collect_component.h"

#include "shared/board/boosters/booster_chain_resolver.h"
#include "shared/board/elements/element_support.h"
#include "shared/board/grid.h"
#include "shared/board/grid_object_instance.h"
#include "shared/rules/gamelogic.h"
#include "shared/rules/grid_action_handler.h"
#include "shared/rules/grid_control.h"

namespace quillby::rules {

void ClearLineOnCollectComponent::Describe(BoosterInstanceMetaData& metaData) const {
    metaData.effectDirection = m_effectDirection;
}

void ClearLineOnCollectComponent::SetInstanceConfig(const CoreConfiguration&, const PrimitiveHashtable& config) {
    if (config.Has("effectDirection")) m_effectDirection = GetEnum<EffectDirection>(config, "effectDirection");
    // None, whether read from the config or already set, becomes Up, because with None neither
    // axis would be sure to fire.
    if (m_effectDirection == EffectDirection::None) m_effectDirection = EffectDirection::Up;
    if (config.Has("effectRange")) m_effectRange = config.GetInt("effectRange");
    if (config.Has("activateOnDamage")) m_shouldActivateOnDamage = config.GetBool("activateOnDamage");
    if (config.Has("activationDelay")) m_activationDelay = config.GetInt("activationDelay");
}

void ClearLineOnCollectComponent::Init(GridObjectInstance& parent, Gamelogic* gamelogic) {
    BoosterComponent::Init(parent, gamelogic);
    // Without a Gamelogic there are no events to listen to. Silence undoes this registration.
    if (gamelogic) gamelogic->EventManager().RegisterEventCallback(EventType::PreGameplayMove, this);
}

void ClearLineOnCollectComponent::Silence(Gamelogic& gamelogic) {
    gamelogic.EventManager().UnregisterEventCallback(EventType::PreGameplayMove, this);
}

void ClearLineOnCollectComponent::OnDamaged(Gamelogic& gamelogic, int) {
    // A blocker that fires only on its destruction must not be queued by mere damage, and neither
    // must one that is already destroyed.
    if (!SurvivesFiring()) return;
    gamelogic.GridControl().QueueBooster(this);
    gamelogic.GridActionHandler().BoosterCharged(Id());
    gamelogic.GridActionHandler().EndAction();
}

// Re-arms for the player's next move. Being queued has protected the tile since it was hit.
void ClearLineOnCollectComponent::OnEvent(const Event&) {
    // Nothing needs to be re-armed on a blocker that was not triggered or that does not outlive
    // its firing.
    if (!SurvivesFiring() || !IsTriggered()) return;
    Parent()->temporarilyIndestructible = false;
    Reset();
}

void ClearLineOnCollectComponent::Reset() {
    BoosterComponent::Reset();
    // Step counts m_delaySteps down to zero, so it has to be refilled here before another firing
    // can wait again.
    m_delaySteps = m_activationDelay;
}

void ClearLineOnCollectComponent::StartActivation(Gamelogic& gamelogic) {
    BoosterComponent::StartActivation(gamelogic);
    m_activationStep = 0;
    m_damaged.Clear();
    m_row = m_column = {{.carpet = SpreadsCarpetType()}, {.carpet = SpreadsCarpetType()}};
}

bool ClearLineOnCollectComponent::Step(BoosterChainResolver& chainResolver) {
    // With a delay of 2, two calls return false and the third is the first to fire.
    if (m_delaySteps > 0) {
        --m_delaySteps;
        return false;
    }
    FireRays(chainResolver);
    ++m_activationStep;
    // The step has already been counted up here, so a range of 2 fires at steps 0, 1 and 2 and
    // ends when the count reaches 3. A range of 0 fires once.
    if (m_effectRange >= 0 && m_activationStep > m_effectRange) return true;

    const Grid& grid = chainResolver.Gamelogic().GridControl().Grid();
    const bool isRowDone = m_row.IsExhausted() || HasLeftBoard(Position().x, grid.Width());
    const bool isColumnDone = m_column.IsExhausted() || HasLeftBoard(Position().y, grid.Height());
    // An axis that the effect does not use counts as done, or its untouched rays would keep the
    // activation running.
    return (isRowDone || !IsHorizontalEffect(m_effectDirection)) &&
           (isColumnDone || !IsVerticalEffect(m_effectDirection));
}

bool ClearLineOnCollectComponent::SurvivesFiring() const {
    return m_shouldActivateOnDamage && Parent() && !Parent()->IsDestroyed();
}

void ClearLineOnCollectComponent::FireRays(BoosterChainResolver& chainResolver) {
    using enum BoosterActivationDirection;
    // This blocker's carpet always counts as coming from the blocker itself.
    for (Ray* ray : {&m_row.forward, &m_row.backward, &m_column.forward, &m_column.backward}) ray->carpetOrigin.reset();

    if (IsHorizontalEffect(m_effectDirection)) {
        // Left rules out the forward ray and Right the backward one, so an effect that names
        // neither side fires both. The column below works alike, with Up as forward.
        if (m_effectDirection != EffectDirection::Right) FireBackward(chainResolver, m_row, Position(), Horizontal);
        if (m_effectDirection != EffectDirection::Left) FireForward(chainResolver, m_row, Position(), Horizontal);
    }
    if (IsVerticalEffect(m_effectDirection)) {
        if (m_effectDirection != EffectDirection::Down) FireForward(chainResolver, m_column, Position(), Vertical);
        if (m_effectDirection != EffectDirection::Up) FireBackward(chainResolver, m_column, Position(), Vertical);
    }
}

}  // namespace quillby::rules
