/*
 * Gives tile and layer definitions one read-only way to their common settings. Each getter reads
 * through a single pointer to the config record, so a definition holds no values of its own here.
 */
#pragma once

#include "shared/config/board/grid_object_config.h"

namespace quillby::rules {

// What the definitions of tiles and layers share. A definition is a view of its record, which must outlive it.
class GridObject {
public:
    int MaxHitPoints() const { return m_config->hitPoints; }
    int ObjectiveValue() const { return m_config->objectiveValue; }
    bool IsBreakable() const { return m_config->isBreakable; }
    bool CanBeDamaged() const { return m_config->canBeDamaged; }
    bool DelayedCollect() const { return m_config->delayedCollect; }
    bool TakesZeroDamage() const { return m_config->takesZeroDamage; }
    bool DamageIsObjectiveValue() const { return m_config->damageIsObjectiveValue; }
    // The legacy override can switch the rule on but not off: it counts when legacy is true, and a
    // set main flag wins regardless.
    bool IsDamageIsObjectiveValue(bool legacy) const {
        return DamageIsObjectiveValue() || (legacy && m_config->damageIsObjectiveValueLegacyOverride);
    }
    quillby::ScoringGroup ScoringGroup() const { return m_config->scoringGroup; }
    int Width() const { return m_config->width; }
    int Height() const { return m_config->height; }
    bool AlwaysHitReferencedInstance() const { return m_config->alwaysHitReferencedInstance; }

protected:
    explicit GridObject(const GridObjectConfig& config) : m_config(&config) {}

    // Taken from a reference, so the getters use it without a null check.
    const GridObjectConfig* m_config;
};

}  // namespace quillby::rules
