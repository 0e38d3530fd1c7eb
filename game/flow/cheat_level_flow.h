#pragma once

#include "game/flow/base_level_flow.h"

namespace quillby::game {

// Plays any level, free of charge and without boosters.
//
//     std::make_shared<CheatLevelFlow>(levelId, location, true)->StartNextLevel({.overrideShowLevelCompleted = show});
class CheatLevelFlow : public BaseLevelFlow {
public:
    // The location may be null.
    CheatLevelFlow(int levelId, const quillby::Location* location, bool shouldCompleteLevelSession);

    // Plays with this seed in place of the one that the meta-game draws, and without the dynamic tuner, so that the
    // level goes as it does in the simulator.
    void SetSeed(int seed) { m_seed = seed; }

    bool IsActive() const override { return true; }
    bool ShouldStart() const override { return true; }
    bool Equals(const ILevelFlow&) const override { return false; }
    bool ShouldCompleteLevelSession() const override { return m_shouldCompleteLevelSession; }

    // Of the launch it takes only what shows the win.
    void StartNextLevel(LevelLaunch launch) override;
    void InitIngameLevelNumberBadge(Ref<LevelNumberBadge> badge) override;

protected:
    void OnLevelFailed(const meta::LevelOutcome&) override {}

private:
    bool m_shouldCompleteLevelSession;
    std::optional<int> m_seed;
};

}  // namespace quillby::game
