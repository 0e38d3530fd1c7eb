#include "game/shop/ads.h"

#include <algorithm>
#include <stdexcept>

#include "engine/platform/screen.h"
#include "engine/scene/frame_time.h"
#include "game/backend/player.h"
#include "game/backend/sdk/session_manager.h"
#include "game/common/developer_hooks.h"
#include "game/content/game_data.h"
#include "game/scene_manager/scene_manager.h"
#include "game/services/advertising.h"
#include "game/services/analytics/analytics.h"
#include "game/services/game_events.h"
#include "game/services/screen_context.h"
#include "game/shop/cross_promo_popup.h"
#include "shared/meta/meta_game.h"

namespace quillby::game {
namespace {

using EventType = Vantor::Ads::EventType;

// Asks without bringing the session manager to life, which matters as the game ends.
bool HasSession() {
    const Ref<SessionManager> session = SessionManager::ExistingInstance();
    return session && session->IsSessionInitialized();
}

}  // namespace

// Placements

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
    if (CanShow()) return AdPlacement::Show(std::move(onHide));
    if (onHide) onHide();
    return false;
}

void AdPlacement::Hide() {
    m_ads->Hide(*this);
}

void AdPlacement::OnStateChanged(State state) {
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

bool EndOfContentAdPlacement::CanShow() const {
    const Ref<Player> player = Player::Instance();
    return IsReady() && player && player->MetaGame() && player->MetaGame()->IsEndOfContent();
}

bool EndOfContentAdPlacement::Show(Callback<> onHide) {
    if (!ShowIfAllowed(std::move(onHide))) return false;
    Analytics::Instance()->SurveyShown(Name());
    return true;
}

bool LevelCompletedAdPlacement::CanShow() const {
    const Range* range = FindValue(m_ads->Config().levelCompletedAdLevelRanges, m_name);
    if (!range) return false;
    const bool isReady = IsReady();
    const int progress = Player::Instance()->SagaProgress();
    const ScreenContext screen = ScreenContext::Current();
    const bool isInWorld = screen.kind == ScreenContext::Kind::World;
    const std::optional<LevelEndReason> result = isInWorld ? screen.levelEndReason : std::nullopt;
    Log::Info(
        "LevelCompletedAdPlacement\nCanShow: {}\nSaga Progress: {}\nRange: {}-{}\nIn WorldScene: {}\nLevel "
        "Result: {}",
        isReady, progress, range->min, range->max, isInWorld, result ? std::string(NameOf(*result)) : std::string());
    return isReady && range->min <= progress && progress <= range->max && result == LevelEndReason::Completed;
}

bool LevelCompletedAdPlacement::Show(Callback<> onHide) {
    if (!ShowIfAllowed(std::move(onHide))) return false;
    Analytics::Instance()->SurveyShown(Name());
    return true;
}

void CrossPromoAdPlacement::Add() {
    const Rect area = Ads::GetNewsFeedSize(Screen::Size().x, Screen::Size().y);
    m_ads->AddPlacementNormalized(*this, area.Min().x, area.Min().y, area.Size().x, area.Size().y);
}

void PortfolioPromoAdPlacement::Add() {
    m_ads->AddPlacementNormalized(*this, 0, 0, 1, 1);
}

// Ads

Ads::Ads() = default;
Ads::~Ads() = default;

Ref<Ads> Ads::Instance() {
    return SingletonBehaviour::Instance();
}

void Ads::Init(const AdsConfig& config) {
    if (!Player::Instance()->Data().localData.isConsentGiven) {
        Log::Warning("Consent hasn't been given, can't init ads");
        return;
    }
    Reset();
    if (!HasSession()) return;

    m_config = config;
    Vantor::Ads& sdk = SessionManager::Instance()->Ads();
    sdk.StartSession();
    sdk.SetRewardResultHandler({this, &Ads::OnRewardResult});
    sdk.SetSizeChangedHandler({this, &Ads::OnSizeChanged});
    sdk.SetStateChangedHandler({this, &Ads::OnStateChanged});

    Create(std::make_shared<EndOfContentAdPlacement>(*this), true);
    for (const auto& [name, range] : m_config.levelCompletedAdLevelRanges) {
        Create(std::make_shared<LevelCompletedAdPlacement>(*this, name), true);
    }
    Create(std::make_shared<ExtraMovesRewardVideoAdPlacement>(*this), false);
    Create(std::make_shared<GiftBoxRewardVideoAdPlacement>(*this), false);
    Create(std::make_shared<CrossPromoAdPlacement>(*this), false);
    m_crossPromo = m_owned.back().get();
    Create(std::make_shared<PortfolioPromoAdPlacement>(*this), false);
    m_portfolioPromo = m_owned.back().get();
    m_isAdsInited = true;
}

void Ads::Create(std::shared_ptr<AdPlacement> placement, bool isInterstitial) {
    AdPlacement& added = *placement;
    m_owned.push_back(std::move(placement));
    added.Add();
    if (isInterstitial) m_interstitials.push_back(&added);
}

void Ads::Reset() {
    m_placements.clear();
    m_interstitials.clear();
    m_crossPromo = {};
    m_portfolioPromo = {};
    m_owned.clear();
    m_isAdsInited = false;
}

void Ads::OnDestroyed() {
    if (HasSession()) {
        Vantor::Ads& sdk = SessionManager::Instance()->Ads();
        sdk.SetRewardResultHandler({});
        sdk.SetSizeChangedHandler({});
        sdk.SetStateChangedHandler({});
    }
    SingletonBehaviour::OnDestroyed();
}

void Ads::AddPlacement(AdPlacement& placement) {
    const std::string name = placement.Name();
    m_placements[name] = &placement;
    SessionManager::Instance()->Ads().AddPlacement(name);
    Log::Info("Added ad placement: {}", name);
}

void Ads::AddPlacementNormalized(AdPlacement& placement, float x, float y, float width, float height) {
    const std::string name = placement.Name();
    m_placements[name] = &placement;
    SessionManager::Instance()->Ads().AddPlacementNormalized(name, x, y, width, height);
    Log::Info("Added ad placement: {}", name);
}

Ref<AdPlacement> Ads::Find(std::string_view name) const {
    const auto found = m_placements.find(name);
    return found == m_placements.end() ? Ref<AdPlacement>() : found->second;
}

bool Ads::IsReady(const AdPlacement& placement) const {
    if (!Find(placement.Name()) || !HasSession()) return false;
    try {
        const State state = SessionManager::Instance()->Ads().GetState(placement.Name());
        return state == State::Ready || (state == State::Hidden && placement.CanShowHidden());
    } catch (const std::invalid_argument&) {
        return false;
    }
}

bool Ads::IsReady(std::string_view name) const {
    const Ref<AdPlacement> placement = Find(name);
    return placement && placement->IsReady();
}

bool Ads::IsAvailable(const AdPlacement& placement) const {
    if (!Find(placement.Name())) return false;
    if (!HasSession()) return true;
    try {
        return SessionManager::Instance()->Ads().GetState(placement.Name()) != State::Failed;
    } catch (const std::invalid_argument&) {
        return false;
    }
}

bool Ads::IsAvailable(std::string_view name) const {
    const Ref<AdPlacement> placement = Find(name);
    return placement && placement->IsAvailable();
}

Ads::State Ads::GetState(const AdPlacement& placement) const {
    if (!Find(placement.Name()) || !HasSession()) return State::Failed;
    try {
        return SessionManager::Instance()->Ads().GetState(placement.Name());
    } catch (const std::invalid_argument& error) {
        Log::Error("The ads know no placement {}: {}", placement.Name(), error.what());
        return State::Failed;
    }
}

bool Ads::Show(AdPlacement& placement) {
    const bool isShown = HasSession() && SessionManager::Instance()->Ads().Show(placement.Name());
    if (isShown) {
        EventManager::Fire<GameEvents::AdShown>();
    } else {
        Log::Warning("Showing Ad placement {} failed", placement.Name());
    }
    return isShown;
}

bool Ads::Show(std::string_view name) {
    const Ref<AdPlacement> placement = Find(name);
    return placement && placement->Show();
}

void Ads::Hide(const AdPlacement& placement) {
    if (HasSession()) SessionManager::Instance()->Ads().Hide(placement.Name());
}

void Ads::Hide(std::string_view name) {
    if (const Ref<AdPlacement> placement = Find(name)) placement->Hide();
}

std::vector<Ref<AdPlacement>> Ads::Placements() const {
    std::vector<Ref<AdPlacement>> placements;
    for (const auto& [name, placement] : m_placements) placements.push_back(placement);
    return placements;
}

void Ads::Track(std::string_view name, EventType type) {
    if (!m_isAdsInited || name.empty() || !HasSession()) return;
    SessionManager::Instance()->Ads().TrackEvent(std::string(name), type);
}

void Ads::AdsPlacementShown(std::string_view name) {
    Track(name, EventType::Available);
}

void Ads::AdsPlacementImpression(std::string_view name) {
    Track(name, EventType::Impression);
}

void Ads::OnStateChanged(const std::string& name, State state) {
    Log::Info("Ads.OnStateChanged for {}: {}", name, state);
    const Ref<AdPlacement> placement = Find(name);
    if (!placement) return Log::Warning("Placement handler not found: {}", name);
    placement->OnStateChanged(state);
    OnAdPlacementStateChanged(placement);
    if (state == State::Hidden || state == State::Shown) m_isShowingAd = state == State::Shown;
}

void Ads::OnSizeChanged(const std::string& name, int width, int height) {
    Log::Info("Ads.OnSizeChanged for {}: {}, {}", name, width, height);
    const Ref<AdPlacement> placement = Find(name);
    if (!placement) return Log::Warning("Placement handler not found: {}", name);
    placement->OnSizeChanged(width, height);
}

void Ads::OnRewardResult(const std::string& name, RewardResult result, const std::string& voucherId) {
    Log::Info("Ads.OnRewardResult for {}: {} ({})", name, result, voucherId);
    const Ref<AdPlacement> placement = Find(name);
    if (!placement) return Log::Warning("Placement handler not found: {}", name);
    placement->OnRewardResult(result, voucherId);
}

// Routines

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

bool Advertising::IsReady(std::string_view placement) {
    return Ads::Instance()->IsReady(placement);
}

void Advertising::AdsPlacementShown(std::string_view placement) {
    Ads::Instance()->AdsPlacementShown(placement);
}

bool Advertising::ShowVideoReward(std::string_view placement, Callback<const std::string&> onComplete,
                                  Callback<> onFail) {
    return Ads::Instance()->ShowVideoReward(placement, std::move(onComplete), std::move(onFail));
}

void Advertising::ShowCrossPromo() {
    Ads::Instance()->ShowCrossPromo();
}

bool Advertising::IsShowingAd() {
    const Ref<Ads> ads = Ads::Instance();
    return ads && (ads->IsShowingAd() || ads->IsWaitingForVideoReward());
}

}  // namespace quillby::game
