/*
 * Turns a reward level and a status into a picture of plate, booster, cloche and check mark.
 * SetRewardLevel does all the drawing; ShowStake only picks a level and status from the player's
 * event and passes them to it. Plate and cloche sprites come from tables through ByLevel, the
 * booster's from the game data through RewardSprite. Parts that are not linked are skipped.
 */
#include "game/events/win_streak/win_streak_reward.h"

#include <algorithm>

#include "engine/particles/particle_system.h"
#include "engine/ui/image.h"
#include "game/backend/player.h"
#include "game/content/data/pre_game_booster_data.h"
#include "game/content/data/static_data.h"
#include "game/content/game_data.h"
#include "shared/meta/events/win_streak_event.h"
#include "shared/meta/meta_game.h"

namespace quillby::game {

COMPONENT(WinStreakReward);

void WinStreakReward::Describe(Fields<WinStreakReward>& fields) {
    fields.Base<UIView>();
    FIELD(m_plateSprites);
    FIELD(m_clocheSprites);
    FIELD(m_plateImage);
    FIELD(m_rewardImage);
    FIELD(m_clocheImage);
    FIELD(m_reward);
    FIELD(m_cloche);
    FIELD(m_check);
    FIELD(m_sparkles);
}

Ref<Sprite> WinStreakReward::ByLevel(const std::vector<Ref<Sprite>>& sprites, int rewardLevel) {
    // The negative test must come before the cast: -1 as a size_t is huge and would pick the last
    // sprite. A level past the table does get the last one, so with three sprites level 5 uses
    // index 2.
    if (sprites.empty() || rewardLevel < 0) return nullptr;
    return sprites[std::min<size_t>(static_cast<size_t>(rewardLevel), sprites.size() - 1)];
}

// Stands for the whole level by its first booster. Null when the level has no boosters or the game
// data for it is absent.
Ref<Sprite> WinStreakReward::RewardSprite(const meta::WinStreakEvent& winStreakEvent, int rewardLevel) {
    const std::vector<std::string>* boosters = winStreakEvent.GetRewardLevelBoosterIds(rewardLevel);
    const Ref<GameData> gameData = GameData::Get();
    if (!boosters || boosters->empty() || !gameData || !gameData->staticConfig) return nullptr;
    const Ref<PreGameBoosterData> data = gameData->staticConfig->PreGameBoosterData(boosters->front());
    if (!data) return nullptr;
    const auto client = gameData->GetClientConfiguration();
    // The && binds before the ?:, so a missing client configuration falls to Icon().
    return client && client->legacyGameplay ? data->LegacyIcon() : data->Icon();
}

void WinStreakReward::SetRewardLevel(const std::shared_ptr<meta::WinStreakEvent>& winStreakEvent, int rewardLevel,
                                     Status status) {
    // Without an event there is no booster sprite, but plate and cloche are still chosen by the
    // level.
    const Ref<Sprite> reward = winStreakEvent ? RewardSprite(*winStreakEvent, rewardLevel) : nullptr;
    if (m_plateImage) m_plateImage->SetSprite(ByLevel(m_plateSprites, rewardLevel));
    if (m_rewardImage) m_rewardImage->SetSprite(reward);
    if (m_clocheImage) m_clocheImage->SetSprite(ByLevel(m_clocheSprites, rewardLevel));

    // Claimed shows check and cloche, Current the reward alone, Forthcoming the reward with its
    // cloche, and ResetToZero none of the three, which leaves the plate.
    const bool unclaimed = status == Status::Current || status == Status::Forthcoming;
    if (m_check) m_check->SetActive(status == Status::Claimed);
    if (m_reward) m_reward->SetActive(unclaimed);
    // Also needs a sprite, so that an image with nothing to draw is not shown.
    if (m_rewardImage) m_rewardImage->GetSceneObject()->SetActive(unclaimed && reward);
    if (m_cloche) m_cloche->SetActive(status == Status::Claimed || status == Status::Forthcoming);
    // Only ever stops the sparkles here; for the other two statuses they stay as they were.
    if (status == Status::Claimed || status == Status::ResetToZero) ShowParticles(false);
}

// False means that there is no event and that nothing was redrawn, so the earlier picture still
// stands.
bool WinStreakReward::ShowStake(Stake stake) {
    const Ref<Player> player = Player::ExistingInstance();
    const Ref<meta::MetaGame> metaGame = player ? player->MetaGame() : nullptr;
    const auto event = metaGame ? metaGame->GetWinStreakEvent() : nullptr;
    if (!event) return false;
    switch (stake) {
        case Stake::Held: SetRewardLevel(event, event->RewardLevel(), Status::Current); break;
        case Stake::AfterLoss:
            // From level 3, a streak that resets shows level 0 as ResetToZero, without a reward;
            // one that only falls back shows level 2 as the current one.
            if (event->ShouldResetAfterFail()) {
                SetRewardLevel(event, 0, Status::ResetToZero);
            } else {
                SetRewardLevel(event, event->RewardLevel() - 1, Status::Current);
            }
            break;
        case Stake::NextWin: SetRewardLevel(event, event->RewardLevel() + 1, Status::Forthcoming); break;
    }
    return true;
}

void WinStreakReward::ShowParticles(bool value) {
    if (!m_sparkles) return;
    value ? m_sparkles->Play() : m_sparkles->Stop();
}

}  // namespace quillby::game
