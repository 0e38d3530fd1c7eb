/*
 * Builds an atlas of pages and regions from loose sprites when it is first asked for. GetAtlas
 * calls CreateAtlas, which gets its materials from a shared cache keyed by shader and texture.
 * SetSprites and Clear drop the built atlas, and the next GetAtlas builds it again, so pointers
 * from earlier calls must not be kept across them.
 */
#include "game/content/data/engine_skeleton_atlas_asset.h"

#include <unordered_map>

#include "base/log.h"
#include "engine/application.h"
#include "game/content/data/asset_lists.h"

namespace quillby::game {
namespace {

class PageMaterials {
public:
    Ref<Material> Get(Ref<Shader> shader, Ref<Texture> texture) {
        // Indexing adds a null entry for a new pair, and the reference lets the code below fill
        // that entry in place.
        Ref<Material>& material = m_materials[shader][texture];
        if (!material) {
            material = CreateAsset<Material>();
            *FindField(*material, "shader").As<Ref<Shader>>() = shader;
            material->SetMainTexture(texture);
        }
        return material;
    }

private:
    std::unordered_map<Ref<Shader>, std::unordered_map<Ref<Texture>, Ref<Material>>> m_materials;
};

}  // namespace

ASSET(EngineSkeletonAtlasAsset);

void EngineSkeletonAtlasAsset::Describe(Fields<EngineSkeletonAtlasAsset>& fields) {
    FIELD(m_shader);
    FIELD(m_sprites);
}

void EngineSkeletonAtlasAsset::SetSprites(std::vector<Ref<Sprite>> sprites) {
    m_sprites = std::move(sprites);
    // The built atlas describes the old sprites.
    Clear();
}

const EngineSkeletonAtlasAsset::Atlas* EngineSkeletonAtlasAsset::GetAtlas() {
    if (!m_atlas) m_atlas = CreateAtlas();
    if (!m_atlas->pages.empty()) return &*m_atlas;
    Log::Error("Materials not set for atlas asset: {}", Name());
    // An atlas without pages is not kept, because PrimaryMaterial takes the first page of whatever
    // is stored.
    Clear();
    return nullptr;
}

std::vector<Ref<Material>> EngineSkeletonAtlasAsset::Materials() const {
    std::vector<Ref<Material>> materials;
    if (m_atlas) std::ranges::transform(m_atlas->pages, std::back_inserter(materials), &Page::material);
    return materials;
}

EngineSkeletonAtlasAsset::Atlas EngineSkeletonAtlasAsset::CreateAtlas() const {
    Atlas atlas;
    for (const Ref<Sprite>& sprite : Present(m_sprites)) {
        const Ref<Material> material = Service<PageMaterials>().Get(m_shader, sprite->GetTexture());
        // A material not found gives an index equal to the page count, which is the index of the
        // page added next. Sprites on textures A, B, A make two pages, and their regions point to
        // 0, 1, 0.
        const size_t page = std::ranges::find(atlas.pages, material, &Page::material) - atlas.pages.begin();
        if (page == atlas.pages.size()) atlas.pages.push_back({material, sprite->GetTexture()->Size()});
        atlas.regions.push_back({sprite->Name(), page, sprite->Region(), sprite->Uv()});
    }
    return atlas;
}

}  // namespace quillby::game
