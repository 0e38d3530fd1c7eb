#pragma once

#include <vector>

namespace quillby::rules {

class Gamelogic;
class ShrinkingTilePathComponent;

// Spends the charges that shrinking paths have banked, in every update of the board.
class ShrinkingControl {
public:
    explicit ShrinkingControl(Gamelogic& gamelogic) : m_gamelogic(gamelogic) {}

    void ShrinkingTileCreated(ShrinkingTilePathComponent* owner);
    void ShrinkingTileDisposed(ShrinkingTilePathComponent* owner);
    // True when a path moved.
    bool UpdateShrinkingTiles();

private:
    bool RunRound();

    Gamelogic& m_gamelogic;
    std::vector<ShrinkingTilePathComponent*> m_shrinkingTiles;
};

}  // namespace quillby::rules
