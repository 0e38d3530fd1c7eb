#pragma once

#include <span>
#include <string>
#include <vector>

#include "framework/data/inheritable_data.h"
#include "game/prelude.h"
#include "shared/config/board/grid_object_config.h"

namespace quillby::game {

class LayerView;
class ValidationReport;
class Visuals;

// How one type of layer plays and looks. The builder makes one for each type of config/rules.json, named
// "Layers/<type>", and fills in `data`; an entry of that name in a YAML file supplies the rest.
class LayerObjectData : public InheritableData<LayerObjectConfig> {
public:
    struct LegacyVariant {
        static void Describe(Fields<LegacyVariant>& fields);

        Ref<LayerView> view;
        std::vector<Ref<game::Visuals>> visuals;
    };

    static void Describe(Fields<LayerObjectData>& fields);

    // The oldest client that knows the type; blank for any.
    const std::string& Version() const { return m_version; }
    bool UseLegacyView() const;
    bool UseLegacyVisuals() const;
    Ref<LayerView> View() const;
    std::span<const Ref<game::Visuals>> Visuals() const;

    void Validate(ValidationReport& report) const;

private:
    Ref<LayerView> m_view;
    std::vector<Ref<game::Visuals>> m_visuals;
    LegacyVariant m_legacyVariant;
    std::string m_version;
};

class LayerData : public LayerObjectData {
public:
    static void Describe(Fields<LayerData>& fields);

    // The type of the same kind that has that many hit points, or null.
    Ref<LayerData> GetHitPointVariant(int hp) const;

private:
    std::vector<Ref<LayerData>> m_hitPointVariants;
};

}  // namespace quillby::game
