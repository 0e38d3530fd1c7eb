#pragma once

#include <memory>
#include <vector>

#include "game/flow_api/event_flow.h"

namespace quillby::game {

// The live events' flows as one: what each active event adds to a level, in the order of the list.
class EventFlowHost : public IEventFlow {
public:
    explicit EventFlowHost(std::vector<std::shared_ptr<IEventFlow>> flows) : m_eventFlows(std::move(flows)) {}

    bool IsActive() const override;
    // One after the other, each a frame after it is asked and a tenth of a second before the next.
    Routine TryStartFlow(Ref<SceneElement> host) override;
    Routine ResumeFlow(Ref<SceneElement> host) override;
    bool ShouldBlockUIFlow() const override;
    Routine TryStartUIFlow(Ref<SceneElement> host) override;
    void InitLevelStartPopup(Ref<ILevelStartPopup> popup) override;
    std::vector<PreGameBooster> GetAdditionalPreGameBoosters() const override;

    void OnLevelPreStarted() override;
    void OnLevelStarted(ILevelFlow& levelFlow) override;
    void OnLevelCompleted(ILevelFlow& levelFlow, const meta::LevelOutcome& outcome) override;
    void OnLevelFailed(ILevelFlow& levelFlow, const meta::LevelOutcome& outcome) override;
    bool InterruptLeavingLevel(Ref<Popup> popup) override;
    void LeaveLevelCanceled() override;
    // The first popup that a flow gives, active or not, since the event has ended.
    Ref<Popup> ShowEventResultsPopup(const meta::MetaGameEvent& gameEvent, const ItemBundle& reward) override;

private:
    using Step = Routine (IEventFlow::*)(Ref<SceneElement>);
    static constexpr float PACING_SECONDS = 0.1f;

    std::vector<std::shared_ptr<IEventFlow>> ActiveFlows() const;
    static Steps CoTryStartFlows(std::vector<std::shared_ptr<IEventFlow>> flows, Ref<SceneElement> host);
    static Steps CoRunEach(std::vector<std::shared_ptr<IEventFlow>> flows, Ref<SceneElement> host, Step step);
    static Steps CoTryStartUIFlows(std::vector<std::shared_ptr<IEventFlow>> flows, Ref<SceneElement> host);

    std::vector<std::shared_ptr<IEventFlow>> m_eventFlows;
};

}  // namespace quillby::game
