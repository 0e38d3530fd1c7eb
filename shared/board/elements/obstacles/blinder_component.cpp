/*
 * Keeps a root's ordered list of slats and, in play, the references on their objects in step with
 * it. Init tells roots from slats, and a damaged slat leaves the shortening of the line to
 * Blinders::RemoveTail. Append and CutTail both end by renewing the references, because the last
 * slat has changed.
 */
#include "shared/board/elements/obstacles/blinder_component.h"

#include "shared/board/features/blinders.h"
#include "shared/board/layer_instance.h"
#include "shared/rules/gamelogic.h"
#include "shared/rules/grid_control.h"

namespace quillby::rules {

void BlinderComponent::Init(GridObjectInstance& parent, Gamelogic* gamelogic) {
    GameComponent::Init(parent, gamelogic);
    const LayerInstance* layer = parent.AsLayer();
    m_isRoot = layer && Blinders::GetBlinderType(layer->Type()) == Blinders::BlinderType::Root;
    if (m_isRoot) m_rootReferenceId = parent.Id();
}

void BlinderComponent::OnCreated(Gamelogic* gamelogic) {
    if (!gamelogic || !Parent()->Cell()) return;
    // Set ahead of the reset, since SetReference does nothing until then.
    m_inPlayMode = true;
    Blinders::ResetBlinderConnections(gamelogic->GridControl().Grid(), Parent()->Cell());
}

void BlinderComponent::OnDamaged(Gamelogic& gamelogic, int) {
    if (m_isRoot || !Parent()->AsLayer()) return;
    Blinders::RemoveTail(gamelogic.GridControl().Grid(), Parent()->AsLayer());
    SetReference(m_rootReferenceId);
}

void BlinderComponent::Dispose(Gamelogic* gamelogic) {
    GameComponent::Dispose(gamelogic);
    ClearAttachments();
}

void BlinderComponent::EditorInit(Grid& grid) {
    Blinders::ResetBlinderConnections(grid, Parent()->Cell());
}

void BlinderComponent::Append(BlinderComponent* tail) {
    if (!m_isRoot) return;
    tail->m_rootReferenceId = Parent()->Id();
    m_attachments.push_back(tail);
    UpdateTailInAttachments();
}

void BlinderComponent::CutTail() {
    if (m_attachments.empty()) return;
    m_attachments.pop_back();
    UpdateTailInAttachments();
}

// In the level editor blinders know their root, but their layers stay separate objects.
void BlinderComponent::SetReference(int id) {
    if (m_inPlayMode && Parent()) Parent()->SetReference(id);
}

void BlinderComponent::UpdateTailInAttachments() {
    // Slats without a parent must go first, as the lines below read the parent's id.
    std::erase_if(m_attachments, [](const BlinderComponent* slat) { return !slat->Parent(); });
    // With root 7 and slats 8, 9 and 10, slats 8 and 9 refer to 7, slat 10 to -1 and the root to
    // 10. After CutTail, 9 gets -1 and the root refers to 9.
    for (BlinderComponent* slat : m_attachments) slat->SetReference(slat == m_attachments.back() ? -1 : Parent()->Id());
    SetReference(m_attachments.empty() ? -1 : m_attachments.back()->Parent()->Id());
}

}  // namespace quillby::rules
