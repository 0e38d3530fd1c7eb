#pragma once

#include "shared/board/elements/game_component.h"
#include "shared/rules/game_event_manager.h"

namespace quillby::rules {

struct EdgeCrossingArg;

// One cell of a detector gate. It works out which of its sides belong to the gate's outline, and inspects the tiles
// that cross them.
class DetectorComponent final : public GameComponent, public IEventListener {
public:
    ComponentType GetComponentType() const override { return ComponentType::Detector; }
    void OnCreated(Gamelogic* gamelogic) override;
    void Silence(Gamelogic& gamelogic) override;
    void EditorInit(Grid& grid) override { InitEdges(grid); }
    void OnEvent(const Event& event) override;

private:
    void InitEdges(const Grid& grid);
    bool IsDetector(const Grid& grid, int dx, int dy) const;
    bool IsDetectorColumn(const Grid& grid, int dx) const;
    void Inspect(const EdgeCrossingArg& crossing);
    bool HasChildDetectable(const TileInstance* tile) const;

    Gamelogic* m_gamelogic = nullptr;
};

}  // namespace quillby::rules
