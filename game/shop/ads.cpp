/*
 * Keeps the game's ad placements in a registry keyed by name and stands between them and the SDK
 * that draws the ads. Init fills the registry. A show or a query by name then finds the placement
 * and calls its own virtual method, which comes back here with the placement to reach the SDK. The
 * SDK's reports travel the other way, from the handlers through the name lookup to the placement.
 * Calls made without a live session get a fixed answer instead of reaching the SDK. The static
 * Advertising functions at the end forward to the single Ads instance, so their callers need not
 * know this class.
 */
#include "game/shop/ads.h"

#include <algorithm>
#include <stdexcept>

#include "engine/scene/frame_time.h"
#include "game/backend/player.h"
#include "game/backend/sdk/session_manager.h"
#include "game/services/advertising.h"
#include "game/services/analytics/analytics.h"
#include "game/services/game_events.h"

namespace quillby::game {
namespace {

using EventType = Vantor::Ads::EventType;

// Asks without bringing the session manager to life, which matters as the game ends.
bool HasSession() {
    const Ref<SessionManager> session = SessionManager::ExistingInstance();
    return session && session->IsSessionInitialized();
}

}  // namespace

// Ads

Ads::Ads() = default;
Ads::~Ads() = default;

Ref<Ads> Ads::Instance() {
    return SingletonBehaviour::Instance();
}

// Without consent it returns before Reset, so an earlier registration stays as it was. Without a
// session it returns after Reset, which leaves the registry empty and IsInited false.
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
    // The handlers are in place before the first placement is added, so a report that follows an
    // addition has somewhere to go.
    sdk.SetRewardResultHandler({this, &Ads::OnRewardResult});
    sdk.SetSizeChangedHandler({this, &Ads::OnSizeChanged});
    sdk.SetStateChangedHandler({this, &Ads::OnStateChanged});

    // The order of creation is the order of m_interstitials, and CoShowInterstitials stops at the
    // first one shown: the end of content comes before the level surveys.
    Create(std::make_shared<EndOfContentAdPlacement>(*this), true);
    for (const auto& [name, range] : m_config.levelCompletedAdLevelRanges) {
        Create(std::make_shared<LevelCompletedAdPlacement>(*this, name), true);
    }
    Create(std::make_shared<ExtraMovesRewardVideoAdPlacement>(*this), false);
    Create(std::make_shared<GiftBoxRewardVideoAdPlacement>(*this), false);
    Create(std::make_shared<CrossPromoAdPlacement>(*this), false);
    // Create has just appended to m_owned, so back() is the cross promotion. Another Create
    // between the two lines would make this point at the wrong placement.
    m_crossPromo = m_owned.back().get();
    Create(std::make_shared<PortfolioPromoAdPlacement>(*this), false);
    m_portfolioPromo = m_owned.back().get();
    m_isAdsInited = true;
}

// The reference is taken before the move, which leaves the parameter null. m_owned alone keeps the
// placement alive; the registry and m_interstitials hold plain Refs to it.
void Ads::Create(std::shared_ptr<AdPlacement> placement, bool isInterstitial) {
    AdPlacement& added = *placement;
    m_owned.push_back(std::move(placement));
    added.Add();
    if (isInterstitial) m_interstitials.push_back(&added);
}

// Drops the Refs before the owners. A video still running survives this, because CoShowHeldVideo
// shares its ownership, and it ends as failed once it finds itself out of the registry.
void Ads::Reset() {
    m_placements.clear();
    m_interstitials.clear();
    m_crossPromo = {};
    m_portfolioPromo = {};
    m_owned.clear();
    m_isAdsInited = false;
}

// The handlers are bound to this object, so they are taken off the SDK before it goes.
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
    // Entered before the SDK hears of the name, so that a report during the call below already
    // finds its placement. A second placement of the same name replaces the first.
    m_placements[name] = &placement;
    SessionManager::Instance()->Ads().AddPlacement(name);
    Log::Info("Added ad placement: {}", name);
}

// Position and size are fractions of the screen: 0, 0, 1, 1 covers all of it.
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
        // Hidden is enough only for placements that say so through CanShowHidden; a rewarded video
        // must be Ready.
        return state == State::Ready || (state == State::Hidden && placement.CanShowHidden());
    } catch (const std::invalid_argument&) {
        return false;
    }
}

bool Ads::IsReady(std::string_view name) const {
    const Ref<AdPlacement> placement = Find(name);
    return placement && placement->IsReady();
}

// Looser than IsReady: any state but Failed will do, and a registered placement counts as
// available even while there is no session.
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

// Failed also stands for an unregistered name, a missing session and a name the SDK rejects, so
// callers need no separate error path.
Ads::State Ads::GetState(const AdPlacement& placement) const {
    if (!Find(placement.Name()) || !HasSession()) return State::Failed;
    try {
        return SessionManager::Instance()->Ads().GetState(placement.Name());
    } catch (const std::invalid_argument& error) {
        Log::Error("The ads know no placement {}: {}", placement.Name(), error.what());
        return State::Failed;
    }
}

// Checks neither CanShow nor automation, which the placement's own Show does before it gets here.
// AdShown fires only if the SDK accepted the show.
bool Ads::Show(AdPlacement& placement) {
    const bool isShown = HasSession() && SessionManager::Instance()->Ads().Show(placement.Name());
    if (isShown) {
        EventManager::Fire<GameEvents::AdShown>();
    } else {
        Log::Warning("Showing Ad placement {} failed", placement.Name());
    }
    return isShown;
}

// Goes through the virtual Show, so the placement's own conditions apply; a rewarded video refuses
// and gives false.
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

// Events are dropped until Init has run to its end, and again after a Reset.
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

// The placement runs its hide callbacks first, then the signal fires, and only then does the flag
// change: on a Hidden report, both still read IsShowingAd as true.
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

// For a rewarded video this releases the waiting CoShowVideo; other placements ignore it.
void Ads::OnRewardResult(const std::string& name, RewardResult result, const std::string& voucherId) {
    Log::Info("Ads.OnRewardResult for {}: {} ({})", name, result, voucherId);
    const Ref<AdPlacement> placement = Find(name);
    if (!placement) return Log::Warning("Placement handler not found: {}", name);
    placement->OnRewardResult(result, voucherId);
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
    // The second test covers a video from its start until its result, including the time before
    // the SDK reports it as Shown.
    return ads && (ads->IsShowingAd() || ads->IsWaitingForVideoReward());
}

}  // namespace quillby::game
