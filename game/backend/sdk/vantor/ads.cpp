/*
 * Keeps each named placement supplied with an ad and moves it through its states. A placement
 * starts Hidden; the runtime's update loads an ad for it, which makes it Ready or Failed. Show
 * takes a Ready one to Shown, and the network's result returns it to Hidden, so the next update
 * loads again. Failed ones wait until the game is activated.
 */
#include "game/backend/sdk/vantor/ads.h"

#include <stdexcept>

#include "engine/platform/screen.h"
#include "game/backend/sdk/vantor/analytics.h"
#include "game/backend/sdk/vantor/runtime.h"
#include "game/backend/sdk/vantor/session.h"
#include "game/services/device_services.h"

namespace quillby::game::Vantor {
namespace {

void RequireId(const std::string& placement) {
    if (placement.empty()) throw std::invalid_argument("Placement identifier cannot be null or empty");
}

}  // namespace

Ads::Ads(Session& session) : m_session(&session) {
    Runtime::Get().Updated.Add(this, &Ads::LoadMissingAds);
    Runtime::Get().Activated.Add(this, &Ads::RetryFailedAds);
}

// Adding an id again only changes its area; its state and any load under way are kept. An x of
// 0.25 with a width of 0.5 covers 0.25 to 0.75.
void Ads::AddPlacementNormalized(const std::string& placement, float x, float y, float width, float height) {
    RequireId(placement);
    m_placements[placement].area = Rect::FromMinMax({x, y}, {x + width, y + height});
}

Ads::Placement& Ads::Find(const std::string& placement) {
    RequireId(placement);
    Placement* found = FindValue(m_placements, placement);
    if (!found) throw std::invalid_argument(placement + " is not a valid placement identifier");
    return *found;
}

// The handler hears only of real changes; setting the same state again is silent.
void Ads::SetState(const std::string& placement, State state) {
    if (std::exchange(Find(placement).state, state) != state) Deliver(m_stateChanged, placement, state);
}

void Ads::LoadMissingAds() {
    IAdNetwork* network = DeviceServices::Get().adNetwork;
    if (!network || !m_isSessionStarted || !m_session || !m_session->IsInitialized()) return;

    for (auto& [id, placement] : m_placements) {
        // The exchange runs only for a Hidden placement and marks it as loading, so later updates
        // do not ask for a second ad before the first answer.
        if (placement.state != State::Hidden || std::exchange(placement.isLoading, true)) continue;
        network->Load(id, {this, [this, id](bool hasAd) {
                               Find(id).isLoading = false;
                               SetState(id, hasAd ? State::Ready : State::Failed);
                           }});
    }
}

// Sets the state directly, so the state handler is not told of this change.
void Ads::RetryFailedAds() {
    for (auto& [id, placement] : m_placements) {
        if (placement.state == State::Failed) placement.state = State::Hidden;
    }
}

bool Ads::Show(const std::string& placement) {
    if (GetState(placement) != State::Ready) return false;

    SetState(placement, State::Shown);
    // Turns the area into pixels: half the width and the full height of a 1920 by 1080 screen give
    // 960 and 1080.
    const Vec2 pixels = Find(placement).area.Size() * Screen::Size();
    Deliver(m_sizeChanged, placement, int(pixels.x), int(pixels.y));
    DeviceServices::Get().adNetwork->Show(placement,
                                          {this, [this, placement](RewardResult result, const std::string& voucherId) {
                                               // The reward is delivered before the state turns
                                               // Hidden, so its handler runs while the placement
                                               // still counts as Shown.
                                               Deliver(m_rewardResult, placement, result, voucherId);
                                               SetState(placement, State::Hidden);
                                           }});
    return true;
}

// Leaves the state alone; it changes when the network reports the result to the callback given in
// Show.
void Ads::Hide(const std::string& placement) {
    if (GetState(placement) == State::Shown) DeviceServices::Get().adNetwork->Hide(placement);
}

void Ads::TrackEvent(const std::string& placement, EventType type, const std::string& adId) {
    // Looked up first, so an unknown id throws even for the availability events, which are
    // otherwise accepted in any state.
    const State state = GetState(placement);
    if (type == EventType::Available || type == EventType::Unavailable) {
        Analytics::LogSdkEvent(type == EventType::Available ? "ads_placement_available" : "ads_placement_unavailable",
                               {{"placement", placement}});
    } else if (state == State::Hidden || state == State::Failed) {
        throw std::logic_error(fmt::format("You are not allowed to post {} event for the given placement", type));
    } else {
        DeviceServices::Get().adNetwork->Track(placement, type, adId);
    }
}

}  // namespace quillby::game::Vantor
