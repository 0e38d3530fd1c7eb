/*
 * Dresses a cell with clouds on top of the borders that the base class draws. Sorting changes are
 * stored and mark the borders as stale; the late update of the base then calls UpdateBorders,
 * which turns the open sides into piece choices and gives the shown pieces the stored sorting.
 * Collection credits the objective before the base announces it.
 */
#include "game/board_view/visuals/layers/mist_visuals.h"

#include "game/board_view/grid_view.h"
#include "game/board_view/visuals/common/small_moves.h"

namespace quillby::game {

COMPONENT(MistVisuals);

void MistVisuals::SmokeCloudMeshItem::Describe(Fields<SmokeCloudMeshItem>& fields) {
    FIELD(m_tilePosition);
    FIELD(m_elementsToRandomize);
}

void MistVisuals::MeshMappings::Describe(Fields<MeshMappings>& fields) {
    FIELD(m_smokeCloudMeshes);
}

void MistVisuals::Describe(Fields<MistVisuals>& fields) {
    fields.Base<TiledLayerVisuals>();
    FIELD(m_mappings);
    FIELD(m_hitEffect);
    FIELD(m_collectedAudioEvent);
}

void MistVisuals::SmokeCloudMeshItem::SetVisible(bool visible, SortingLayerId sortingLayer, int sortingOrder) const {
    if (m_elementsToRandomize.empty()) return;
    // Picks anew on each call, so a border update can change the variant on show.
    const Ref<SceneObject> chosen = Random::Pick(m_elementsToRandomize);
    for (const Ref<SceneObject>& variant : m_elementsToRandomize) variant->SetActive(visible && variant == chosen);
    if (visible) SortTree(chosen, sortingLayer, sortingOrder);
}

const MistVisuals::SmokeCloudMeshItem& MistVisuals::MeshMappings::GetMeshItem(CloudPiece piece) const {
    const auto found = std::ranges::find(m_smokeCloudMeshes, piece, &SmokeCloudMeshItem::m_tilePosition);
    // The fallback needs at least one mapped item, because at() throws on an empty list.
    return found != m_smokeCloudMeshes.end() ? *found : m_smokeCloudMeshes.at(0);
}

void MistVisuals::SetSortingLayer(SortingLayerId layer) {
    m_shouldUpdateBorders = true;
    m_sortingLayer = layer;
    TiledLayerVisuals::SetSortingLayer(layer);
}

void MistVisuals::SetSortingOrder(int order) {
    m_shouldUpdateBorders = true;
    m_sortingOrder = order;
}

void MistVisuals::UpdateBorders() {
    TiledLayerVisuals::UpdateBorders();
    for (const auto& [piece, isShown] : ChooseClouds(OpenSides())) {
        m_mappings.GetMeshItem(piece).SetVisible(isShown, m_sortingLayer, m_sortingOrder);
    }
}

Steps MistVisuals::CoDamaged(int /*hitPointsLeft*/, MatchGroup /*damageGroup*/) {
    SpawnFx(m_hitEffect, Board(), m_visualsRoot->Position(), 2);
    PostSound(m_collectedAudioEvent);
    // Hides the children and leaves this object itself active.
    for (const Ref<Transform>& child : GetTransform()->Children()) child->SetActive(false);
    return {};
}

Steps MistVisuals::CoCollected() {
    CreditObjective(Credit::WhileOpen);
    return TiledLayerVisuals::CoCollected();
}

}  // namespace quillby::game
