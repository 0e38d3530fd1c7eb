/*
 * Lowers the spawn weights of matchable colours in the first tile group, once at level start and
 * again before a move when a purchase was made since the last one. ApplyTuning is the shared path:
 * it gathers the colours that may be cut, lets the active rules set a budget, spends that budget
 * colour by colour, then records the resulting weights and the statistics. Purchase events only
 * note the current move count and a trigger; the cut waits for the event that precedes the next
 * move. ListenGameplayEvents has to run before those events arrive, since their handling reads the
 * stored game logic.
 */
#include "shared/board/spawning/dynamic_tuner.h"

#include <algorithm>
#include "shared/board/grid_object_factory.h"
#include "shared/config/board/level_configuration.h"
#include "shared/config/board/lists.h"
#include "shared/config/core_configuration.h"
#include "shared/config/economy/economy_configuration.h"
#include "shared/rules/game_stats.h"
#include "shared/rules/gamelogic.h"
#include "shared/rules/grid_control.h"

namespace quillby::rules {

namespace {

using Effect = DynamicTunerRule::Effect;
using Trigger = DynamicTunerTrigger;

// The order matters on ties: GetPreferredRules replaces a choice only for a strictly larger
// amount, so the earlier trigger wins.
constexpr Trigger LEVEL_START_TRIGGERS[] = {Trigger::LevelFail, Trigger::NewDayFirstLevelFail, Trigger::Purchase};
constexpr TileType WEIGHT_DECREMENT_PRIORITY[] = {TileType::MatchableViolet, TileType::MatchablePurple,
                                                  TileType::MatchableOrange, TileType::MatchableGreen,
                                                  TileType::MatchableBlue,   TileType::MatchableRed};
constexpr EventType EVENTS[] = {EventType::HardIAPPurchased, EventType::SoftIAPPurchased, EventType::PreGameplayMove};

// The entries of one colour in the tuned group.
struct Color {
    // These point into the group's own tiles, so changing a weight here changes the group, and the
    // pointers hold only while that list is not reallocated.
    std::vector<AllowedNewTile*> entries;
    // Stays 0 without a free-cell condition; with several, the last one read counts.
    int freeCellThreshold = 0;

    int HighestWeight() const {
        int weight = 0;
        for (const AllowedNewTile* entry : entries) weight = std::max(weight, entry->probability);
        return weight;
    }
    void SetWeights(int weight) const {
        for (AllowedNewTile* entry : entries) entry->probability = weight;
    }
    // Each entry stops at zero on its own: weights 30 and 10 lowered by 20 become 10 and 0.
    void LowerWeights(int amount) const {
        for (AllowedNewTile* entry : entries) entry->probability = std::max(0, entry->probability - amount);
    }
};

// A rule, and the weight that it takes off.
struct Cut {
    const DynamicTunerRule* rule = nullptr;
    int amount = 0;

