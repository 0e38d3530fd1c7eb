#pragma once

#include <span>
#include <string>
#include <vector>

#include "framework/data/inheritable_data.h"
#include "game/prelude.h"
#include "shared/config/board/grid_object_config.h"

namespace quillby::game {

class TileView;
class ValidationReport;
class Visuals;

// How one type of tile plays and looks. The builder makes one for each type of config/rules.json, named
// "Tiles/<type>", and fills in `data`; an entry of that name in a YAML file supplies the rest.
class TileObjectData : public InheritableData<TileObjectConfig> {
public:
    struct GroupVisuals {
        static void Describe(Fields<GroupVisuals>& fields);

        MatchGroup group = MatchGroup::None;  // None serves every colour.
        std::vector<Ref<Visuals>> visuals;
    };

    struct LegacyVariant {
        static void Describe(Fields<LegacyVariant>& fields);

        Ref<TileView> view;
        std::vector<Ref<Visuals>> visuals;
    };

    static void Describe(Fields<TileObjectData>& fields);

    // The oldest client that knows the type; blank for any.
    const std::string& Version() const { return m_version; }
    bool UseLegacyView() const;
    bool UseLegacyVisuals() const;
    Ref<TileView> View() const;
    // Empty when there are none for that colour.
    std::span<const Ref<Visuals>> GetTileVisuals(MatchGroup group) const;

    void Validate(ValidationReport& report) const;

private:
    Ref<TileView> m_view;
    std::vector<GroupVisuals> m_groupVisuals;
    LegacyVariant m_legacyVariant;
    std::string m_version;
};

class TileData : public TileObjectData {};

}  // namespace quillby::game
