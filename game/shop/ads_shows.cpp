// How the ads are shown: the surveys between levels, the promotions and their frame, and the rewarded videos.

#include "game/shop/ads.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "game/shop/cross_promo_popup.h"

namespace quillby::game {

Routine Ads::ShowInterstitials() {
    return RunRoutine(this, CoShowInterstitials());
}

Steps Ads::CoShowInterstitials() {
    // A copy: a session restart may rebuild the list meanwhile.
    const std::vector<Ref<AdPlacement>> interstitials = m_interstitials;
    for (const Ref<AdPlacement>& placement : interstitials) {
        if (!placement || !placement->CanShow()) continue;
        auto showing = std::make_shared<bool>(true);
        const bool isShown = placement->Show([showing] { *showing = false; });
        // A session restart replaces the placements, and the one that was shown is never hidden.
        co_yield Co::WaitUntil([showing, placement] { return !*showing || !placement; });
        if (isShown) co_return;
    }
}

Routine Ads::ShowCrossPromo() {
    return RunRoutine(this, CoShowPromo(m_crossPromo, true));
}

void Ads::CloseCrossPromo() {
    if (m_crossPromo) m_crossPromo->Hide();
}

Routine Ads::ShowPortfolioPromo() {
    return RunRoutine(this, CoShowPromo(m_portfolioPromo, false));
}

// The news feed stands in a frame of the game's own, which goes with the feed: closing the frame hides the feed, and
// a feed that the network hides by itself leaves no empty frame behind.
Steps Ads::CoShowPromo(Ref<AdPlacement> placement, bool isFramed) {
    if (!placement) co_return;
    auto showing = std::make_shared<bool>(true);
    const bool isShown = placement->Show([showing] { *showing = false; });
    const Ref<CrossPromoPopup> frame = isShown && isFramed ? PopupHost::Show<CrossPromoPopup>() : nullptr;
    co_yield Co::WaitUntil([showing, placement] { return !*showing || !placement; });
    if (frame) frame->Close();
}

Rect Ads::GetNewsFeedSize(float screenWidth, float screenHeight) {
    const float larger = std::max(screenWidth, screenHeight);
    const float smaller = std::min(screenWidth, screenHeight);
    const float aspect = smaller > 0 ? larger / smaller : 1.0f;
    float width = 1.4222223f / aspect;
    float height = 0.8f;
    if (width > 0.9f) {
        height = aspect * 0.9f / 1.7777778f;
        width = 0.9f;
    }
    const Vec2 min{(1 - width) / 2, (1 - height) / 2};
    return Rect::FromMinMax(min, min + Vec2{width, height});
}

// Holds the placement for as long as its show runs, though a session restart takes it out of the registry.
static Steps CoShowHeldVideo(std::shared_ptr<AdPlacement> held, Callback<const std::string&> onComplete,
                             Callback<> onFail) {
    co_yield static_cast<RewardVideoAdPlacement&>(*held).CoShowVideo(std::move(onComplete), std::move(onFail));
}

bool Ads::ShowVideoReward(std::string_view name, Callback<const std::string&> onComplete, Callback<> onFail) {
    const Ref<AdPlacement> placement = Find(name);
    if (!dynamic_cast<RewardVideoAdPlacement*>(placement.Get())) return false;
    const auto held = std::ranges::find(m_owned, placement.Get(), &std::shared_ptr<AdPlacement>::get);
    RunRoutine(this, CoShowHeldVideo(*held, std::move(onComplete), std::move(onFail)));
    return true;
}

bool Ads::IsWaitingForVideoReward() const {
    return std::ranges::any_of(m_placements, [](const auto& entry) {
        const auto* video = dynamic_cast<const RewardVideoAdPlacement*>(entry.second.Get());
        return video && !video->RewardReceived();
    });
}

}  // namespace quillby::game
