/*
 * Fills one reward tile by writing the tags its template shows, and plays its clips as routines
 * that an owner can wait on. Consumables, fixers and collection items are also recorded in fields,
 * while portraits and event progress change only the tags. A multiplier comes either with the
 * consumable or later through an animation, which starts from the recorded amount and so needs a
 * consumable set first.
 */
#include "game/widgets/reward_item_view.h"

#include "engine/animation/animation.h"
#include "engine/animation/tween.h"
#include "engine/render/line_renderer.h"
#include "engine/render/sprite.h"
#include "framework/util/formatting.h"
#include "game/audio/audio_wrapper.h"
#include "game/backend/player.h"
#include "game/backend/social/avatar_cache.h"
#include "game/content/content_database.h"
#include "game/content/data/configuration_data.h"
#include "game/content/data/consumable_data.h"
#include "game/content/game_data.h"
#include "game/content/localization/localizer.h"
#include "game/content/story/collection_data.h"
#include "game/widgets/double_token_icon.h"
#include "shared/config/client/client_configuration.h"
#include "shared/config/economy/economy_configuration.h"
#include "shared/meta/meta_game.h"

namespace quillby::game {
namespace {

constexpr std::string_view AVATAR_KEY = "reward";
constexpr float ITEM_COUNT_UP_SECONDS = 0.2f;

// In the star system every fixer is paid in stars, so every fixer shows the stars.
Ref<Sprite> FixerIcon(const std::string& type) {
    const Ref<meta::MetaGame> metaGame = LoadedMetaGame();
    if (!metaGame || !metaGame->IsStarSystem()) return FixerData::GetIcon(type);
    const Ref<ConsumableData> stars = ContentDatabase::FindConsumable(ConsumableType::Stars);
    return stars ? stars->Icon() : nullptr;
}

}  // namespace

COMPONENT(RewardItemView);

void RewardItemView::Animations::Describe(Fields<Animations>& fields) {
    FIELD(appear);
    FIELD(flyToPopup);
    FIELD(flyToHud);
    FIELD(multiplyTokens);
}

void RewardItemView::Describe(Fields<RewardItemView>& fields) {
    fields.Base<UIView>();
    FIELD(m_animator);
    FIELD(m_animations);
    FIELD(m_customIconContainer);
    FIELD(m_doubleTokenIconTemplate);
}

void RewardItemView::OnAwake() {
    UIView::OnAwake();
    // A template that names no animator falls back on the one beside this component; with neither,
    // the clips are skipped.
    if (!m_animator) m_animator = GetComponent<Animation>();
    SetTagContent("indicate", false);
    SetTagContent("trailVisible", false);
    SetTagContent("isEliteAvatar", false);
}

void RewardItemView::SetConsumable(const ConsumableBalance& consumable, bool showAmount,
                                   const std::optional<meta::EventTokenMultiplier>& tokenMultiplier) {
    m_type = RewardType::Consumable;
    m_consumable = consumable;
    m_itemId = 0;
    const bool multiplied = ShowTokenMultiplier(consumable.type, tokenMultiplier);
    // The plain icon is left unset only when the stamped token is there to replace it.
    if (!multiplied || !m_doubleTokenIconTemplate) {
        const bool legacy = GameData::Get()->GetClientConfiguration()->legacyGameplay;
        SetTagContent("icon", ConsumableSprites::Get(consumable.type, legacy));
    }
    SetTagContent("amountHasMultiplier", multiplied);

    const ConsumableConfig* config = GameData::Get()->GetEconomyConfiguration()->FindConsumable(consumable.type);
    // A timed reward takes its label from the configured duration, not from the amount: 3600
    // seconds give a one-hour countdown even for an amount of 0.
    if (showAmount && config && config->temporaryEffect) {
        const TimeSpan duration = TimeSpan::FromSeconds(config->temporaryEffect->duration);
        SetTagContent("amount", Formatting::FormatInitialCountdownHMS(duration));
        SetTagContent("amountVisible", true);
    } else {
        SetAmount(consumable.amount, showAmount);
    }
    ForceRefreshLayout(this);
}

void RewardItemView::SetFixer(const ConsumableBalance& fixer, bool showAmount) {
    m_type = RewardType::Consumable;
    // Kept apart from m_consumable although the kind is the same, so an owner reads it through
    // Fixer().
    m_fixer = fixer;
    SetTagContent("icon", FixerIcon(fixer.type));
    SetAmount(fixer.amount, showAmount);
    ForceRefreshLayout(this);
}

void RewardItemView::SetCollectionItem(int itemId) {
    // The lookup comes before the first write, so that an unknown id cannot leave a half-filled
    // tile.
    const Ref<CollectionItemData> item = ContentDatabase::FindCollectionItem(itemId);
    if (!item) {
        Log::Error("Missing treasure: {}", itemId);
        return;
    }
    m_type = RewardType::CollectionItem;
    m_itemId = itemId;
    m_consumable = {};
    SetTagContent("icon", item->Icon() ? item->Icon() : GameData::Get()->collectionItemPlaceholderIcon);
    SetTagContent("amount", Localizer::Localize(CollectionItemData::GetLocalizationName(itemId)));
    SetTagContent("amountVisible", true);
    SetTagContent("isEliteAvatar", false);
    ForceRefreshLayout(this);
}

// The tile keeps its kind and reward, as it does for an event's progress.
void RewardItemView::SetAvatar(int avatarIndex) {
    SetTagContent("amountVisible", false);
    ForceRefreshLayout(this);
    // A portrait that must be downloaded first shows once it has come.
    AvatarCache::Instance()->GetAvatar(std::string(AVATAR_KEY), std::to_string(avatarIndex),
                                       {this, [this](Ref<Sprite> sprite, bool isElite) {
                                            SetTagContent("isEliteAvatar", isElite);
                                            SetTagContent("icon", sprite);
                                        }});
}

void RewardItemView::SetEventProgress(const std::string& eventId, int progress) {
    const Ref<meta::MetaGame> metaGame = LoadedMetaGame();
    const std::shared_ptr<meta::MetaGameEvent> event =
        metaGame ? metaGame->GetEvent<meta::MetaGameEvent>(
                       [&](const meta::MetaGameEvent& candidate) { return candidate.Id() == eventId; })
                 : nullptr;
    // A missing event is passed over quietly, a missing type is logged; both return before a tag
    // changes.
    if (!event) return;
    const Ref<EventTypeData> eventType = ContentDatabase::FindEventType(event->Type());
    if (!eventType) {
        Log::Error("Missing event type config: {}", event->Type());
        return;
    }
    SetTagContent("icon", eventType->ProgressIcon());
    SetTagContent("amount", int64_t{progress});
    SetTagContent("amountVisible", true);
}

// Hides an amount of 0 or less even when asked to show it: 5 gives a visible 5, 0 a hidden label.
// When not asked, the old text stays in the tag, but hidden.
void RewardItemView::SetAmount(int64_t amount, bool showAmount) {
    if (showAmount) SetTagContent("amount", amount);
    SetTagContent("amountVisible", showAmount && amount > 0);
}

bool RewardItemView::ShowTokenMultiplier(const std::string& type,
                                         const std::optional<meta::EventTokenMultiplier>& multiplier) {
    const bool applies = multiplier && meta::EventTokenMultiplier::AffectsConsumable(type);
    // Written in both cases, so that a tile filled again without a multiplier goes back to its
    // plain icon.
    SetTagContent("useCustomIcon", applies);
    if (applies && m_doubleTokenIconTemplate) {
        const Ref<DoubleTokenIcon> icon = Instantiate(m_doubleTokenIconTemplate, m_customIconContainer);
        icon->SetConsumable(type, multiplier->multiplier);
    }
    return applies;
}

Routine RewardItemView::AnimateTokenMultiplier(const meta::EventTokenMultiplier& multiplier) {
    if (!ShowTokenMultiplier(m_consumable.type, multiplier)) return {};
    // The count is of whole tokens, as the label has always shown them.
    const auto from = static_cast<int32_t>(m_consumable.amount);
    // Multiplied as unsigned, because signed overflow is undefined while unsigned wraps. With 5
    // tokens and a multiplier of 2, from is 5 and to is 10.
    const auto to = static_cast<int32_t>(static_cast<uint32_t>(from) * static_cast<uint32_t>(multiplier.multiplier));
    // Stored before the animation starts, so Consumable() gives the multiplied amount at once,
    // even if the routine is cut short.
    m_consumable.amount = to;
    return RunRoutine(this, CoAnimateTokenMultiplier(from, to));
}

Steps RewardItemView::CoAnimateTokenMultiplier(int32_t from, int32_t to) {
    if (m_animator && m_animator->Play(m_animations.multiplyTokens)) m_animator->Sample();
    SetTagContent("amountHasMultiplier", true);
    // The label drops the fraction: counting from 5 to 10, halfway through the 0.2 seconds the
    // value is 7.5 and it shows 7.
    co_yield Co::Wait(Tween::Value(this, float(from), float(to), ITEM_COUNT_UP_SECONDS,
                                   {this, [this](float value) { SetTagContent("amount", int64_t(int32_t(value))); }})
                          .Ease(Ease::Linear)
                          .Clock(GameTimeManager::DefaultClock()));
    // The clip started before the count, so this waits only for what is left of it.
    if (m_animator) co_yield Co::Wait(m_animator);
}

Routine RewardItemView::Appear() {
    AudioWrapper::Instance()->PostEvent("sfx/ui/ui_levelreward_appear");
    return RunRoutine(this, CoAnimate(m_animations.appear));
}

Routine RewardItemView::FlyToPopup() {
    return RunRoutine(this, CoAnimate(m_animations.flyToPopup));
}

Routine RewardItemView::FlyToHud() {
    return RunRoutine(this, CoAnimate(m_animations.flyToHud));
}

// Takes the name by value, so that the coroutine keeps its own copy while it is suspended. Without
// an animator, or when the clip does not play, it ends at once and whoever waits on it goes on.
Steps RewardItemView::CoAnimate(std::string clip) {
    if (!m_animator || !m_animator->Play(clip)) co_return;
    co_yield Co::Wait(m_animator);
}

void RewardItemView::ShowTrail(std::optional<SortingLayerId> sortingLayer, int sortingOrder) {
    const Ref<TrailRenderer> trail = GetComponentInChildren<TrailRenderer>(Inactive::Include);
    if (!trail) return;
    trail->GetSceneObject()->SetActive(true);
    // Old points are dropped before emission starts, or the trail could join the tile's new place
    // to where it last flew.
    trail->Clear();
    trail->SetEmitting(true);
    // Without a layer the trail keeps its own sorting, and sortingOrder goes unused.
    if (sortingLayer) {
        trail->SetSortingLayer(*sortingLayer);
        trail->SetSortingOrder(sortingOrder);
    }
}

}  // namespace quillby::game
