// levels/saga/*.json, in order of name, becomes the zipped level packs.

#include "base/archive.h"
#include "base/crypto.h"
#include "game/content/data/level_pack_data.h"
#include "shared/config/levels/level_id.h"
#include "tools/pack/game/served.h"
#include "tools/sim/simulator.h"

namespace quillby::pack {
namespace {

// A level as it goes into the pack, with its difficulty beside it so that the pack's labels and
// the Secrets pool need not parse it again.
struct SourceLevel {
    ZipEntry file;
    LevelDifficulty difficulty = LevelDifficulty::Average;
};

// The seed on which a level is laid out to be checked.
constexpr int CHECKED_SEED = 1;

// A level is laid out as the game opens it, so that one that the rules cannot start fails here and not in the game.
SourceLevel ReadLevel(const Path& file, const sim::RuleData& rules) {
    const std::string text = ReadFile(file);
    const auto level = rules.ParseLevel(text, file.string());
    // Errors from the layout get the file's name in front here. ParseLevel is outside the try
    // because it is given the name itself.
    try {
        sim::LayOut(rules.Configure(level, CHECKED_SEED));
    } catch (const std::exception& error) {
        throw std::runtime_error(fmt::format("{}: {}", file.string(), error.what()));
    }
    // The cast accepts numbers that no enumerator has, so the value must be looked up before
    // anything relies on it.
    const auto difficulty = static_cast<LevelDifficulty>(level->difficulty);
    // The Secrets pool ranks the levels by it.
    if (const auto known = AllValues<LevelDifficulty>(); std::ranges::find(known, difficulty) == known.end()) {
        throw std::runtime_error(
            fmt::format("{}: the level's difficulty {} is none we know", file.string(), level->difficulty));
    }
    // Parsing and dumping again drops the file's own layout, so that reindenting a level does not
    // change the pack or its hash.
    return {{file.filename().string(), Json::Parse(text).Dump()}, difficulty};
}

std::string WritePack(int packNumber, std::span<const SourceLevel> levels) {
    LevelPack manifest{.levelPackOrderId = LevelPackOrderId::Saga, .packNumber = packNumber};
    std::vector<ZipEntry> entries;
    for (const SourceLevel& level : levels) {
        // Names and labels are parallel lists: the label at an index belongs to the level at the
        // same index.
        manifest.levels.push_back(level.file.name);
        manifest.labels.push_back(
            static_cast<int>(game::LevelPackData::LevelData::LevelDifficultyToLabel(level.difficulty)));
        entries.push_back(level.file);
    }
    entries.push_back({"levels.json", ToJson(manifest)});
    return WriteZip(entries);
}

// The Secrets event replays the story's levels, less the first lessons, sorted by difficulty.
LevelFTUEDifficultyPool MakeSecretsPool(std::span<const SourceLevel> levels) {
    constexpr int LESSONS = 10;
    LevelDifficultyPool pool = game::LevelPoolData::BuildLevelDifficultyConfig();
    std::vector<int> all;
    // Indices 0 to 9 are the lessons, so the first level taken is index 10. With ten levels or
    // fewer, nothing is added.
    for (int index = LESSONS; index < std::ssize(levels); ++index) {
        // VeryEasy is rank 0. A rank beyond the pool's lists makes `at` throw.
        const int rank = static_cast<int>(levels[index].difficulty) - static_cast<int>(LevelDifficulty::VeryEasy);
        all.push_back(LevelId::Make(LevelPackOrderId::Saga, index));
        pool.levels.at(rank).push_back(all.back());
    }
    for (std::vector<int>& list : pool.levels) {
        // A difficulty that no level has would leave its list empty, so it gets every level after
        // the lessons instead.
        if (list.empty()) list = all;
    }
    return {.pool = std::move(pool)};
}

}  // namespace

PACK_STEP(Levels, Make) {
    // A level's id comes from its place in this list, so a file added in the middle shifts the ids
    // of all that follow.
    const std::vector<Path> files = ListFiles(build.Source("levels/saga"), ".json");
    if (files.empty()) return;
    const sim::RuleData rules(build.Source("config"));
    // Sized beforehand, so that each parallel task writes only its own slot. The order of the
    // files holds whichever task ends first.
    std::vector<SourceLevel> levels(files.size());
    build.InParallel(files.size(), [&](size_t index) { levels[index] = ReadLevel(files[index], rules); });

    std::map<std::string, std::string> hashes;
    for (size_t first = 0; first < levels.size(); first += LevelId::LEVELS_PER_PACK) {
        const int firstId = LevelId::Make(LevelPackOrderId::Saga, static_cast<int>(first));
        // The last pack may be short. If packs held 20 levels, 45 levels would make packs of 20,
        // 20 and 5.
        const size_t count = std::min<size_t>(LevelId::LEVELS_PER_PACK, levels.size() - first);
        const std::string name = LevelId::GetLevelPackName(firstId);
        const std::string pack =
            WritePack(LevelId::GetLevelPackNumber(firstId), std::span(levels).subspan(first, count));
        // Taken from the very bytes that are written and served below, so the pack must not change
        // after this.
        hashes[name] = ToHex(Md5(pack));
        build.WriteOutput(name + ".bytes", pack);
        Serve(build, LevelId::GetLevelPackAssetName(name), pack);
    }
    build.AddText("levels", "LevelHashes", ToJson(hashes));
    // The tag is a hash over the list of hashes, so a change in one pack changes it too. The map
    // is sorted by name, which keeps that text the same for the same packs.
    Serve(build, LevelTagMeta::FILE_NAME, ToJson(LevelTagMeta{"Saga", ToHex(Md5(ToJson(hashes)))}));
    Serve(build, "SecretsLevelPool.json", ToJson(MakeSecretsPool(levels)));
}

}  // namespace quillby::pack
