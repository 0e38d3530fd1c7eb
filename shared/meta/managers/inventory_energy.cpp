/*
 * Regenerates energy from stored timestamps instead of a running clock: each read works out how
 * many intervals have passed and books them. While the timer is stopped, energy counts as full.
 * TakeEnergy starts the timer, and reaching the maximum stops it. The last-spent time marks the
 * start of the interval under way and moves on with every step booked.
 */
#include <algorithm>
#include <cstdint>

#include <cmath>

#include "shared/meta/meta_game.h"
#include "shared/meta/steps/inventory_steps.h"

namespace quillby::meta {

int64_t MetaGameInventory::MaxEnergy() const {
    return GetMaxEnergy(m_metaGame.MasterConfig(), m_state.xpLevel);
}

int MetaGameInventory::EnergyInterval() const {
    return ApplyTemporaryEffect(TemporaryEffectGroup::EnergyRegeneration,
                                m_metaGame.MasterConfig().economyConfig.energyRegenSeconds);
}

// Means something only while the timer runs, as stopping it clears the time this counts from.
DateTime MetaGameInventory::NextEnergyTime() const {
    return m_state.lastEnergySpent + TimeSpan::FromSeconds(EnergyInterval());
}

int64_t MetaGameInventory::UpdateEnergy() {
    // Writing a balance would pass a new player off as initialised.
    if (!m_metaGame.IsPlayerInitialized()) return MaxEnergy();
    // A time ahead of the clock, as after the device's clock was set back, would hold up
    // regeneration until the clock caught up. Moving it to now limits the wait to one interval.
    if (m_state.lastEnergySpent > m_metaGame.Now()) {
        m_state.lastEnergySpent = m_metaGame.Now();
        m_metaGame.Logger().LogError("Last energy spent was in the future");
    }
    const int64_t before = m_state.GetAmount(ConsumableType::Energy);
    // With the timer stopped the stored balance is ignored, so a maximum that rises with the level
    // is filled at once.
    const int64_t energy = m_state.isEnergyTimerRunning ? Regenerate(before) : MaxEnergy();
    if (energy != before) {
        m_metaGame.Logger().Log("Updated energy: {}", energy);
        SetConsumables(ConsumableType::Energy, energy, ConsumableGainType::Free);
    }
    return energy;
}

int64_t MetaGameInventory::Regenerate(int64_t energy) {
    const int normalInterval = m_metaGame.MasterConfig().economyConfig.energyRegenSeconds;
    const int interval = EnergyInterval();
    bool hasEffectEnded = false;
    energy = std::max<int64_t>(energy, 0);
    if (interval != normalInterval) {
        const DateTime effectEnd = GetTemporaryEffectEndTime(TemporaryEffectGroup::EnergyRegeneration);
        // The time is covered in two stretches: up to the end of the effect at its interval, then
        // the rest at the normal one. While a speeding effect still runs, the second pass finds no
        // step due.
        energy = RegenerateUntil(energy, interval, effectEnd);
        // A full balance has no step under way to carry over, and an interval of 0 must not reach
        // the division below.
        hasEffectEnded = interval >= 1 && energy < MaxEnergy() && effectEnd <= m_metaGame.Now();
        if (hasEffectEnded) {
            // The step that was under way goes on at the normal rate.
            const double secondsLeft = std::trunc((NextEnergyTime() - effectEnd).TotalSeconds());
            m_state.lastEnergySpent += TimeSpan::FromSeconds((1 - normalInterval / interval) * secondsLeft);
        }
    }
    energy = RegenerateUntil(energy, normalInterval, DateTime::Max());
    if (energy >= MaxEnergy()) {
        // The last step can overshoot: with 2 per step, 4 becomes 6 and is cut to a maximum of 5.
        energy = MaxEnergy();
        StopEnergyTimer();
        m_metaGame.Logger().Log("Energy full, stopping timer");
    }
    if (hasEffectEnded) {
        // The host hears of the expiry, and may well read the energy in turn.
        m_state.GetOrCreateConsumableState(ConsumableType::Energy).amountFree = energy;
        UpdateTemporaryEffects();
    }
    return energy;
}

// Takes the steps that are due by now and fall before `limit`.
int64_t MetaGameInventory::RegenerateUntil(int64_t energy, int intervalSeconds, DateTime limit) {
    const int64_t amount = m_metaGame.MasterConfig().economyConfig.energyRegenAmount;
    const TimeSpan interval = TimeSpan::FromSeconds(intervalSeconds);
    const DateTime now = m_metaGame.Now();
    // With an interval of 1800 and 5000 seconds gone, the steps at 1800 and 3600 are booked and
    // the other 1400 seconds count towards the next. With an interval of 0 the step stays put, so
    // the loop fills energy in one go and ends only because `amount` is above zero.
    for (DateTime step = m_state.lastEnergySpent + interval;
         amount > 0 && energy < MaxEnergy() && step < limit && step <= now; step += interval) {
        m_metaGame.Logger().Log("Regenerated energy");
        energy += amount;
        m_state.lastEnergySpent = step;
    }
    return energy;
}

void MetaGameInventory::StopEnergyTimer() {
    m_state.lastEnergySpent = {};
    m_state.isEnergyTimerRunning = false;
}

void MetaGameInventory::TakeEnergy(int64_t amount) {
    // Nothing is charged while an energy effect has time left, whatever its percentage.
    if (m_metaGame.Now() < GetTemporaryEffectEndTime(TemporaryEffectGroup::EnergyRegeneration)) return;
    const int64_t energy = UpdateEnergy();
    if (amount <= 0 || energy < amount) return;
    LoseConsumables(ConsumableType::Energy, amount);
    // A timer that already runs keeps its start, or every level played would throw away the
    // progress towards the next step.
    if (!m_state.isEnergyTimerRunning) {
        m_state.lastEnergySpent = m_metaGame.Now();
        m_state.isEnergyTimerRunning = true;
        m_metaGame.Logger().Log("Started energy timer with energy: {}", energy - amount);
    }
}

void MetaGameInventory::GiveEnergy(int64_t amount, ConsumableGainType gainType) {
    // Capped at the room left: at 3 of 5, a gift of 4 gives 2. A stopped timer reports full
    // energy, so nothing is given.
    amount = std::min(amount, MaxEnergy() - UpdateEnergy());
    if (amount > 0 && GainConsumables(ConsumableType::Energy, amount, gainType) >= MaxEnergy()) {
        StopEnergyTimer();
        m_metaGame.Logger().Log("Energy full after give, stopping timer");
    }
}

void MetaGameInventory::RefillEnergy(ConsumableGainType gainType) {
    // Asking for the whole maximum is enough, as GiveEnergy cuts it down to what is missing.
    GiveEnergy(MaxEnergy(), gainType);
}

}  // namespace quillby::meta
