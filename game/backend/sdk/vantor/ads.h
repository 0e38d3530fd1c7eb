#pragma once

#include <map>
#include <string>

#include "base/record/enumeration.h"
#include "game/backend/sdk/vantor/async_service.h"

namespace quillby::game::Vantor {

// Named places for ads. Once the session has a player and the game has started the ads session, each keeps an ad
// loaded from the device's ad network, and reports what becomes of it. An id that is empty or was never added throws.
class Ads : public AsyncService {
public:
    NESTED_ENUMERATION(State, Hidden, Shown, Expanded, Ready, Failed);
    NESTED_ENUMERATION(EventType, Impression, Click, Available, Unavailable);
    NESTED_ENUMERATION(RewardResult, RewardCanceled, RewardCompleted, RewardConfirmed, RewardFailed);

    explicit Ads(Session& session);

    // Nothing is asked of the ad network before this, so a player who has not consented is shown and sent nothing.
    void StartSession() { m_isSessionStarted = true; }
    bool IsSessionStarted() const { return m_isSessionStarted; }

    void AddPlacement(const std::string& placement) { AddPlacementNormalized(placement, 0, 0, 1, 1); }
    // In fractions of the screen.
    void AddPlacementNormalized(const std::string& placement, float x, float y, float width, float height);

    // False unless it is ready.
    bool Show(const std::string& placement);
    void Hide(const std::string& placement);
    State GetState(const std::string& placement) { return Find(placement).state; }
    void TrackEvent(const std::string& placement, EventType type, const std::string& adId = {});

    void SetStateChangedHandler(Callback<const std::string&, State> handler) { m_stateChanged = std::move(handler); }
    void SetSizeChangedHandler(Callback<const std::string&, int, int> handler) { m_sizeChanged = std::move(handler); }
    // With the voucher by which the network vouches for a finished video, empty for any other result.
    void SetRewardResultHandler(Callback<const std::string&, RewardResult, const std::string&> handler) {
        m_rewardResult = std::move(handler);
    }

private:
    struct Placement {
        Rect area;
        State state = State::Hidden;
        bool isLoading = false;
    };

    Placement& Find(const std::string& placement);
    void SetState(const std::string& placement, State state);
    void LoadMissingAds();
    void RetryFailedAds();

    Ref<Session> m_session;
    std::map<std::string, Placement> m_placements;
    Callback<const std::string&, State> m_stateChanged;
    Callback<const std::string&, int, int> m_sizeChanged;
    Callback<const std::string&, RewardResult, const std::string&> m_rewardResult;
    bool m_isSessionStarted = false;
};

}  // namespace quillby::game::Vantor
