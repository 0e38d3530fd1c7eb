#pragma once

#include <memory>
#include <vector>

#include "game/events/timed_event_flow.h"

namespace quillby::meta {
class DoubleTokenEvent;
}

namespace quillby::game {

// Double tokens' part in a level: starting a level while they run joins the player, after which a first-attempt win
// of the race or the Secrets mode counts more. The multiplier itself reaches the level through the meta-game.
class DoubleTokenEventFlow final : public TimedEventFlow {
public:
    using TimedEventFlow::TimedEventFlow;

    // Adds a flow when double tokens are enabled and running.
    static void GetEventFlow(std::vector<std::shared_ptr<IEventFlow>>& flows);

    bool IsActive() const override;
    // Until the player has joined or been shown what double tokens are.
    bool ShouldBlockUIFlow() const override;
    // The map's button shows, and introduces double tokens when the player has not seen them.
    Routine TryStartUIFlow(Ref<SceneElement> host) override;
    void InitLevelStartPopup(Ref<ILevelStartPopup>) override {}
    std::vector<PreGameBooster> GetAdditionalPreGameBoosters() const override { return {}; }
    bool InterruptLeavingLevel(Ref<Popup>) override { return false; }
    void LeaveLevelCanceled() override {}

    void OnLevelPreStarted() override {}
    void OnLevelStarted(ILevelFlow& levelFlow) override;
    void OnLevelCompleted(ILevelFlow&, const meta::LevelOutcome&) override {}
    void OnLevelFailed(ILevelFlow&, const meta::LevelOutcome&) override {}

private:
    std::shared_ptr<meta::DoubleTokenEvent> Event() const;
    static Steps CoShowButton();
};

}  // namespace quillby::game
