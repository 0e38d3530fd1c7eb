/*
 * Answers the whole event flow interface with a refusal or with nothing, so a derived flow starts
 * out inert and changes only by what it overrides.
 */
#pragma once

#include <vector>

#include "game/flow_api/event_flow.h"

namespace quillby::test {

// An event's flow that takes part in nothing: a test derives from it and answers only what it looks at.
struct QuietEventFlow : game::IEventFlow {
    bool IsActive() const override { return false; }
    // The methods do not consult each other: a derived flow that makes IsActive true still gets an
    // empty routine here until it overrides this one as well.
    game::Routine TryStartFlow(game::Ref<game::SceneElement>) override { return {}; }
    game::Routine ResumeFlow(game::Ref<game::SceneElement>) override { return {}; }
    bool ShouldBlockUIFlow() const override { return false; }
    game::Routine TryStartUIFlow(game::Ref<game::SceneElement>) override { return {}; }
    void InitLevelStartPopup(game::Ref<game::ILevelStartPopup>) override {}
    std::vector<PreGameBooster> GetAdditionalPreGameBoosters() const override { return {}; }
    void OnLevelPreStarted() override {}
    void OnLevelStarted(game::ILevelFlow&) override {}
    void OnLevelCompleted(game::ILevelFlow&, const meta::LevelOutcome&) override {}
    void OnLevelFailed(game::ILevelFlow&, const meta::LevelOutcome&) override {}
    bool InterruptLeavingLevel(game::Ref<game::Popup>) override { return false; }
    void LeaveLevelCanceled() override {}
    // Null comes back for any event, so a test whose results popup matters has to override this.
    game::Ref<game::Popup> ShowEventResultsPopup(const meta::MetaGameEvent&, const ItemBundle&) override {
        return nullptr;
    }
};

}  // namespace quillby::test
