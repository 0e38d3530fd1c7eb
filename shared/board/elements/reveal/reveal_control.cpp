/*
 * Collects pictures once nothing hides them any more. Each LayerCollected event checks the
 * pictures still in the set, and those found uncovered leave the set and are destroyed in one
 * group of actions. Dispose takes back the callback that the constructor registered, so it has to
 * run while the game logic still exists.
 */
#include "shared/board/elements/reveal/reveal_control.h"

#include <algorithm>

#include "shared/board/elements/reveal/reveal_component.h"
#include "shared/board/features/walls.h"
#include "shared/board/grid.h"
#include "shared/board/layer_instance.h"
#include "shared/rules/gamelogic.h"
#include "shared/rules/grid_action_handler.h"
#include "shared/rules/grid_control.h"

namespace quillby::rules {
namespace {

bool HidesRevealable(LayerType type) {
    return type == LayerType::DoubleDust || type == LayerType::Dust || type == LayerType::Mud ||
           type == LayerType::DoubleMud;
}

}  // namespace

RevealControl::RevealControl(Gamelogic& gamelogic) : m_gamelogic(gamelogic) {
    m_gamelogic.EventManager().RegisterEventCallback(EventType::LayerCollected, this);
}

void RevealControl::Dispose() {
    m_gamelogic.EventManager().UnregisterEventCallback(EventType::LayerCollected, this);
}

void RevealControl::RevealCreated(RevealComponent* picture) {
    if (picture->Parent()->AsLayer()) m_revealComponents.Add(picture);
}

void RevealControl::RevealDisposed(RevealComponent* picture) {
    m_revealComponents.Remove(picture);
}

void RevealControl::OnEvent(const Event& event) {
    CheckRevealed(event.Get<LayerInstance>());
}

void RevealControl::CheckRevealed(const LayerInstance* collectedLayer) {
    std::vector<RevealComponent*> revealed;
    for (RevealComponent* picture : m_revealComponents) {
        // A picture that is itself the collected layer is already on its way out and must not be
        // destroyed again.
        if (picture->Parent() != collectedLayer && IsRevealed(picture, collectedLayer)) revealed.push_back(picture);
    }
    if (revealed.empty()) return;

    // All leave the set first: collecting one of them comes back here.
    for (RevealComponent* picture : revealed) m_revealComponents.Remove(picture);
    m_gamelogic.GridActionHandler().GroupActions();
    for (const RevealComponent* picture : revealed)
        m_gamelogic.GridControl().DestroyLayer(picture->Parent()->AsLayer(), true);
    m_gamelogic.GridActionHandler().EndAction();
}

// The collected layer is still in its cell.
bool RevealControl::IsRevealed(const RevealComponent* picture, const LayerInstance* collectedLayer) const {
    const Grid& grid = m_gamelogic.GridControl().Grid();
    const GridObjectInstance* object = picture->Parent();
    const auto hidesPicture = [&](const LayerInstance* layer) {
        // Layers that refer to the picture by its id don't count as cover, and neither do ignored
        // ones.
        return HidesRevealable(layer->Type()) && layer != object && layer != collectedLayer &&
               layer->Reference() != object->Id() && !layer->Layer()->IsIgnored();
    };
    for (int row = 0; row < object->Height(); ++row) {
        for (int column = 0; column < object->Width(); ++column) {
            // Columns go up from X and rows go down from Y: a 2 by 2 picture at (3, 5) covers (3,
            // 5), (4, 5), (3, 4) and (4, 4).
            const Cell* cell = grid.Get(object->X() + column, object->Y() - row);
            if (!cell) continue;
            // One covered cell, or one with a wall beside it, is enough to keep the whole picture
            // hidden.
            if (std::ranges::any_of(cell->Layers(), hidesPicture) ||
                Walls::HasAdjacentWall(cell, grid, MatchDirection::AnyDirection))
                return false;
        }
    }
    return true;
}

}  // namespace quillby::rules
