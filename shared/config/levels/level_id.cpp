/*
 * Builds the names of level packs and of their asset files from level ids.
 */
#include "shared/config/levels/level_id.h"

#include <fmt/format.h>

namespace quillby {

std::string_view LevelPackOrderId::Name(int packOrderId) {
    switch (packOrderId) {
        case Master: return "Master";
        case Saga: return "SagaPack";
        default: return {};
    }
}

// Id 1000021 is index 20 of family 1, hence in its second pack: SagaPack2.
std::string LevelId::GetLevelPackName(int id) {
    return GetNameForLevelPack(GetLevelPackOrderId(id), GetLevelPackNumber(id));
}

// A family without a name gives the bare number.
std::string LevelId::GetNameForLevelPack(int packOrderId, int packNumber) {
    return fmt::format("{}{}", LevelPackOrderId::Name(packOrderId), packNumber);
}

std::string LevelId::GetLevelPackAssetName(std::string_view packName) {
    return fmt::format("{}.zip", packName);
}

}  // namespace quillby
