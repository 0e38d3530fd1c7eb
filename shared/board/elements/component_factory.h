#pragma once

#include <map>
#include <memory>
#include <span>
#include <vector>

#include "shared/board/elements/game_component.h"
#include "shared/config/board/primitive_hashtable.h"

namespace quillby {
struct ComponentConfig;
}

namespace quillby::rules {

// Makes the components of one level and owns them until the level ends: listeners, queues and paths reach a
// component after its object is gone, so none is ever reused.
class ComponentFactory {
public:
    explicit ComponentFactory(std::span<const ComponentConfig> defaults);

    GameComponent* New(ComponentType type);

private:
    std::unique_ptr<GameComponent> CreateItem(ComponentType type);

    std::map<ComponentType, PrimitiveHashtable> m_configs;
    std::vector<std::unique_ptr<GameComponent>> m_components;
};

}  // namespace quillby::rules
