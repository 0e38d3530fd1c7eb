#pragma once

#include <vector>

#include "shared/board/elements/game_component.h"

namespace quillby::rules {

// One slat of a blind, or the root that a line of slats hangs from. The slats refer to the root and the root to the
// last slat, so a hit anywhere on the line is taken by its tail.
class BlinderComponent final : public GameComponent {
public:
    ComponentType GetComponentType() const override { return ComponentType::Blinder; }
    void Init(GridObjectInstance& parent, Gamelogic* gamelogic) override;
    void OnCreated(Gamelogic* gamelogic) override;
    void OnDamaged(Gamelogic& gamelogic, int damageSourceId) override;
    void Dispose(Gamelogic* gamelogic) override;
    void EditorInit(Grid& grid) override;

    bool Root() const { return m_isRoot; }
    int RootReference() const { return m_rootReferenceId; }

    // These do nothing unless this is a root.
    void ClearAttachments() { m_attachments.clear(); }
    void Append(BlinderComponent* tail);
    void CutTail();

private:
    void SetReference(int id);
    void UpdateTailInAttachments();

    bool m_isRoot = false;
    bool m_inPlayMode = false;
    int m_rootReferenceId = -1;
    std::vector<BlinderComponent*> m_attachments;  // From the root outwards.
};

}  // namespace quillby::rules
