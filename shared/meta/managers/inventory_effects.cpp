/*
 * Keeps the list of temporary effects and applies them to numbers such as the energy interval.
 * Using a consumable appends an entry that starts when the last one of its group ends, then brings
 * energy up to date under the new effect. Entries are dropped when they have less than a second
 * left, and the host is told whenever the list changes. Times less than a second apart are treated
 * as equal throughout.
 */
#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/saturating.h"
#include "shared/meta/meta_game.h"

namespace quillby::meta {

namespace {

bool IsAtLeastASecondAfter(DateTime later, DateTime earlier) {
    return later - earlier >= TimeSpan::FromSeconds(1);
}

// An energy effect speeds regeneration up by its percentage, and one of 0 does away with the wait.
int Apply(const TemporaryEffect& effect, int value) {
    // Widened before adding, so that a large amount cannot overflow. An effect of 50 turns an
    // ordinary value of 10 into 15, but a regeneration interval of 1800 seconds into 1200. A
    // regeneration effect of -100 or less would divide by zero or turn negative, so it leaves the
    // value as it is.
    const int64_t percent = int64_t{effect.amount} + 100;
    if (effect.group != TemporaryEffectGroup::EnergyRegeneration) return SaturateToInt(value * percent / 100);
    if (effect.amount == 0) return 0;
    return percent > 0 ? SaturateToInt(int64_t{value} * 100 / percent) : value;
}

}  // namespace

int MetaGameInventory::ApplyTemporaryEffect(TemporaryEffectGroup group, int value) const {
    for (const TemporaryEffectState& state : m_state.temporaryEffects) {
        for (const TemporaryEffect& effect : state.effects) {
            // Each effect works on the result of the one before, rounded down: two of 50 take 10
            // to 15 and then to 22.
            if (effect.group == group) value = Apply(effect, value);
        }
    }
    return value;
}

DateTime MetaGameInventory::GetTemporaryEffectEndTime(TemporaryEffectGroup group) const {
    DateTime end = DateTime::UnixEpoch();
    for (const TemporaryEffectState& state : m_state.temporaryEffects) {
        // An end that is less than a second later does not replace the current one, so the result
        // may fall short of the true last end by under a second.
        if (state.HasEffect(group) && IsAtLeastASecondAfter(state.EndTime(), end)) end = state.EndTime();
    }
    return end;
}

std::vector<TemporaryEffectState> MetaGameInventory::FindTemporaryEffectStates(TemporaryEffectGroup group) const {
    std::vector<TemporaryEffectState> states;
    std::ranges::copy_if(m_state.temporaryEffects, std::back_inserter(states),
                         [&](const TemporaryEffectState& state) { return state.HasEffect(group); });
    return states;
}

void MetaGameInventory::ActivateConsumableTemporaryEffect(const std::string& type, int64_t amount) {
    // Comes before the lookup, so an amount of zero never throws, even for an unknown type.
    if (amount < 1) return;
    const ConsumableConfig* config = m_metaGame.MasterConfig().economyConfig.FindConsumable(type);
    if (!config) throw std::runtime_error("Missing consumable: " + type);
    if (!config->IsUsable()) return;
    UpdateTemporaryEffects();
    if (!config->temporaryEffect || config->temporaryEffect->effects.empty()) return;

    const TemporaryEffectConfig& effect = *config->temporaryEffect;
    // Several items make one entry with the multiplied duration, capped instead of overflowing.
    // The start time is worked out before the entry joins the list, so it does not wait for
    // itself. Only the first effect's group chooses the queue.
    m_state.temporaryEffects.push_back({.source = type,
                                        .effects = effect.effects,
                                        .startTime = GetTemporaryEffectStartTime(effect.effects.front().group),
                                        .duration = SaturateToInt(SaturatingMultiply(amount, effect.duration))});
    m_metaGame.Host().TemporaryEffectsUpdated();
    UpdateEnergy();
}

// Effects of one group queue up behind each other.
DateTime MetaGameInventory::GetTemporaryEffectStartTime(TemporaryEffectGroup group) const {
    const DateTime now = m_metaGame.Now();
    // Effects without a group wait in the queue of energy regeneration.
    const DateTime end = GetTemporaryEffectEndTime(
        group == TemporaryEffectGroup::None ? TemporaryEffectGroup::EnergyRegeneration : group);
    m_metaGame.Logger().Log("Current temporary effect end time: {}", end.ToString());
    if (IsAtLeastASecondAfter(end, now)) return end;
    m_metaGame.Logger().Log("Current temporary effect end time is in the past, using now: {}", now.ToString());
    return now;
}

void MetaGameInventory::UpdateTemporaryEffects() {
    const DateTime now = m_metaGame.Now();
    const auto isOver = [&](const TemporaryEffectState& state) { return !IsAtLeastASecondAfter(state.EndTime(), now); };
    // The host is called after the entries are gone, so whatever it reads in response no longer
    // includes them.
    if (std::erase_if(m_state.temporaryEffects, isOver) > 0) m_metaGame.Host().TemporaryEffectsUpdated();
}

}  // namespace quillby::meta
