/*
 * Grants a soft purchase without charging for it: the product is looked up in the configuration
 * and its items come back as a bundle, while an unknown id throws.
 */
#include "shared/rules/economy/substitute_inventories.h"

#include "shared/config/meta_game_exception.h"

namespace quillby::rules {

std::optional<ItemBundle> LevelAnalyzerMetaGameInventory::PurchaseSoftIAP(const std::string& id) {
    const SoftIAP* product = m_economyConfig.GetSoftIAP(id);
    if (!product) throw MetaGameException(404, "Soft IAP missing: " + id);

    ItemBundle bundle;
    bundle.id = id;
    bundle.source = ItemBundle::SourceType::SoftIAP;
    bundle.consumables = product->items;
    return bundle;
}

}  // namespace quillby::rules
