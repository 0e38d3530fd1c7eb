#pragma once

#include "game/prelude.h"

namespace quillby::game {

// The map's gift box, shown while a video can open it: the player watches, and the box's rewards follow.
class GiftBoxButtonHandler : public Behaviour {
public:
    static void Describe(Fields<GiftBoxButtonHandler>& fields);

    void OnWatchAd();

protected:
    void OnEnabled() override;

private:
    void StartAvailabilityLoop();
    Steps CoUpdateAvailability();
    void SetChestStatus(bool show);
    void Rewarded(const std::string& sourceId);

    Ref<SceneObject> m_button;
    bool m_analyticsSent = false;
};

// Opens the full-screen promotion of the maker's other games, from a level on that the configuration sets. It decides
// once, after the login.
class PortfolioPromoButton : public Behaviour {
public:
    static void Describe(Fields<PortfolioPromoButton>& fields);

    void Clicked();

protected:
    void OnAwake() override;

private:
    void Init();

    bool m_analyticsSent = false;
};

}  // namespace quillby::game
