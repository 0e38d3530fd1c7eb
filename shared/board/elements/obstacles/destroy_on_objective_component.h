/*
 * Declares a listener component that is given its objective by config, registered in Init and
 * unregistered in Silence.
 */
#pragma once

#include "shared/board/elements/game_component.h"
#include "shared/rules/game_event_manager.h"

namespace quillby::rules {

// Takes its tile off the board once an objective is met.
class DestroyOnObjectiveComponent final : public GameComponent, public IEventListener {
public:
    ComponentType GetComponentType() const override { return ComponentType::DestroyOnObjective; }
    void SetInstanceConfig(const CoreConfiguration& coreConfig, const PrimitiveHashtable& config) override;
    void Init(GridObjectInstance& parent, Gamelogic* gamelogic) override;
    void Silence(Gamelogic& gamelogic) override;
    void OnEvent(const Event& event) override;

private:
    void CheckObjective();

    ObjectiveType m_objectiveType = ObjectiveType::None;
    Gamelogic* m_gamelogic = nullptr;
    // Set when the objective is met but the tile must wait. It is never cleared, so a later
    // CascadeEnded that still finds the parent tile asks for its destruction.
    bool m_destroyFlag = false;
};

}  // namespace quillby::rules
