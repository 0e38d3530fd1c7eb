/*
 * Presents a reward box that taps open and then close, and pays out the bundle behind it. The
 * setters fill in texts, reward views, an optional outside box and the bundle, which is only
 * stored at first. Clicked moves m_popupPopupState forward; Close claims the bundle and locks the
 * counters at their old amounts. CoDisappear then plays the exit and flies the rewards to the
 * counters, which unlocks them. The resume lock, the counter lock and the clock's pace are each
 * released on the normal way out or in OnDestroyed.
 */
#include "game/widgets/boxed_reward_popup.h"

#include <algorithm>

#include "engine/animation/animation.h"
#include "engine/animation/tween.h"
#include "engine/render/sprite.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/layout/layout_group.h"
#include "framework/runtime/time_manager.h"
#include "game/backend/inventory.h"
#include "game/backend/login/vantor_login_system.h"
#include "game/backend/player.h"
#include "game/content/game_data.h"
#include "game/content/localization/localized_text.h"
#include "game/widgets/reward_flight.h"
#include "game/widgets/reward_item_view.h"
#include "shared/config/economy/economy_configuration.h"
#include "shared/meta/meta_game.h"

namespace quillby::game {
namespace {

// Up to this many rewards keep the layout's own spacing; each further one takes
// SPACING_PER_EXTRA_REWARD off it.
constexpr int LAYOUT_REWARDS = 3;
constexpr float SPACING_PER_EXTRA_REWARD = 10;
constexpr float CLOSING_TIME_SCALE = 2;
constexpr float HOST_FADE_SECONDS = 0.3f;

}  // namespace

COMPONENT(BoxedRewardPopup);

void BoxedRewardPopup::Content::Describe(Fields<Content>& fields) {
    FIELD(boxSprite);
    FIELD(title);
    FIELD(subHeader);
    FIELD(hostCharacters);
}

void BoxedRewardPopup::ContentMapping::Describe(Fields<ContentMapping>& fields) {
    FIELD(type);
    FIELD(content);
}

void BoxedRewardPopup::ObjectLinks::Describe(Fields<ObjectLinks>& fields) {
    FIELD(dimming);
    FIELD(boxContainer);
    FIELD(box);
    FIELD(rewardContainer);
    FIELD(title);
    FIELD(subHeader);
    FIELD(tapToContinue);
    FIELD(boxExplosion);
    FIELD(rewardsLayout);
    FIELD(hostCharactersRoot);
}

void BoxedRewardPopup::AnimationsConfig::Describe(Fields<AnimationsConfig>& fields) {
    FIELD(titleDelay);
    FIELD(titleDuration);
    FIELD(headerDelay);
    FIELD(headerDuration);
    FIELD(boxDelay);
    FIELD(boxDuration);
    FIELD(tapTextDelay);
    FIELD(tapTextDuration);
    FIELD(boxDisappearDuration);
    FIELD(boxOvershoot);
    FIELD(rewardsDelay);
    FIELD(rewardAppearDelayInterleave);
    FIELD(rewardAppearDuration);
    FIELD(rewardAppearScaleDuration);
}

void BoxedRewardPopup::Animations::Describe(Fields<Animations>& fields) {
    FIELD(appear);
    FIELD(disappear);
}

void BoxedRewardPopup::Describe(Fields<BoxedRewardPopup>& fields) {
    fields.Base<Popup>();
    FIELD(m_objectLinks);
    FIELD(m_contentTypes);
    FIELD(m_animationsConfig);
    FIELD(m_rewardItemViewTemplate);
    FIELD(m_animator);
    FIELD(m_animations);
    METHOD(Clicked);
}

void BoxedRewardPopup::Init(Ref<PopupHost> host, ContentTable content) {
    Popup::Init(host, std::move(content));
    // Coming back from the background must not put the terms over a reward that is not yet paid out.
    VantorLoginSystem::Instance()->SetSkipTermsAndErasureResumeChecks(true, ResumeLockKey());
}

std::string BoxedRewardPopup::ResumeLockKey() const {
    // Init, Close and OnDestroyed must all pass the same key, so the object must not be renamed
    // while the popup lives.
    return GetSceneObject()->Name();
}

void BoxedRewardPopup::OnStart() {
    Popup::OnStart();
    // An outside box is already on view and must stay at full size; the popup's own box begins at
    // nothing.
    m_objectLinks.boxContainer->SetLocalScale(m_overrideBoxTransform ? 1.0f : 0.0f);
}

BoxedRewardPopup& BoxedRewardPopup::SetContentType(enum ContentType contentType) {
    m_contentType = contentType;
    const auto mapping = std::ranges::find(m_contentTypes, contentType, &ContentMapping::type);
    // A type without a mapping gets empty content: no title, no hosts, and a sub-header that is
    // switched off.
    const Content content = mapping != m_contentTypes.end() ? mapping->content : Content{};
    m_objectLinks.title->SetText(content.title);
    m_objectLinks.subHeader->SetText(content.subHeader);
    m_objectLinks.subHeader->SetEnabled(!content.subHeader.empty());
    // A sprite handed to SetRewards wins over the type's own, also when the type is changed later.
    m_objectLinks.box->SetSprite(m_overrideBoxSprite ? m_overrideBoxSprite : content.boxSprite);
    // All hosts go off before the chosen one comes on, so an object shared by several types ends
    // up visible.
    for (const ContentMapping& other : m_contentTypes) {
        if (other.content.hostCharacters) other.content.hostCharacters->SetActive(false);
    }
    if (content.hostCharacters) content.hostCharacters->SetActive(true);
    return *this;
}

BoxedRewardPopup& BoxedRewardPopup::SetRewards(std::span<const ConsumableBalance> displayRewards,
                                               Ref<Sprite> overrideBoxSprite) {
    // Must be stored before SetContentType runs again, which is what puts the sprite on the box.
    m_overrideBoxSprite = overrideBoxSprite;
    SetContentType(m_contentType);
    // Views from an earlier call are removed first, so the new rewards replace the old ones and do
    // not join them.
    for (const Ref<RewardItemView>& view : m_rewardItemViews) Destroy(view->GetSceneObject());
    m_rewardItemViews.clear();
    for (const ConsumableBalance& reward : displayRewards) {
        const auto view = Instantiate(m_rewardItemViewTemplate, m_objectLinks.rewardContainer);
        view->SetConsumable(reward, true, std::nullopt);
        m_rewardItemViews.push_back(view);
    }
    // Five rewards give extra = 2, which narrows the spacing by 20; three or fewer leave it alone.
    const int extra = static_cast<int>(displayRewards.size()) - LAYOUT_REWARDS;
    if (extra > 0 && m_objectLinks.rewardsLayout) {
        const Ref<RowLayout> layout = m_objectLinks.rewardsLayout;
        layout->SetSpacing(layout->Spacing() - SPACING_PER_EXTRA_REWARD * static_cast<float>(extra));
    }
    return *this;
}

BoxedRewardPopup& BoxedRewardPopup::SetClaimBundle(ItemBundle bundleToClaim, bool animateToHud,
                                                   std::optional<std::string> overrideSortingLayer,
                                                   int overrideSortingOrder) {
    // Nothing is paid out yet; Close claims the bundle by its id.
    m_bundle = std::move(bundleToClaim);
    m_animateToHud = animateToHud;
    m_overrideSortingLayer = std::move(overrideSortingLayer);
    m_overrideSortingOrder = overrideSortingOrder;
    return *this;
}

BoxedRewardPopup& BoxedRewardPopup::SetOverrideRewardBox(Ref<Transform> boxTransform, bool clone) {
    // Only the image is disabled; its rectangle is still measured below to size the outside box.
    m_objectLinks.box->SetEnabled(false);
    const Ref<RectTransform> container = m_objectLinks.boxContainer;
    container->SetParent(this, Keep::World);
    // Has to happen before the box moves in: under a parent of scale zero no local scale could
    // keep the box's size in the world.
    container->SetLocalScale(1.0f);
    Ref<Transform> box = boxTransform;
    // Without a clone the caller's own box is moved into this popup and leaves its old parent.
    if (clone) box = Instantiate(boxTransform, boxTransform->Parent(), Keep::World);
    box->SetParent(container, Keep::World);
    // Where it came from, the box may answer taps of its own; here a tap on it opens it, as one anywhere else does.
    box->GetSceneObject()->GetOrAddComponent<CanvasGroup>()->SetBlocksRaycasts(false);
    m_overrideBoxTransform = box;

    const Ref<RectTransform> own = m_objectLinks.box->GetRectTransform();
    const Ref<RectTransform> outside = box.As<RectTransform>();
    // Compares scaled widths. An own box 400 wide at scale 1 and an outside one 200 wide at scale
    // 0.5 give 400 / 100 = 4. A box without a rectangle or width leaves the stored scale as it
    // was, which also avoids dividing by zero.
    const float outsideWidth = outside ? outside->Width() * outside->LocalScale().x : 0;
    if (outsideWidth > 0) m_overrideBoxTransformScale = Vec3::ONE * (own->Width() * own->LocalScale().x / outsideWidth);
    Log::Info("An outside reward box of scale {} takes the box's place", box->LocalScale().x);
    return *this;
}

BoxedRewardPopup& BoxedRewardPopup::SetSkipBox() {
    m_showBoxOpening = false;
    return *this;
}

void BoxedRewardPopup::Clicked() {
    switch (m_popupPopupState) {
        case PopupState::Init:
        // A tap during the entrance counts like one on the waiting box: both move on to the
        // rewards.
        case PopupState::Box: m_popupPopupState = PopupState::Rewards; break;
        case PopupState::Rewards:
            // Set before Close, which reads the state to tell whether the box had been opened.
            m_popupPopupState = PopupState::Closing;
            Close();
            break;
        case PopupState::Closing: {
            Clock* clock = TimeManager::DefaultClock();
            // A negative value means no pace is saved. Only the first hurrying tap saves it, or a
            // second would store the raised pace as the normal one.
            if (m_prevTimeScale < 0) m_prevTimeScale = clock->TimeScale();
            // A pace of 1 becomes 2, while one of 3 stays 3, so a tap never slows the clock.
            clock->SetTimeScale(std::max(m_prevTimeScale, CLOSING_TIME_SCALE));
            break;
        }
        case PopupState::None:
        case PopupState::Screenshots: break;
    }
}

Ref<RewardFlight> BoxedRewardPopup::Hud() {
    // The choice is made once and kept, so that the counters locked in Close are the same ones
    // CoDisappear flies to and unlocks.
    if (m_hud) return m_hud;
    const Ref<RewardFlight> world = RewardFlight::Instance();
    if (const Ref<SceneElement> bar = world.As<SceneElement>(); bar && bar->IsActiveInHierarchy()) return m_hud = world;
    // Counters are made for the claimed rewards, so Close stores those before it first calls Hud.
    const ItemBundle rewards = m_claimedBundleRewards ? *m_claimedBundleRewards : ItemBundle{};
    return m_hud = RewardFlight::CreateCounters(m_objectLinks.dimming, rewards);
}

void BoxedRewardPopup::Close() {
    // A repeated call ends here, so the bundle is not claimed twice while the popup is on its way
    // out.
    if (IsDestroyed() || IsDisappearing()) return;
    // Closed before it was opened, the box waits for no tap that could still come: its buttons go with the close.
    m_isClosedUnopened = m_popupPopupState < PopupState::Rewards;
    if (m_bundle) {
        // A failed claim must not keep the popup open. If ClaimBundle throws,
        // m_claimedBundleRewards is not set, and CoDisappear skips the flight.
        try {
            const ItemBundle claimed = Player::Instance()->MetaGame()->ClaimBundle(m_bundle->id);
            m_claimedBundleRewards = claimed;
            Inventory::LogGained(claimed.consumables, ConsumableGainType::Free, CurrencyGainAction::Reward,
                                 m_bundle->source, claimed.sourceId);
            if (m_animateToHud) {
                const std::vector<ItemBundle> bundles{claimed};
                // The claim has already changed the balance; the lock keeps the counters at the
                // old amounts until the rewards land.
                Hud()->LockValues(RewardFlight::CombineRewards(bundles));
                m_holdsHudValues = true;
            }
        } catch (const std::exception& error) {
            // The bundle stays in the save, so the reward is offered again on a later visit.
            Log::Error("A boxed reward could not be claimed: {}", error.what());
        }
    }
    // Follows the claim because CoDisappear decides by its result whether anything flies.
    Popup::Close();
    VantorLoginSystem::Instance()->SetSkipTermsAndErasureResumeChecks(false, ResumeLockKey());
}

// Gone without closing, as the popups go at a level's end, it holds the check back no longer. One that closed let go as
// it closed, and a screen of the same name may hold it by now.
void BoxedRewardPopup::OnDestroyed() {
    Popup::OnDestroyed();
    // Taken away while its close was hurried, it still gives the clock its pace back.
    if (m_prevTimeScale > 0 && TimeManager::ExistingInstance()) {
        // The exchange resets the marker to -1 as it restores the pace, so the pace is put back
        // only once.
        TimeManager::DefaultClock()->SetTimeScale(std::exchange(m_prevTimeScale, -1.0f));
    }
    // Nor are the counters left showing the amounts from before a reward that will not fly.
    if (m_holdsHudValues && m_hud) m_hud->UnlockValues();
    if (IsDisappearing() || HasDisappeared()) return;
    if (const Ref<VantorLoginSystem> login = VantorLoginSystem::ExistingInstance()) {
        login->SetSkipTermsAndErasureResumeChecks(false, ResumeLockKey());
    }
}

Steps BoxedRewardPopup::CoDisappear() {
    // A running opening is allowed to end first, but not for a box closed unopened, whose routine
    // could wait for a tap forever.
    if (m_routine && m_routine.IsRunning() && !m_isClosedUnopened) co_yield Co::Wait(m_routine);
    if (m_objectLinks.hostCharactersRoot) {
        Tween::Alpha(m_objectLinks.hostCharactersRoot, 0, HOST_FADE_SECONDS).Ease(Ease::OutSine);
    }
    // The wait depends on Play reporting success; without an animator or a clip that plays, the
    // exit goes straight on.
    if (m_animator && m_animator->Play(m_animations.disappear)) co_yield Co::Wait(m_animator);

    if (m_claimedBundleRewards && m_animateToHud) {
        const std::vector<ItemBundle> bundles{*m_claimedBundleRewards};
        // The sorting order set with the bundle counts only together with a layer; without one, 0
        // is passed below.
        const std::optional<SortingLayerId> layer =
            m_overrideSortingLayer ? std::optional(FindSortingLayer(*m_overrideSortingLayer)) : std::nullopt;
        const Ref<RewardFlight> hud = Hud();
        // The flight lets the counters go when it has landed, even if this popup is taken away before then.
        m_holdsHudValues = false;
        // Captures the counters and not this popup, so it can still run after the popup is
        // destroyed.
        const Callback<> unlock = [hud] {
            if (hud) hud->UnlockValues();
        };
        co_yield Co::WaitOrContinue(hud->GiveRewards(RewardFlight::CombineRewards(bundles),
                                                     m_objectLinks.rewardContainer->Position(), layer,
                                                     layer ? m_overrideSortingOrder : 0, unlock, false, std::nullopt));
    }
    // Restored only after the flight, so a hurrying tap speeds that up too.
    if (m_prevTimeScale > 0) TimeManager::DefaultClock()->SetTimeScale(std::exchange(m_prevTimeScale, -1.0f));
    OnDisappeared();
}

Steps BoxedRewardPopup::CoIterateLocalizationScreenshotContent(Ref<LocalizationScreenshots> screenshots) {
    // In this state Clicked does nothing, so a stray tap cannot close the popup between pictures.
    m_popupPopupState = PopupState::Screenshots;
    // Stopped before the parts are scaled, or the routine could go on changing them.
    if (m_routine) StopRoutine(this, m_routine);
    for (const Ref<SceneElement> part : std::initializer_list<Ref<SceneElement>>{
             m_objectLinks.rewardContainer, m_objectLinks.boxContainer, m_objectLinks.title, m_objectLinks.subHeader,
             m_objectLinks.tapToContinue}) {
        // Parts may still be at scale zero or halfway through their entrance; the pictures need
        // them at full size.
        part->GetTransform()->SetLocalScale(1.0f);
    }
    // Loops over a copy, so the iteration does not depend on the member staying unchanged across
    // the yields.
    for (const ContentMapping& mapping : std::vector(m_contentTypes)) {
        SetContentType(mapping.type);
        // Yields once between changing the content and taking its picture.
        co_yield {};
        co_yield TakeScreenshotOf(this, screenshots, "UI/RewardPopup/" + std::string(NameOf(mapping.type)));
    }
}

}  // namespace quillby::game
