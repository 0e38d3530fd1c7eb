#pragma once

#include <memory>
#include <optional>
#include <string_view>

#include "base/ordered_map.h"
#include "game/content/tutorial_triggers.h"
#include "game/prelude.h"
#include "shared/config/master_configuration.h"

namespace quillby::game {

// Loads the full form of the cases that the master configuration holds lean, from the file cache or the built-in
// archive, and keeps the tutorial system's triggers up to date with them. The configuration owns its loader.
class ChapterConfigurationLoader : public Object, public IChapterConfigurationLoader {
public:
    using ConfigCallback = Callback<std::shared_ptr<ChapterConfiguration>>;

    static constexpr std::string_view BUNDLED_ARCHIVE = "Chapters.bytes";

    ChapterConfigurationLoader(std::weak_ptr<MasterConfiguration> masterConfig, TutorialTriggers::Loader loadTriggers);

    std::optional<Chapter> LoadChapter(int chapterId) override;
    std::optional<SecretReport> LoadSecretReport(int chapterId) override;

    // Null when neither the cache nor the game has it.
    std::shared_ptr<ChapterConfiguration> GetChapterConfig(int chapterId);
    void LoadChapterConfigAsync(int chapterId, ConfigCallback callback = {});
    void LoadChapterAsync(int chapterId, Callback<> callback = {});

    static std::shared_ptr<ChapterConfiguration> LoadBundledConfig(int chapterId);
    static void LoadBundledConfigAsync(int chapterId, ConfigCallback callback);

private:
    // Gives the stored one, which is an earlier one if two loads overlapped.
    std::shared_ptr<ChapterConfiguration> Store(int chapterId, std::shared_ptr<ChapterConfiguration> config);
    void InitChapterConfig(ChapterConfiguration& config) const;
    void ReloadFTUETriggers() const;

    std::weak_ptr<MasterConfiguration> m_masterConfig;
    TutorialTriggers::Loader m_loadTriggers;
    OrderedMap<int, std::shared_ptr<ChapterConfiguration>> m_loadedFullConfigs;
};

}  // namespace quillby::game
