#pragma once

#include "game/flow/base_level_flow.h"

namespace quillby::game {

// Plays the level that the level editor hands over, free of charge, counted as level 1. The editor loads the level
// scene itself, so this flow starts nothing.
class LevelEditorLevelFlow : public BaseLevelFlow {
public:
    LevelEditorLevelFlow();

    bool IsActive() const override { return true; }
    bool ShouldStart() const override { return true; }
    bool Equals(const ILevelFlow&) const override { return false; }
    // A test play enters no level of the meta-game, so there is none to complete.
    bool ShouldCompleteLevelSession() const override { return false; }
    void InitIngameLevelNumberBadge(Ref<LevelNumberBadge> badge) override;
    void OnLevelFailed(const meta::LevelOutcome&) override {}
};

}  // namespace quillby::game