    bool MayRemoveColor() const { return rule && rule->CanDecreaseLastMatchableToZero(); }
};

struct PreferredRules {
    Cut primary;
    Cut secondary;
};

// Objectives can sit on the level itself or on an expansion area of a sub-grid, so both are
// searched.
bool IsCollected(const LevelConfiguration& level, ObjectiveType type) {
    const auto wants = [&](const auto& owner) {
        return std::ranges::count(owner.objectives, type, &Objective::type) > 0;
    };
    return wants(level) || std::ranges::any_of(level.subGrids, [&](const SubGrid& subGrid) {
               return std::ranges::any_of(subGrid.expansionAreas, wants);
           });
}

// A colour that the level asks the player to collect is never cut, since that would make its
// objective harder to reach.
bool CanAdjustWeight(const LevelConfiguration& level, TileType type) {
    const ObjectiveType objective = Objective::ObjectiveFromTile(type);
    return IsPlainMatchable(type) && (objective == ObjectiveType::None || !IsCollected(level, objective));
}

// The colours that may be cut, in the order of cutting: those that need the most room on the board come first.
std::vector<Color> GetDecrementPriorities(const LevelConfiguration& level, RandomTileGroup& group) {
    std::vector<Color> colors;
    for (const TileType type : WEIGHT_DECREMENT_PRIORITY) {
        Color color;
        for (AllowedNewTile& entry : group.tiles) {
            if (entry.runtimeGroupedTile.type != type) continue;
            color.entries.push_back(&entry);
            for (const AllowedNewTile::Condition& condition : entry.conditions) {
                if (condition.type == NewTileConditionType::FreeCellsHigherOrEqual)
                    color.freeCellThreshold = condition.threshold;
            }
        }
        // Colours without entries are left out, which lets GetMaxDecrement read the first entry
        // unchecked.
        if (!color.entries.empty() && CanAdjustWeight(level, type)) colors.push_back(std::move(color));
    }
    Sort(colors, [](const Color& a, const Color& b) {
        return (a.freeCellThreshold < b.freeCellThreshold) - (a.freeCellThreshold > b.freeCellThreshold);
    });
    return colors;
}

// Counts distinct colours, including those that may not be cut and those already at weight zero.
int CountColors(const RandomTileGroup& group) {
    SlotSet<TileType> types;
    for (const AllowedNewTile& entry : group.tiles) {
        if (IsPlainMatchable(entry.runtimeGroupedTile.type)) types.Add(entry.runtimeGroupedTile.type);
    }
    return Count(types);
}

// Most triggers take their amounts from the rule's step counts, and no value means no cut. For
// ExtraMoves and Purchase the first colour with a positive weight decides. Above the minimum,
// ExtraMoves takes the whole weight and Purchase at most its primary steps. With a minimum of 5, a
// step of 10 and two primary steps, a weight of 30 gives 30 or 20. At or below the minimum, the
// amount covers that weight plus the secondary steps, so the cut reaches into the next colour.
Effect GetMaxDecrement(const DynamicTunerRule& rule, const DynamicTunerConfiguration& config,
                       const DynamicTunerState& state, std::span<const Color> colors) {
    const int step = config.decrementStep;
    if (rule.trigger != Trigger::ExtraMoves && rule.trigger != Trigger::Purchase) {
        const Effect steps = rule.GetGenericDecrementSteps(state).value_or(Effect{});
        return {steps.primary * step, steps.secondary * step};
    }
    for (const Color& color : colors) {
        const int weight = color.entries.front()->probability;
        if (weight > config.limits.minMatchableWeight) {
            return {rule.trigger == Trigger::ExtraMoves ? weight : std::min(weight, rule.primaryDecrement * step)};
        }
        if (weight > 0) return {weight + rule.secondaryDecrement * step};
    }
    return {};
}

// Primary and secondary are chosen independently and may come from different rules: effects of 20
// and 0 from one trigger and 10 and 15 from another give 20 and 15. Amounts of zero are never
// chosen, so a null rule means that there is no such cut.
PreferredRules GetPreferredRules(std::span<const Trigger> triggers, const DynamicTunerConfiguration& config,
                                 const DynamicTunerState& state, std::span<const Color> colors) {
    PreferredRules preferred;
    for (const Trigger trigger : triggers) {
        // Only the first active rule for a trigger is considered, so the order of the configured
        // rules matters.
        const auto rule = std::ranges::find_if(config.rules, [&](const DynamicTunerRule& candidate) {
            return candidate.trigger == trigger && candidate.IsActive(state);
        });
        if (rule == config.rules.end()) continue;
        const Effect effect = GetMaxDecrement(*rule, config, state, colors);
        if (effect.primary > preferred.primary.amount) preferred.primary = {&*rule, effect.primary};
        if (effect.secondary > preferred.secondary.amount) preferred.secondary = {&*rule, effect.secondary};
    }
    return preferred;
}

// Removes colours one by one until the budget ends within one, which is only lowered. Returns the budget used.
int ApplyPreferredRules(const PreferredRules& preferred, std::span<const Color> colors, int colorCount,
                        const DynamicTunerLimits& limits) {
    const int budget = preferred.primary.amount + preferred.secondary.amount;
    int applied = 0;
    // Colours already at zero also advance i, so they count as removed when the number of
    // remaining colours is held to the limit.
    for (int i = 0; i < Count(colors) && colorCount - i > limits.minUntunedMatchables && applied < budget; ++i) {
        const int weight = colors[i].HighestWeight();
        if (weight < 1) continue;
        const int remaining = budget - applied;
        // The part of the budget being spent decides whose permission applies when a weight
        // exactly equals what remains.
        const Cut& cut = applied < preferred.primary.amount ? preferred.primary : preferred.secondary;
        // With a budget of 30 and a minimum of 5, a first colour of weight 20 is removed and 10
        // remains. A second of weight 20 is lowered to 10. One of weight 12 would end at 2, so it
        // is held at 5 and 27 is returned. One of weight 10 is removed only if the rule permits
        // it, and otherwise also stays at 5.
        if (weight <= limits.minMatchableWeight || weight < remaining ||
            (weight == remaining && cut.MayRemoveColor())) {
            colors[i].SetWeights(0);
            applied += weight;
        } else if (weight - remaining < limits.minMatchableWeight) {
            colors[i].SetWeights(limits.minMatchableWeight);
            return applied + weight - limits.minMatchableWeight;
        } else {
            colors[i].LowerWeights(remaining);
            return budget;
        }
    }
    // Removing a colour at or below the minimum can take more than remained, so the result is
    // capped at the budget.
    return std::min(applied, budget);
}

// Weights are keyed by the address of the entry's tile, so a lookup works only with the same entry
// objects. Without overwrite, the first weight seen for an entry is kept.
void RecordWeights(std::span<const RandomTileGroup> tileGroups, DynamicTuner::Weights& weights, bool overwrite) {
    for (const RandomTileGroup& group : tileGroups) {
        for (const AllowedNewTile& entry : group.tiles) {
            if (overwrite || !weights.Contains(&entry.runtimeGroupedTile))
                weights[&entry.runtimeGroupedTile] = entry.probability;
        }
    }
}

bool IsPaidMoveRefill(const SoftIAP& purchase) {
    return purchase.id.starts_with("MoveRefill") && purchase.id != "MoveRefillFromAd";
}

}  // namespace

DynamicTuner::DynamicTuner(const CoreConfiguration& core, const LevelConfiguration& level,
                           std::optional<DynamicTunerState> state, GameStats& stats)
    : m_level(level), m_gameStats(stats) {
    // m_config stays null unless every condition holds, and that null is what turns tuning off
    // later. It points into the core configuration, which must therefore outlive the tuner.
    if (!core.dynamicTuner || core.dynamicTuner->rules.empty() || !state || !CanTuneLevel(level)) return;
    m_config = &*core.dynamicTuner;
    m_state = std::move(*state);
}

bool DynamicTuner::CanTuneLevel(const LevelConfiguration& level) {
    return !level.HasForcedMoves() && !level.HasFixedSeed();
}

// Looks at the first group only, because that is the one ApplyTuning cuts.
bool DynamicTuner::CanHaveEffectOnLevel(const LevelConfiguration& level) {
    if (!CanTuneLevel(level) || !level.tileGroups || level.tileGroups->empty()) return false;
    return std::ranges::any_of(level.tileGroups->front().tiles, [&](const AllowedNewTile& entry) {
        return !entry.tile.tiles.empty() && CanAdjustWeight(level, entry.tile.tiles.front().type);
    });
}

void DynamicTuner::ApplyLevelStartTuning(std::span<RandomTileGroup> tileGroups) {
    ApplyTuning(tileGroups, LEVEL_START_TRIGGERS);
}

void DynamicTuner::ApplyTuning(std::span<RandomTileGroup> tileGroups, std::span<const Trigger> triggers) {
    // Done before the configuration check, so the original weights are available even when tuning
    // is off. Later calls keep the values from before the first cut.
    RecordWeights(tileGroups, m_originalWeights, false);
    if (!m_config) return;
    // Without random tiles nothing is cut, but a rule that applies is still counted.
    const std::vector<Color> colors =
        tileGroups.empty() ? std::vector<Color>{} : GetDecrementPriorities(m_level, tileGroups.front());
    const PreferredRules preferred = GetPreferredRules(triggers, *m_config, m_state, colors);
    if (!preferred.primary.rule && !preferred.secondary.rule) return;

    const int colorCount = tileGroups.empty() ? 0 : CountColors(tileGroups.front());
    const int applied = ApplyPreferredRules(preferred, colors, colorCount, m_config->limits);
    // Taken after the cut and overwritten each time, so it holds the latest weights of all groups.
    RecordWeights(tileGroups, m_tunedWeights, true);

    auto& stats = m_gameStats.dynamicTunerStats ? *m_gameStats.dynamicTunerStats
                                                : m_gameStats.dynamicTunerStats.emplace(GameStats::DynamicTunerStats{});
    // Counts whole steps: 27 applied with a step of 10 adds 2. The check prevents a division by
    // zero.
    if (m_config->decrementStep != 0) stats.totalDecrement += applied / m_config->decrementStep;
    for (const Cut& cut : {preferred.primary, preferred.secondary}) {
        if (cut.rule) stats.triggers.insert(cut.rule->trigger);
    }
}

void DynamicTuner::ListenGameplayEvents(Gamelogic& gamelogic) {
    m_gamelogic = &gamelogic;
    gamelogic.EventManager().RegisterEventCallbacks(EVENTS, this);
}

void DynamicTuner::Dispose() {
    if (m_gamelogic) m_gamelogic->EventManager().UnregisterEventCallbacks(EVENTS, this);
}

void DynamicTuner::OnEvent(const Event& event) {
    if (!m_config) return;
    if (event.Type() == EventType::PreGameplayMove) {
        ApplyPurchaseTuning();
    } else if (event.Type() == EventType::HardIAPPurchased) {
        m_hardIapPurchasePoint = m_gamelogic->GamePlayMovesMade();
        // The trigger also enters the state, which the rules consult when they are tested for
        // being active.
        AddTrigger(Trigger::Purchase);
    } else if (IsPaidMoveRefill(*event.Get<SoftIAP>())) {
        m_extraMovesPurchasePoint = m_gamelogic->GamePlayMovesMade();
        AddTrigger(Trigger::ExtraMoves);
    }
}

// A purchase counts only while the move count is unchanged: one made after 7 moves is applied
// before the eighth and no longer matches after it. Both kinds bought in the same turn are weighed
// together in one call, which starts from the weights left by earlier cuts.
void DynamicTuner::ApplyPurchaseTuning() {
    std::vector<Trigger> triggers;
    if (m_gamelogic->GamePlayMovesMade() == m_extraMovesPurchasePoint) triggers.push_back(Trigger::ExtraMoves);
    if (m_gamelogic->GamePlayMovesMade() == m_hardIapPurchasePoint) triggers.push_back(Trigger::Purchase);
    if (!triggers.empty()) ApplyTuning(m_gamelogic->GridControl().GridObjectFactory().TileGroups(), triggers);
}

void DynamicTuner::AddTrigger(Trigger trigger) {
    if (!m_state.HasTrigger(trigger)) m_state.triggers.push_back(trigger);
}

}  // namespace quillby::rules
