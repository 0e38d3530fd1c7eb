/*
 * Chooses between the current and the legacy look of a board layer, and checks that the current
 * one is complete. View and Visuals ask separately whether to use the legacy variant, so a layer
 * that has just a legacy view shows it with the current visuals.
 */
#include "game/content/data/layer_data.h"

#include "game/content/data/asset_lists.h"
#include "game/content/game_data.h"

namespace quillby {

// The board's views are complete only in board_view/, where their fields' types are made.
extern template const Type& TypeOf<engine::Ref<game::LayerView>>();
extern template const Type& TypeOf<engine::Ref<game::Visuals>>();

namespace game {

ASSET(LayerObjectData);
ASSET(LayerData);

void LayerObjectData::LegacyVariant::Describe(Fields<LegacyVariant>& fields) {
    FIELD(view);
    FIELD(visuals);
}

void LayerObjectData::Describe(Fields<LayerObjectData>& fields) {
    fields.Base<InheritableData>();
    FIELD(m_view);
    FIELD(m_visuals);
    FIELD(m_legacyVariant);
    FIELD(m_version);
}

bool LayerObjectData::UseLegacyView() const {
    return m_legacyVariant.view && GameData::Get()->IsLegacy();
}

bool LayerObjectData::UseLegacyVisuals() const {
    return !m_legacyVariant.visuals.empty() && GameData::Get()->IsLegacy();
}

Ref<LayerView> LayerObjectData::View() const {
    return UseLegacyView() ? m_legacyVariant.view : m_view;
}

std::span<const Ref<Visuals>> LayerObjectData::Visuals() const {
    // Both choices are members of the same type, so nothing is copied and the span stays tied to
    // this object's own list.
    return UseLegacyVisuals() ? m_legacyVariant.visuals : m_visuals;
}

void LayerObjectData::Validate(ValidationReport& report) const {
    // Reference layers may lack a view and visuals.
    if (data.type == LayerType::Reference) return;
    if (!m_view) report.LogError("Missing layer view: " + Name(), this);
    // An empty list passes; an unset entry in it does not.
    if (!AreAllPresent(m_visuals)) report.LogError("Invalid layer visuals: " + Name(), this);
}

void LayerData::Describe(Fields<LayerData>& fields) {
    fields.Base<LayerObjectData>();
    FIELD(m_hitPointVariants);
}

Ref<LayerData> LayerData::GetHitPointVariant(int hp) const {
    // Searches the listed variants alone, so this layer is found just when it is in its own list.
    return FindAsset(m_hitPointVariants, [](const LayerData& variant) { return variant.data.hitPoints; }, hp);
}

}  // namespace game
}  // namespace quillby
