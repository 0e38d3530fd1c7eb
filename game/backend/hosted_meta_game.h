#pragma once

#include "game/backend/player.h"
#include "game/backend/sdk/hard_iap_finder.h"
#include "shared/meta/meta_game.h"

namespace quillby::game {

// What the meta-game needs of the device, and the way of its notifications to the player.
class MetaGameHost : public meta::IMetaGameHost {
public:
    const IClock& Clock() const override { return FrameTime::WallClock(); }
    TimeSpan ServerTimeOffset() const override;
    int RandomInt() override;
    int Random(int min, int maxExclusive) override;
    std::shared_ptr<const LevelConfiguration> LoadLevel(int levelId) override;
    const IHardIAPFinder* HardIAPFinder() const override { return &m_hardIapFinder; }
    std::string CurrentClientVersion() const override;

    void LocationsUpdated() override { Player::Instance()->LocationsUpdated(); }
    void QuestsUpdated() override { Player::Instance()->QuestsUpdated(); }
    void QuestCompleted(int questId) override { Player::Instance()->QuestCompleted(questId); }
    void TemporaryEffectsUpdated() override { Player::Instance()->TemporaryEffectsUpdated(); }
    void EventsUpdated() override { Player::Instance()->EventsUpdated(); }

private:
    game::HardIAPFinder m_hardIapFinder;
};

// A meta-game together with what it refers to, as an object that a `Ref` can point at.
class Player::HostedMetaGame {
public:
    HostedMetaGame(meta::OfflineMetaGameState& state, std::shared_ptr<const quillby::MasterConfiguration> config,
                   meta::MetaGame::IOperationListener* listener)
        : m_metaGame(state, std::move(config), m_host, m_logger, listener) {}

    Ref<meta::MetaGame> Get() { return &m_metaGame; }

private:
    struct MetaGameObject : meta::MetaGame, Object {
        using meta::MetaGame::MetaGame;
    };

    MetaGameHost m_host;
    meta::ProgramLogger m_logger;
    MetaGameObject m_metaGame;
};

}  // namespace quillby::game
