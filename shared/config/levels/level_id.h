#pragma once

#include <string>
#include <string_view>

namespace quillby {

// The families of level packs.
namespace LevelPackOrderId {
inline constexpr int Master = -1;
inline constexpr int None = 0;
inline constexpr int Saga = 1;

// What the names of the family's packs begin with; empty for a family without a name.
std::string_view Name(int packOrderId);
}  // namespace LevelPackOrderId

// A level id holds the family of packs and the level's number within the family: 1000021 is saga level 21.
namespace LevelId {
inline constexpr int LEVELS_PER_PACK = 20;
inline constexpr int PACK_ORDER_OFFSET = 1'000'000;

constexpr int Make(int packOrderId, int levelIndex) {
    return levelIndex + packOrderId * PACK_ORDER_OFFSET + 1;
}
constexpr int GetLevelPackOrderId(int id) {
    return id / PACK_ORDER_OFFSET;
}
constexpr int GetLevelIndex(int id) {
    return (id - 1) % PACK_ORDER_OFFSET;
}
constexpr int GetLevelNumber(int id) {
    return GetLevelIndex(id) + 1;
}
constexpr int GetLevelPackNumber(int id) {
    return GetLevelIndex(id) / LEVELS_PER_PACK + 1;
}
constexpr int GetIndexInLevelPack(int id) {
    return GetLevelIndex(id) % LEVELS_PER_PACK;
}

std::string GetLevelPackName(int id);
std::string GetNameForLevelPack(int packOrderId, int packNumber);
std::string GetLevelPackAssetName(std::string_view packName);
}  // namespace LevelId

}  // namespace quillby
