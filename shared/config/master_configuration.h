#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/record/record.h"
#include "shared/config/board/file_hash.h"
#include "shared/config/client/client_configuration.h"
#include "shared/config/economy/economy_configuration.h"
#include "shared/config/static_configuration.h"
#include "shared/config/story/progression_configuration.h"

namespace quillby {

// The file of one chapter: its case, its secret report and its tutorials.
struct ChapterConfiguration {
    Chapter chapter;
    std::optional<SecretReport> secretReport;
    std::vector<FTUETrigger> ftueTriggers;

    ChapterConfiguration CreateLeanConfig() const;

    static void Describe(Fields<ChapterConfiguration>& fields);
};

// The configuration that the game server publishes, and that client and server both play by. The story comes in a
// file for each chapter, and is merged in after loading.
struct MasterConfiguration {
    enum class LevelType { None = 0, Saga = 1, Tournament = 2 };

    std::string version;
    std::string experiment;
    std::string abGroup;
    std::string timestamp;
    std::string forceUpdateVersion;  // The oldest client that may use this configuration.
    ProgressionConfiguration progressionConfig;
    EconomyConfiguration economyConfig;
    ClientConfiguration clientConfig;
    HeldStaticConfiguration staticConfig;
    std::vector<std::string> assetBundles;
    std::vector<FileHash> chapterConfigHashes;
    std::string excelImportTimestamp;
    std::string signature;  // Set by the loader; every operation carries it.

    // By id in any letter case, else the default of the level type, else null.
    const LuckConfiguration* GetLuckConfiguration(LevelType levelType, std::string_view id) const;
    // Takes in the chapters, and works out at which running level each reward box and location opens.
    void ApplyChapterConfigurations(std::span<const ChapterConfiguration> configurations);

    static void Describe(Fields<MasterConfiguration>& fields);
};

}  // namespace quillby
