/*
 * Rebuilds the configuration whenever Player adopts new data. InitLoadedPlayer takes a cached or
 * bundled master configuration, then PrepareMasterConfiguration fills in the static rules, the
 * chapters and the tutorial triggers. Everything hangs on m_masterConfig, which must be set before
 * the other steps run. The static rules and the bots' behaviours are held in Player itself and
 * outlive a switch of account.
 */
#include <utility>

#include "game/backend/player.h"
#include "game/content/chapter_configuration_loader.h"
#include "game/content/data/tobbin_data.h"
#include "game/content/file_cache.h"
#include "game/content/game_data.h"
#include "game/content/localization/runtime_localization_provider.h"
#include "game/content/tutorial_triggers.h"
#include "game/services/local_notification_manager.h"

// What the player's meta-game runs on: the master configuration that a loaded save starts with, the rules' static
// configuration, the chapters and the bots' behaviours.

namespace quillby::game {
namespace {

std::string BuiltInText(std::string_view name) {
    return Assets::Require<TextAsset>(name)->Text();
}

std::shared_ptr<MasterConfiguration> CachedOrBuiltInConfiguration() {
    if (auto cached = FileCache::Instance()->GetMasterConfiguration()) return cached;

    // What a new install plays until its first download: no cause for a warning.
    Log::Info("Fall back to bundled master config");
    auto config =
        FromJson<std::shared_ptr<MasterConfiguration>>(BuiltInText("MasterConfiguration"), "MasterConfiguration");
    config->signature = BuiltInText("MasterConfigurationHash");
    return config;
}

std::optional<ChapterConfiguration> FindLeanChapter(int chapterId) {
    // The cache goes before the bundled archive, where chapter 7 is "chapter7_lean.json". Nothing
    // is returned when neither has it.
    if (const auto cached = FileCache::Instance()->GetLeanChapterConfiguration(chapterId)) return *cached;

    const std::string name = fmt::format("chapter{}_lean.json", chapterId);
    const auto builtIn = FileCache::LoadTextFileFromAppAssetsZip(ChapterConfigurationLoader::BUNDLED_ARCHIVE, name);
    return builtIn ? std::optional(FromJson<ChapterConfiguration>(*builtIn, name)) : std::nullopt;
}

void CloseNetworkStatistics(AnalyticsData& analytics) {
    // Judges the session that the save last recorded: 5 requests with 0 successes count as one
    // without network, while 5 with 2, or none at all, do not. Both counters then start from zero.
    if (analytics.sessionTotalNetworkRequests != 0 && analytics.sessionSuccessfulNetworkRequests == 0) {
        ++analytics.sessionsWithNoNetwork;
    }
    analytics.sessionTotalNetworkRequests = analytics.sessionSuccessfulNetworkRequests = 0;
}

}  // namespace

void Player::InitLoadedPlayer() {
    ClearEffectsIfTimeMovedBackwards();
    m_masterConfig = CachedOrBuiltInConfiguration();
    PrepareMasterConfiguration();
    CloseNetworkStatistics(m_data.localData.analytics);

    const Ref<LocalNotificationManager> notifications = LocalNotificationManager::Instance();
    notifications->CancelLocalNotifications();
    notifications->SetLocalNotificationsEnabled(m_data.localData.localNotificationsEnabled);
    // Only when there are none, so behaviours set through the other overload survive a switch of
    // account.
    if (m_tobbinConfigs.empty()) LoadTobbinConfigurations();
}

void Player::PrepareMasterConfiguration() {
    LoadStaticConfiguration();
    // Copied even when the variant has not changed, because m_masterConfig may be a new object
    // that lacks it.
    m_masterConfig->staticConfig = m_staticConfig;
    ApplyAvailableChapterConfigurations();
    TutorialTriggers::Load(m_masterConfig->clientConfig.combinedFTUETriggers);
}

// True when the variant that the configuration asks for was not the one held.
bool Player::LoadStaticConfiguration() {
    const std::string name =
        m_masterConfig->clientConfig.legacyGameplay ? "StaticConfiguration" : "StaticConfiguration_2.0";
    // The same variant is not parsed again.
    if (name == m_staticConfigName) return false;
    m_staticConfig = FromJson<StaticConfiguration>(BuiltInText(name), name);
    // Noted after the parse, so a parse that throws is tried again at the next call.
    m_staticConfigName = name;
    return true;
}

void Player::ReloadStaticConfiguration() {
    // A level may be running by now, with pointers into what is there.
    if (LoadStaticConfiguration()) m_masterConfig->staticConfig = m_staticConfig;
}

void Player::ApplyAvailableChapterConfigurations() {
    std::vector<ChapterConfiguration> chapters;
    for (const int chapterId : m_masterConfig->progressionConfig.chapterOrder) {
        // A chapter that is found nowhere is left out, and the rest still apply: with 2 missing
        // from 1, 2, 3, chapters 1 and 3 are passed on.
        if (std::optional<ChapterConfiguration> chapter = FindLeanChapter(chapterId)) {
            chapters.push_back(std::move(*chapter));
        } else {
            Log::Warning("Could not load chapter {} config", chapterId);
        }
    }
    m_masterConfig->ApplyChapterConfigurations(chapters);

    // Made anew each time, since a loader is tied to the master configuration it was given.
    m_chapterConfigLoader =
        std::make_shared<ChapterConfigurationLoader>(m_masterConfig, TutorialTriggers::LoaderOfRunningTutorial());
    m_masterConfig->progressionConfig.chapterConfigLoader = m_chapterConfigLoader;
    // Not reached during a load, as Adopt has dropped the meta-game by then; it serves calls made
    // while one is running.
    if (m_metaGame) StartSession();
}

void Player::PreloadChapter(int chapterId) {
    // Ids start at 1; anything lower is ignored. For the rest a player must have been loaded,
    // which creates the loader.
    if (chapterId <= 0) return;
    m_chapterConfigLoader->LoadChapterAsync(chapterId);
    QuillbyRuntimeLocalizationProvider::TryLoadChapterLocalizationAsync(chapterId);
}

void Player::LoadTobbinConfigurations() {
    m_tobbinConfigs.clear();
    for (const Ref<TobbinData>& bot : GameData::Get()->tobbinConfigs) m_tobbinConfigs.push_back(bot->data);
}

void Player::LoadTobbinConfigurations(std::vector<rules::TobbinBehaviourConfig> configs) {
    // Replaces the whole set. An empty list stays empty until the next load or reset brings the
    // built-in ones back.
    m_tobbinConfigs = std::move(configs);
}

}  // namespace quillby::game
