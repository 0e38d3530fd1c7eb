#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/assets/asset.h"
#include "engine/render/material.h"
#include "engine/render/sprite.h"
#include "game/prelude.h"

namespace quillby::game {

// Presents loose sprites as one atlas, in which a skeleton's attachments find their pictures by name. It has a page
// for each texture, whose material it shares with every atlas of the same shader.
class EngineSkeletonAtlasAsset : public Asset {
public:
    struct Page {
        Ref<Material> material;
        Vec2 size;
    };

    struct Region {
        std::string name;
        size_t page = 0;
        Rect texels;
        Rect uv;
    };

    struct Atlas {
        std::vector<Page> pages;
        std::vector<Region> regions;
    };

    static void Describe(Fields<EngineSkeletonAtlasAsset>& fields);

    void SetSprites(std::vector<Ref<Sprite>> sprites);
    // Built on first use. Null, with an error logged, when there are no sprites.
    const Atlas* GetAtlas();
    bool IsLoaded() const { return m_atlas.has_value(); }
    void Clear() { m_atlas.reset(); }

    // Those of the atlas as it is built now.
    std::vector<Ref<Material>> Materials() const;
    int MaterialCount() const { return static_cast<int>(Materials().size()); }
    Ref<Material> PrimaryMaterial() const { return m_atlas ? m_atlas->pages.front().material : nullptr; }

private:
    Atlas CreateAtlas() const;

    Ref<Shader> m_shader;  // None for that of plain sprites.
    std::vector<Ref<Sprite>> m_sprites;
    std::optional<Atlas> m_atlas;
};

}  // namespace quillby::game
