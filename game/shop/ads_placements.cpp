// The ads' placements: where each one shows, and when it may.

#include "game/shop/ads.h"

#include "engine/platform/screen.h"
#include "game/backend/player.h"
#include "game/common/developer_hooks.h"
#include "game/content/game_data.h"
#include "game/services/analytics/analytics.h"
#include "game/services/screen_context.h"
#include "shared/meta/meta_game.h"

namespace quillby::game {

AdPlacement::AdPlacement(Ads& ads) : m_ads(&ads) {}

AdPlacement::~AdPlacement() = default;

// Registers by name alone, without an area; the two promotions override this to pass one.
void AdPlacement::Add() {
    m_ads->AddPlacement(*this);
}

bool AdPlacement::IsAvailable() const {
    return m_ads->IsAvailable(*this);
}

bool AdPlacement::IsReady() const {
    return m_ads->IsReady(*this);
}

AdPlacement::State AdPlacement::GetState() const {
    return m_ads->GetState(*this);
}

// `onHide` is called on each path: at once when automation skips the ad or the SDK refuses it,
// otherwise later from OnStateChanged. The result tells the caller which it was, true meaning that
// the ad is up.
bool AdPlacement::Show(Callback<> onHide) {
    if (DeveloperHooks::Get().automation) {
        Log::Info("Skipping ad during automation");
        if (onHide) onHide();
        return false;
    }
    const bool isShown = m_ads->Show(*this);
    if (!onHide) return isShown;
    if (!isShown) {
        onHide();
        return false;
    }
    m_onHideCallbacks.push_back(std::move(onHide));
    return true;
}

bool AdPlacement::ShowIfAllowed(Callback<> onHide) {
    // The qualified call matters: the subclasses' Show calls this method, so a virtual call would
    // recurse without end.
    if (CanShow()) return AdPlacement::Show(std::move(onHide));
    if (onHide) onHide();
    return false;
}

void AdPlacement::Hide() {
    m_ads->Hide(*this);
}

void AdPlacement::OnStateChanged(State state) {
    // The configuration is read only for a Failed state, and decides whether a failure releases
    // those waiting for the hide.
    const bool failedEndsShow =
        state == State::Failed && GameData::Get()->GetClientConfiguration()->ads.failedAdIsSameAsHidden;
    if (state != State::Hidden && !failedEndsShow) return;
    // A callback may show the placement again, and wait for the next hide.
    for (size_t index = 0; index < m_onHideCallbacks.size(); ++index) {
        const Callback<> callback = m_onHideCallbacks[index];
        callback();
    }
    m_onHideCallbacks.clear();
}

// A player or meta game that is not there yet counts as not being at the end of content.
bool EndOfContentAdPlacement::CanShow() const {
    const Ref<Player> player = Player::Instance();
    return IsReady() && player && player->MetaGame() && player->MetaGame()->IsEndOfContent();
}

bool EndOfContentAdPlacement::Show(Callback<> onHide) {
    // The survey is reported only if it really came up; ShowIfAllowed has dealt with `onHide`
    // either way.
    if (!ShowIfAllowed(std::move(onHide))) return false;
    Analytics::Instance()->SurveyShown(Name());
    return true;
}

bool LevelCompletedAdPlacement::CanShow() const {
    // Looked up by name on each call; a name without a range in the configuration never shows.
    const Range* range = FindValue(m_ads->Config().levelCompletedAdLevelRanges, m_name);
    if (!range) return false;
    const bool isReady = IsReady();
    const int progress = Player::Instance()->SagaProgress();
    const ScreenContext screen = ScreenContext::Current();
    const bool isInWorld = screen.kind == ScreenContext::Kind::World;
    // Outside the world there is no level result, and an empty optional never equals Completed
    // below.
    const std::optional<LevelEndReason> result = isInWorld ? screen.levelEndReason : std::nullopt;
    Log::Info(
        "LevelCompletedAdPlacement\nCanShow: {}\nSaga Progress: {}\nRange: {}-{}\nIn WorldScene: {}\nLevel "
        "Result: {}",
        isReady, progress, range->min, range->max, isInWorld, result ? std::string(NameOf(*result)) : std::string());
    // Both ends belong to the range: with 10-20, a progress of 10 or 20 passes and 21 does not.
    return isReady && range->min <= progress && progress <= range->max && result == LevelEndReason::Completed;
}

bool LevelCompletedAdPlacement::Show(Callback<> onHide) {
    if (!ShowIfAllowed(std::move(onHide))) return false;
    Analytics::Instance()->SurveyShown(Name());
    return true;
}

// The area is worked out once, from the screen size at registration. On 1920 by 1080 the aspect is
// about 1.78, which gives a width and height of 0.8 with the corner at 0.1, 0.1.
void CrossPromoAdPlacement::Add() {
    const Rect area = Ads::GetNewsFeedSize(Screen::Size().x, Screen::Size().y);
    m_ads->AddPlacementNormalized(*this, area.Min().x, area.Min().y, area.Size().x, area.Size().y);
}

void PortfolioPromoAdPlacement::Add() {
    m_ads->AddPlacementNormalized(*this, 0, 0, 1, 1);
}

}  // namespace quillby::game
