#include "game/events/event_flow_host.h"

#include "game/content/game_data.h"

namespace quillby::game {

std::vector<std::shared_ptr<IEventFlow>> EventFlowHost::ActiveFlows() const {
    std::vector<std::shared_ptr<IEventFlow>> active;
    std::ranges::copy_if(m_eventFlows, std::back_inserter(active), [](const auto& flow) { return flow->IsActive(); });
    return active;
}

bool EventFlowHost::IsActive() const {
    return std::ranges::any_of(m_eventFlows, [](const auto& flow) { return flow->IsActive(); });
}

Routine EventFlowHost::TryStartFlow(Ref<SceneElement> host) {
    return RunRoutine(host, CoTryStartFlows(m_eventFlows, host));
}

Routine EventFlowHost::ResumeFlow(Ref<SceneElement> host) {
    return RunRoutine(host, CoRunEach(m_eventFlows, host, &IEventFlow::ResumeFlow));
}

Steps EventFlowHost::CoTryStartFlows(std::vector<std::shared_ptr<IEventFlow>> flows, Ref<SceneElement> host) {
    Log::Warning("CoTryStartFlows: {} {}", flows.size(), FrameTime::FrameCount());
    co_yield CoRunEach(std::move(flows), host, &IEventFlow::TryStartFlow);
}

// Each flow is asked at its turn whether it is active, since the one before may have changed that.
Steps EventFlowHost::CoRunEach(std::vector<std::shared_ptr<IEventFlow>> flows, Ref<SceneElement> host, Step step) {
    for (const std::shared_ptr<IEventFlow>& flow : flows) {
        if (!flow->IsActive()) continue;
        const Routine started = ((*flow).*step)(host);
        co_yield {};
        co_yield Co::WaitOrContinue(started);
        co_yield Co::Wait(PACING_SECONDS);
    }
}

Routine EventFlowHost::TryStartUIFlow(Ref<SceneElement> host) {
    return RunRoutine(host, CoTryStartUIFlows(m_eventFlows, host));
}

// With the streamlined flow, a flow that does not block runs beside the next.
Steps EventFlowHost::CoTryStartUIFlows(std::vector<std::shared_ptr<IEventFlow>> flows, Ref<SceneElement> host) {
    Log::Warning("CoTryStartUIFlows: {} {}", flows.size(), FrameTime::FrameCount());
    for (const std::shared_ptr<IEventFlow>& flow : flows) {
        if (!flow->IsActive()) continue;
        const bool blocks = flow->ShouldBlockUIFlow();
        const Routine started = flow->TryStartUIFlow(host);
        if (!blocks && GameData::Get()->GetClientConfiguration()->streamlinedEventsUIFlow) continue;
        co_yield {};
        co_yield Co::WaitOrContinue(started);
        co_yield Co::Wait(PACING_SECONDS);
    }
}

bool EventFlowHost::ShouldBlockUIFlow() const {
    return std::ranges::any_of(m_eventFlows, [](const auto& flow) { return flow->ShouldBlockUIFlow(); });
}

void EventFlowHost::InitLevelStartPopup(Ref<ILevelStartPopup> popup) {
    for (const auto& flow : ActiveFlows()) flow->InitLevelStartPopup(popup);
}

std::vector<PreGameBooster> EventFlowHost::GetAdditionalPreGameBoosters() const {
    std::vector<PreGameBooster> boosters;
    for (const auto& flow : ActiveFlows())
        std::ranges::copy(flow->GetAdditionalPreGameBoosters(), std::back_inserter(boosters));
    return boosters;
}

void EventFlowHost::OnLevelPreStarted() {
    for (const auto& flow : ActiveFlows()) flow->OnLevelPreStarted();
}

void EventFlowHost::OnLevelStarted(ILevelFlow& levelFlow) {
    for (const auto& flow : ActiveFlows()) flow->OnLevelStarted(levelFlow);
}

void EventFlowHost::OnLevelCompleted(ILevelFlow& levelFlow, const meta::LevelOutcome& outcome) {
    for (const auto& flow : ActiveFlows()) flow->OnLevelCompleted(levelFlow, outcome);
}

void EventFlowHost::OnLevelFailed(ILevelFlow& levelFlow, const meta::LevelOutcome& outcome) {
    for (const auto& flow : ActiveFlows()) flow->OnLevelFailed(levelFlow, outcome);
}

// Every event that would warn is asked at once, so that a give-up warns once: the overlay shows the loss that matters
// most, and the next press goes through. Asked one at a time, each event took a press of its own behind the same
// overlay.
bool EventFlowHost::InterruptLeavingLevel(Ref<Popup> popup) {
    bool isInterrupted = false;
    for (const auto& flow : ActiveFlows()) isInterrupted = flow->InterruptLeavingLevel(popup) || isInterrupted;
    return isInterrupted;
}

void EventFlowHost::LeaveLevelCanceled() {
    for (const auto& flow : ActiveFlows()) flow->LeaveLevelCanceled();
}

Ref<Popup> EventFlowHost::ShowEventResultsPopup(const meta::MetaGameEvent& gameEvent, const ItemBundle& reward) {
    for (const auto& flow : m_eventFlows) {
        if (const Ref<Popup> popup = flow->ShowEventResultsPopup(gameEvent, reward)) return popup;
    }
    return nullptr;
}

}  // namespace quillby::game
