/*
 * Gives tests level ids by number and copies of the bundled first pack with changes, built in
 * memory. PackWithTurns works through EditedPack.
 */
#pragma once

#include <functional>
#include <string>

#include "base/archive.h"
#include "game/content/file_cache.h"
#include "shared/config/levels/level_id.h"

namespace quillby::test {

// Numbers start at 1 and ids at 0, so level 1 has index 0.
constexpr int SagaLevel(int number) {
    return LevelId::Make(LevelPackOrderId::Saga, number - 1);
}

// The built-in first pack, with one of its files changed.
inline std::string EditedPack(const std::string& file, const std::function<void(Json&)>& edit) {
    const ZipReader pack(game::FileCache::LoadBundledLevelPack("SagaPack1").value());
    std::vector<ZipEntry> entries;
    for (const std::string& name : pack.Names()) {
        Json json = Json::Parse(pack.Read(name).value());
        // A name that the pack does not hold leaves its values as they were.
        if (name == file) edit(json);
        entries.push_back({name, json.Dump()});
    }
    return WriteZip(entries);
}

inline std::string PackWithTurns(int turnsOfFirstLevel) {
    return EditedPack("001.json", [&](Json& level) { level["turns"] = turnsOfFirstLevel; });
}

}  // namespace quillby::test
