#pragma once

#include <optional>
#include <vector>

#include "shared/board/elements/line_blockers/line_blocker_component.h"
#include "shared/rules/game_event_manager.h"

namespace quillby::rules {

// Projects the lines of all line blockers in order of priority, and again whenever what stopped one of them is gone.
class LineBlockerControl final : public IEventListener {
public:
    explicit LineBlockerControl(Gamelogic& gamelogic);
    void Dispose();

    void RegisterLineBlocker(LineBlockerComponent* lineBlocker);
    void UnregisterLineBlocker(LineBlockerComponent* lineBlocker);
    void OnEvent(const Event& event) override;

private:
    bool IsInPlay() const;
    void UpdateLineBlockers(bool init);
    std::optional<LineBlockingCell> ProjectLine(const LineBlockerComponent& lineBlocker,
                                                const std::vector<Cell*>& reserved, std::vector<Cell*>& line) const;
    bool IsBlockingCell(const Cell* from, const Cell* cell) const;
    bool BlockingCellsChanged() const;

    Gamelogic& m_gamelogic;
    std::vector<LineBlockerComponent*> m_lineBlockers;
    std::vector<LineBlockingCell> m_blockingCells;
    bool m_initFlag = false;  // The board has been filled.
};

}  // namespace quillby::rules
