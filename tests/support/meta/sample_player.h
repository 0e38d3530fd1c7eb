#pragma once

#include <functional>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "shared/config/board/level_configuration.h"
#include "shared/meta/meta_game.h"
#include "tests/support/meta/sample_configuration.h"

namespace quillby::test {

// Keeps the errors that the model reports.
class RecordingLogger : public meta::MetaGameLogger {
public:
    std::vector<std::string> errors;

protected:
    void Write(LogLevel level, std::string_view message) override {
        if (level == LogLevel::Error) errors.emplace_back(message);
    }
};

// A new player in their first session, with a clock that the test moves, and a server that is told nothing but the JSON
// of each operation. It plays the way the client does.
class SamplePlayer : public meta::IMetaGameHost, public meta::MetaGame::IOperationListener {
public:
    explicit SamplePlayer(std::shared_ptr<const MasterConfiguration> configuration = SampleConfiguration(),
                          unsigned seed = 1);

    meta::MetaGame& Game() { return *m_game; }
    // Closes the app and opens it again: the state goes through its file, and the cached events are set up anew.
    void Restart();
    // The server hands out the day's bonuses, and its answer replaces the synced state.
    void LogIn();
    // Announces `events`, by the device's own time.
    void AnnounceEvents();

    // Plays a saga level, with the hooks of the events around it. It pays the fee if it can.
    void PlayLevel(int questId, const meta::LevelOutcome& outcome = meta::LevelOutcome::Unplayed());
    void PlaySecretsLevel(int tokens);
    // Does the next thing that one of the active quests asks for. False when none asks for anything.
    bool AdvanceStory();
    bool AdvanceSecrets();
    void ClaimAllBundles();

    // The synced state without its energy, as JSON.
    std::string ClientView() const;
    std::string ServerView() const;

    const IClock& Clock() const override { return clock; }
    TimeSpan ServerTimeOffset() const override { return serverTimeOffset; }
    int RandomInt() override { return static_cast<int>(m_random()); }
    int Random(int min, int maxExclusive) override { return min + static_cast<int>(m_random() % (maxExclusive - min)); }
    std::shared_ptr<const LevelConfiguration> LoadLevel(int levelId) override { return levelId > 0 ? level : nullptr; }
    const IHardIAPFinder* HardIAPFinder() const override { return nullptr; }
    std::string CurrentClientVersion() const override { return clientVersion; }
    void QuestsUpdated() override { ++questUpdates; }
    void OperationApplied(meta::MetaGameOperation& operation) override;

    std::shared_ptr<const MasterConfiguration> master;
    ManualClock clock{DateTime::FromParts({.year = 2030, .month = 3, .day = 4, .hour = 12})};
    TimeSpan serverTimeOffset;
    std::string clientVersion = "1.9.3";
    std::shared_ptr<LevelConfiguration> level = std::make_shared<LevelConfiguration>();
    meta::MetaGameEventManager::Configuration events{.playerTag = "me", .eventGracePeriodSeconds = 60};
    RecordingLogger logger;
    meta::OfflineMetaGameState state;
    meta::MetaGameSyncedSaveData server;
    std::vector<std::string> sent;  // The JSON of each operation.
    int questUpdates = 0;

private:
    void Play(meta::IMetaGameLevelFlowHandler& handler, const meta::LevelOutcome& outcome,
              const std::function<void()>& beforeResult = {});
    const Quest* PickQuest(const std::vector<QuestState>& active);
    bool TryClaim(const Quest& quest);

    std::mt19937 m_random;
    std::unique_ptr<meta::MetaGame> m_game;
};

}  // namespace quillby::test
