// The box's coming in and opening: the popup appears, the box opens, and the rewards come out of it, from the
// centre out.

#include <algorithm>

#include "engine/animation/animation.h"
#include "engine/animation/tween.h"
#include "engine/ui/canvas.h"
#include "game/audio/audio_wrapper.h"
#include "game/content/localization/localized_text.h"
#include "game/widgets/boxed_reward_popup.h"
#include "game/widgets/reward_item_view.h"

namespace quillby::game {

// Indices are added outwards on both sides until all are in. An even count has one tile more on
// the left, so its last step adds only index 0: 5 tiles give 2, 1, 3, 0, 4, and 4 tiles give 2, 1,
// 3, 0. A count of 0 gives an empty list.
std::vector<int> BoxedRewardPopup::CentreOutOrder(int count) {
    std::vector<int> order;
    const int middle = count / 2;
    for (int step = 0; static_cast<int>(order.size()) < count; ++step) {
        const int left = middle - step;
        const int right = middle + step;
        if (step == 0) {
            order.push_back(middle);
            continue;
        }
        if (left >= 0) order.push_back(left);
        if (right < count && static_cast<int>(order.size()) < count) order.push_back(right);
    }
    return order;
}

Steps BoxedRewardPopup::CoAppear() {
    const Ref<BoxedRewardPopup> self = this;
    AudioWrapper::Instance()->PostEvent("sfx/ui/ui_board_cleared");
    // The content runs beside the appear clip and is not waited for, so OnAppeared can come while
    // the box is still growing or waiting to be opened.
    m_routine = RunRoutine(this, CoAnimateAppearContent());
    if (m_animator && m_animator->Play(m_animations.appear)) co_yield Co::Wait(m_animator);
    // The popup can be destroyed during the wait, so the reference is tested before the call.
    if (self) OnAppeared();
}

// Adds to the caller's list instead of waiting, so that the texts share one wait with the box or
// the rewards. By the default times the title is done at 0.45 s, the header at 0.55 s and the tap
// text, the last, at 0.9 s.
void BoxedRewardPopup::ScaleIntroTo(std::vector<TweenHandle>& tweens) const {
    const AnimationsConfig& config = m_animationsConfig;
    tweens.push_back(Tween::Scale(m_objectLinks.title, 1, config.titleDuration)
                         .From(0)
                         .Delay(config.titleDelay)
                         .Ease(Ease::OutBack));
    tweens.push_back(Tween::Scale(m_objectLinks.subHeader, 1, config.headerDuration)
                         .From(0)
                         .Delay(config.headerDelay)
                         .Ease(Ease::OutSine));
    tweens.push_back(Tween::Scale(m_objectLinks.tapToContinue, 1, config.tapTextDuration)
                         .From(0)
                         .Delay(config.tapTextDelay)
                         .Ease(Ease::OutSine));
}

Steps BoxedRewardPopup::CoAnimateAppearContent() {
    if (m_popupPopupState == PopupState::Screenshots) co_return;
    // Hidden before the yield, or these parts could show at full size in the frame before their
    // tweens exist.
    for (const Ref<SceneElement> part :
         std::initializer_list<Ref<SceneElement>>{m_objectLinks.rewardContainer, m_objectLinks.title,
                                                  m_objectLinks.subHeader, m_objectLinks.tapToContinue}) {
        part->GetTransform()->SetLocalScale(0.0f);
    }
    // The caller's setters come in the frame of the show.
    co_yield {};
    if (m_showBoxOpening) {
        co_yield Co::Wait(RunRoutine(this, CoBoxOpeningSequence()));
    } else {
        co_yield Co::Wait(RunRoutine(this, CoDisplayRewardsSequence()));
    }
}

Steps BoxedRewardPopup::CoBoxOpeningSequence() {
    const AnimationsConfig& config = m_animationsConfig;
    const Ref<RectTransform> container = m_objectLinks.boxContainer;
    std::vector<TweenHandle> tweens;
    // A caller's box moves and scales by itself, so the container must have its full size from the
    // start; the popup's own box grows with the container.
    container->SetLocalScale(m_overrideBoxTransform ? 1.0f : 0.0f);
    m_popupPopupState = PopupState::Init;

    if (m_overrideBoxTransform) {
        tweens.push_back(Tween::MoveLocal(m_overrideBoxTransform, Vec3(), config.boxDuration)
                             .Delay(config.boxDelay)
                             .Ease(Ease::InOutCubic));
        tweens.push_back(Tween::Scale(m_overrideBoxTransform, m_overrideBoxTransformScale, config.boxDuration)
                             .Delay(config.boxDelay)
                             .Ease(Ease::InOutCubic));
    } else {
        tweens.push_back(
            Tween::Scale(container, 1, config.boxDuration).From(0).Delay(config.boxDelay).Ease(Ease::OutBack));
    }
    ScaleIntroTo(tweens);
    // The exchange leaves the list empty, ready for the tiles' tweens below.
    co_yield Co::Wait(std::exchange(tweens, {}));

    // If the state has reached Rewards during the wait, setting it back to Box would leave the
    // next wait without its signal. The numeric order of PopupState matters: Closing and
    // Screenshots end that wait too.
    if (m_popupPopupState < PopupState::Rewards) m_popupPopupState = PopupState::Box;
    co_yield Co::WaitUntil([this] { return m_popupPopupState >= PopupState::Rewards; });

    const Ref<SceneObject> explosion = m_objectLinks.boxExplosion;
    // This tween stays out of the list, so the final wait does not cover it. By default the box is
    // gone at 0.35 s, after the first tile has set off at 0.2 s.
    Tween::Scale(container, 0, config.boxDisappearDuration)
        .Delay(config.boxDelay)
        .Ease(Ease::InBack)
        .OnComplete([explosion] {
            if (explosion) explosion->SetActive(true);
        });
    AudioWrapper::Instance()->PostEvent("sfx/ui/ui_mysterybox_open");
    // Full size returns in one step, undoing the zero from CoAnimateAppearContent, because here
    // each tile grows on its own.
    m_objectLinks.rewardContainer->SetLocalScale(1.0f);

    const std::vector<int> order = CentreOutOrder(static_cast<int>(m_rewardItemViews.size()));
    const Vec3 boxWorld = container->Position();
    for (size_t i = 0; i < order.size(); ++i) {
        const Ref<RewardItemView> tile = m_rewardItemViews[order[i]];
        // The tile's root hops, so that its own layout keeps its place.
        const Ref<Transform> root =
            tile->GetTransform()->ChildCount() > 0 ? tile->GetTransform()->GetChild(0) : tile->GetTransform();
        // The box's x in the space of the root's parent, from which the root slides to its resting
        // place at 0.
        const float x0 = root->Parent()->InverseTransformPoint(boxWorld).x;
        root->SetLocalScale(0.0f);
        // Later tiles start later but move faster, so they land close together: by default the
        // first three start at 0.2, 0.28 and 0.36 s and land at 0.7, 0.73 and 0.76 s.
        const float k = 1 - 0.1f * static_cast<float>(i);
        const float delay = config.rewardsDelay + config.rewardAppearDelayInterleave * static_cast<float>(i);
        const float overshoot = config.boxOvershoot;
        tweens.push_back(Tween::Scale(root, 1, k * config.rewardAppearScaleDuration).Delay(delay).Ease(Ease::OutSine));
        tweens.push_back(
            Tween::MoveLocalX(root, 0, k * config.rewardAppearDuration).From(x0).Delay(delay).Ease(Ease::InOutCubic));
        tweens.push_back(Tween::Value(root, 0, 1, k * config.rewardAppearDuration,
                                      [root, overshoot](float t) {
                                          Vec3 position = root->LocalPosition();
                                          // Zero at both ends and highest at t = 0.5, at a quarter
                                          // of the overshoot: 160 gives a hop of 40. Only y
                                          // changes, since another tween moves x on the same root.
                                          position.y = overshoot * (t - t * t);
                                          root->SetLocalPosition(position);
                                      })
                             .Delay(delay)
                             .Ease(Ease::Linear));
    }
    co_yield Co::Wait(std::exchange(tweens, {}));
}

Steps BoxedRewardPopup::CoDisplayRewardsSequence() {
    const AnimationsConfig& config = m_animationsConfig;
    // There is no box to open, so the state skips Init and Box, and the rewards grow together with
    // their container.
    m_popupPopupState = PopupState::Rewards;
    std::vector<TweenHandle> tweens;
    ScaleIntroTo(tweens);
    tweens.push_back(Tween::Scale(m_objectLinks.rewardContainer, 1, config.rewardAppearDuration)
                         .From(0)
                         .Delay(config.rewardsDelay)
                         .Ease(Ease::OutSine));
    co_yield Co::Wait(std::exchange(tweens, {}));
}

}  // namespace quillby::game
