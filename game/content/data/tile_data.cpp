/*
 * Chooses the view and visuals with which a tile is drawn, preferring the legacy variant when the
 * game runs in legacy mode, and checks that the ordinary ones are filled in.
 */
#include "game/content/data/tile_data.h"

#include "game/content/data/asset_lists.h"
#include "game/content/game_data.h"

namespace quillby {

// The board's views are complete only in board_view/, where their fields' types are made.
extern template const Type& TypeOf<engine::Ref<game::TileView>>();
extern template const Type& TypeOf<engine::Ref<game::Visuals>>();

namespace game {

ASSET(TileObjectData);
ASSET(TileData);

void TileObjectData::GroupVisuals::Describe(Fields<GroupVisuals>& fields) {
    FIELD(group);
    FIELD(visuals);
}

void TileObjectData::LegacyVariant::Describe(Fields<LegacyVariant>& fields) {
    FIELD(view);
    FIELD(visuals);
}

void TileObjectData::Describe(Fields<TileObjectData>& fields) {
    fields.Base<InheritableData>();
    FIELD(m_view);
    FIELD(m_groupVisuals);
    FIELD(m_legacyVariant);
    FIELD(m_version);
}

// The variant is tested first, so GameData is not consulted for a tile without one. View and
// visuals are decided separately, so a tile may combine a legacy view with its ordinary visuals.
bool TileObjectData::UseLegacyView() const {
    return m_legacyVariant.view && GameData::Get()->IsLegacy();
}

bool TileObjectData::UseLegacyVisuals() const {
    return !m_legacyVariant.visuals.empty() && GameData::Get()->IsLegacy();
}

Ref<TileView> TileObjectData::View() const {
    return UseLegacyView() ? m_legacyVariant.view : m_view;
}

// Legacy visuals ignore the group. The span points into this asset's own lists, so it must not
// outlive the asset.
std::span<const Ref<Visuals>> TileObjectData::GetTileVisuals(MatchGroup group) const {
    if (UseLegacyVisuals()) return m_legacyVariant.visuals;
    for (const GroupVisuals& entry : m_groupVisuals) {
        // The first fitting entry wins, so an entry for None hides those after it; put entries for
        // particular groups ahead of it.
        if (entry.group == MatchGroup::None || entry.group == group) return entry.visuals;
    }
    return {};
}

void TileObjectData::Validate(ValidationReport& report) const {
    if (data.type == TileType::Placeholder || data.type == TileType::Reference) return;
    if (!m_view) report.LogError("Missing tile view: " + Name(), this);
    // An empty list of groups passes, since all_of holds for no elements.
    const auto isWhole = [](const GroupVisuals& entry) { return AreAllPresent(entry.visuals); };
    if (!std::ranges::all_of(m_groupVisuals, isWhole)) report.LogError("Invalid tile visuals: " + Name(), this);
}

}  // namespace game
}  // namespace quillby
