#pragma once

#include <optional>
#include <string>
#include <vector>

#include "game/prelude.h"
#include "shared/config/board/grid_object_config.h"
#include "shared/config/board/override.h"

namespace quillby::panels {

using namespace korvel;

// Sits on a board view in the level editor, and lets the view's editor visuals read its settings with the cell's
// overrides applied. It says when the overrides change, so that those visuals redraw.
class LevelEditorConfigWrapper : public Behaviour {
public:
    // Raised with the wrapper as sender, once the cell's overrides have been replaced.
    Signal<Ref<LevelEditorConfigWrapper>> OnComponentOverrideUpdate;

    // The override of the cell's field with that component and key, else the type's own setting, else the fallback.
    std::optional<std::string> GetValue(ComponentType componentType, std::string_view key,
                                        std::optional<std::string> fallback) const;

    const std::optional<std::vector<ComponentConfig>>& BaseConfig() const { return m_baseConfig; }
    void SetBaseConfig(std::optional<std::vector<ComponentConfig>> config) { m_baseConfig = std::move(config); }
    const std::optional<Override>& ComponentOverrides() const { return m_componentOverrides; }
    void SetComponentOverrides(std::optional<Override> overrides);

private:
    std::optional<std::vector<ComponentConfig>> m_baseConfig;
    std::optional<Override> m_componentOverrides;
};

}  // namespace quillby::panels
