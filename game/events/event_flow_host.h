#pragma once

#include <memory>
#include <vector>

#include "game/events/event_flow.h"

namespace quillby::game {

// The live events' flows as one: what each active event adds to a level, in the order of the list.
class EventFlowHost : public IEventFlow {
public:
    explicit EventFlowHost(std::vector<std::shared_ptr<IEventFlow>> flows) : m_flows(std::move(flows)) {}

    bool IsActive() const override;
    // One after the other, a tenth of a second apart.
    Routine TryStartFlow(Ref<SceneElement> host) override;
    Routine ResumeFlow(Ref<SceneElement> host) override;
    bool ShouldBlockUIFlow() const override;
    Routine TryStartUIFlow(Ref<SceneElement> host) override;
    void InitLevelStartPopup(Ref<LevelStartPopup> popup) override;
    std::vector<PreGameBooster> GetAdditionalPreGameBoosters() const override;

    void OnLevelPreStarted() override;
    void OnLevelStarted(ILevelFlow& levelFlow) override;
    void OnLevelCompleted(ILevelFlow& levelFlow, const meta::LevelOutcome& outcome) override;
    void OnLevelFailed(ILevelFlow& levelFlow, const meta::LevelOutcome& outcome) override;
    bool InterruptLeavingLevel(Ref<Popup> popup) override;
    void LeaveLevelCanceled() override;

private:
    using Step = Routine (IEventFlow::*)(Ref<SceneElement>);

    std::vector<std::shared_ptr<IEventFlow>> ActiveFlows() const;
    Routine RunEach(Ref<SceneElement> host, Step step);
    static Steps CoRunEach(std::vector<std::shared_ptr<IEventFlow>> flows, Ref<SceneElement> host, Step step);

    std::vector<std::shared_ptr<IEventFlow>> m_flows;
};

}  // namespace quillby::game
