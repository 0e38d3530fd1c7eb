#include "game/popups/reward_item_view.h"

#include "engine/render/sprite.h"
#include "game/content/content_database.h"
#include "game/content/data/configuration_data.h"
#include "game/content/data/consumable_data.h"
#include "game/content/game_data.h"
#include "game/content/story/collection_data.h"

namespace quillby::game {

namespace {

constexpr float COUNT_UP_SECONDS = 0.6f;

}  // namespace

COMPONENT(RewardItemView);

void RewardItemView::SetConsumable(const ConsumableBalance& consumable) {
    if (const auto data = ContentDatabase::FindConsumable(consumable.type)) SetTagContent("icon", data->Icon());
    m_amount = consumable.amount;
    SetTagContent("amount", consumable.amount);
}

void RewardItemView::SetCollectionItem(int itemId) {
    const Ref<CollectionItemData> item = ContentDatabase::FindCollectionItem(itemId);
    const Ref<Sprite> icon = item ? item->Icon() : nullptr;
    SetTagContent("icon", icon ? icon : GameData::Get()->collectionItemPlaceholderIcon);
    m_amount = 1;
    SetTagContent("amount", m_amount);
}

void RewardItemView::SetEventProgress(const std::string& eventType, int progress) {
    if (const auto data = ContentDatabase::FindEventType(eventType)) SetTagContent("icon", data->ProgressIcon());
    m_amount = progress;
    SetTagContent("amount", m_amount);
}

Routine RewardItemView::AnimateTokenMultiplier(meta::EventTokenMultiplier multiplier) {
    return RunRoutine(this, CoCountUp(m_amount, m_amount * multiplier.multiplier));
}

Steps RewardItemView::CoCountUp(int64_t from, int64_t to) {
    co_yield Co::Wait(
        Tween::Value(this, static_cast<float>(from), static_cast<float>(to), COUNT_UP_SECONDS, [this](float value) {
            SetTagContent("amount", static_cast<int64_t>(std::lround(value)));
        }).Ease(Ease::OutQuad));
    m_amount = to;
    SetTagContent("amount", to);
}

}  // namespace quillby::game
