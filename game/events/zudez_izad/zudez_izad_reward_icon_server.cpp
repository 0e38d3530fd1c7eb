// The league's badge asking the server for an ended race's results, apart from the rest of the badge: the queue of
// operations comes with the meta-game's synced state whole.

#include "game/events/zudez_izad/zudez_izad_reward_icon.h"

#include "game/backend/player.h"
#include "game/backend/server/client_operation_manager.h"
#include "shared/meta/meta_game.h"

namespace quillby::game {
namespace {

bool HasLeagueBundle() {
    const Ref<meta::MetaGame> metaGame = Player::Instance()->MetaGame();
    return metaGame && metaGame->GetBundle(ItemBundle::SourceType::ZudezIzadLeaderboard).has_value();
}

}  // namespace

Steps ZudezIzadRewardIcon::CoFlush() {
    const Ref<ClientOperationManager> operations = ClientOperationManager::Instance();
    if (!operations) co_return;
    co_yield Co::WaitOrContinue(
        operations->Flush([](ServerRequestStatus) { Log::Warning("Got bundle: {}", HasLeagueBundle()); },
                          ClientOperationManager::RequestType::Optional));
}

}  // namespace quillby::game
