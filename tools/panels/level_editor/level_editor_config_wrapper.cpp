/*
 * Resolves a view's setting from three layers, the cell's overrides, the type's own components and
 * the caller's fallback, and signals when the overrides are replaced.
 */
#include "tools/panels/level_editor/level_editor_config_wrapper.h"

namespace quillby::panels {

COMPONENT(LevelEditorConfigWrapper);

std::optional<std::string> LevelEditorConfigWrapper::GetValue(ComponentType componentType, std::string_view key,
                                                              std::optional<std::string> fallback) const {
    if (m_componentOverrides) {
        // The first matching field wins, so the order of the fields decides between duplicates.
        for (const OverrideField& field : m_componentOverrides->fields) {
            if (field.componentType == componentType && field.name == key) return field.value;
        }
    }
    if (!m_baseConfig) return fallback;
    const auto component = std::ranges::find(*m_baseConfig, componentType, &ComponentConfig::type);
    if (component == m_baseConfig->end()) return fallback;
    const auto pair = std::ranges::find(component->config, key, &KeyValue::key);
    return pair == component->config.end() ? fallback : std::optional(pair->value);
}

void LevelEditorConfigWrapper::SetComponentOverrides(std::optional<Override> overrides) {
    // Stored before the signal is raised, so a listener that calls GetValue already reads the new
    // overrides.
    m_componentOverrides = std::move(overrides);
    OnComponentOverrideUpdate(this);
}

}  // namespace quillby::panels
