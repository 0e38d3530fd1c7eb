#include "game/events/event_flow_host.h"

namespace quillby::game {

std::vector<std::shared_ptr<IEventFlow>> EventFlowHost::ActiveFlows() const {
    std::vector<std::shared_ptr<IEventFlow>> active;
    std::ranges::copy_if(m_flows, std::back_inserter(active), [](const auto& flow) { return flow->IsActive(); });
    return active;
}

bool EventFlowHost::IsActive() const {
    return std::ranges::any_of(m_flows, [](const auto& flow) { return flow->IsActive(); });
}

Routine EventFlowHost::RunEach(Ref<SceneElement> host, Step step) {
    std::vector<std::shared_ptr<IEventFlow>> active = ActiveFlows();
    if (active.empty()) return {};
    return RunRoutine(host, CoRunEach(std::move(active), host, step));
}

Steps EventFlowHost::CoRunEach(std::vector<std::shared_ptr<IEventFlow>> flows, Ref<SceneElement> host, Step step) {
    for (size_t i = 0; i < flows.size(); ++i) {
        if (i > 0) co_yield Co::Wait(0.1f);
        co_yield Co::WaitOrContinue(((*flows[i]).*step)(host));
    }
}

Routine EventFlowHost::TryStartFlow(Ref<SceneElement> host) {
    return RunEach(host, &IEventFlow::TryStartFlow);
}

Routine EventFlowHost::ResumeFlow(Ref<SceneElement> host) {
    return RunEach(host, &IEventFlow::ResumeFlow);
}

Routine EventFlowHost::TryStartUIFlow(Ref<SceneElement> host) {
    return RunEach(host, &IEventFlow::TryStartUIFlow);
}

bool EventFlowHost::ShouldBlockUIFlow() const {
    return std::ranges::any_of(m_flows, [](const auto& flow) { return flow->ShouldBlockUIFlow(); });
}

void EventFlowHost::InitLevelStartPopup(Ref<LevelStartPopup> popup) {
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

bool EventFlowHost::InterruptLeavingLevel(Ref<Popup> popup) {
    return std::ranges::any_of(ActiveFlows(), [&](const auto& flow) { return flow->InterruptLeavingLevel(popup); });
}

void EventFlowHost::LeaveLevelCanceled() {
    for (const auto& flow : ActiveFlows()) flow->LeaveLevelCanceled();
}

}  // namespace quillby::game
