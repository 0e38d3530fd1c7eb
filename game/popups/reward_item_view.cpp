#include "game/popups/reward_item_view.h"

#include "engine/animation/animation.h"
#include "engine/animation/tween.h"
#include "engine/render/line_renderer.h"
#include "engine/render/sprite.h"
#include "game/content/content_database.h"
#include "game/content/data/configuration_data.h"
#include "game/content/data/consumable_data.h"
#include "game/content/story/collection_data.h"

namespace quillby::game {
namespace {

constexpr std::string_view MULTIPLIED_TOKEN = "SecretTokenMultiplied";
constexpr std::string_view AVATAR_ICON = "icons/avatar";
constexpr float COUNT_UP_SECONDS = 0.5f;

}  // namespace

COMPONENT(RewardItemView);

void RewardItemView::SetConsumable(const ConsumableBalance& consumable, bool showAmount,
                                   const std::optional<meta::EventTokenMultiplier>& tokenMultiplier) {
    m_consumable = consumable;
    m_itemId = 0;
    const bool multiplied = tokenMultiplier && tokenMultiplier->multiplier > 1 &&
                            meta::EventTokenMultiplier::AffectsConsumable(consumable.type);
    auto data = ContentDatabase::FindConsumable(multiplied ? std::string(MULTIPLIED_TOKEN) : consumable.type);
    if (!data && multiplied) data = ContentDatabase::FindConsumable(consumable.type);
    if (data) SetTagContent("icon", data->Icon());
    SetTagContent("amount", consumable.amount);
    SetTagContent("amountVisible", showAmount);
}

void RewardItemView::SetCollectionItem(int itemId) {
    m_itemId = itemId;
    m_consumable = {};
    if (const Ref<CollectionItemData> item = ContentDatabase::FindCollectionItem(itemId)) {
        SetTagContent("icon", item->Icon());
    }
    SetTagContent("amountVisible", false);
}

void RewardItemView::SetFixer(const ConsumableBalance& fixer, bool showAmount) {
    SetConsumable(fixer, showAmount);
}

void RewardItemView::SetAvatar(int /*avatarId*/) {
    m_itemId = 0;
    m_consumable = {};
    SetTagContent("icon", Assets::Load<Sprite>(AVATAR_ICON));
    SetTagContent("amountVisible", false);
}

void RewardItemView::SetEventProgress(const std::string& /*eventId*/, int progress) {
    SetConsumable({ConsumableType::SecretToken, progress});
}

Routine RewardItemView::AnimateTokenMultiplier(const meta::EventTokenMultiplier& multiplier) {
    if (multiplier.multiplier <= 1 || !meta::EventTokenMultiplier::AffectsConsumable(m_consumable.type)) return {};
    return RunRoutine(this, CoCountUp(m_consumable.amount, m_consumable.amount * multiplier.multiplier));
}

Steps RewardItemView::CoCountUp(int64_t from, int64_t to) {
    m_consumable.amount = to;
    co_yield Co::Wait(
        Tween::Value(this, float(from), float(to), COUNT_UP_SECONDS,
                     {this, [this](float value) { SetTagContent("amount", int64_t(std::lround(value))); }})
            .Ease(Ease::OutCubic)
            .Clock(GameTimeManager::DefaultClock()));
    SetTagContent("amount", to);
    co_yield Co::Wait(Tween::Scale(this, 1.2f, 0.12f).PingPong(2).Clock(GameTimeManager::DefaultClock()));
}

Routine RewardItemView::Appear() {
    const Ref<Animation> animation = GetComponent<Animation>();
    if (!animation || !animation->Play("appear")) return {};
    return RunRoutine(this, [](Ref<Animation> clip) -> Steps { co_yield Co::Wait(clip); }(animation));
}

void RewardItemView::ShowTrail(std::optional<SortingLayerId> sortingLayer, int sortingOrder) {
    const Ref<TrailRenderer> trail = GetComponentInChildren<TrailRenderer>(Inactive::Include);
    if (!trail) return;
    trail->GetSceneObject()->SetActive(true);
    trail->Clear();
    trail->SetEmitting(true);
    if (sortingLayer) {
        trail->SetSortingLayer(*sortingLayer);
        trail->SetSortingOrder(sortingOrder);
    }
}

}  // namespace quillby::game
