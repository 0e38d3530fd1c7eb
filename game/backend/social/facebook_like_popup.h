#pragma once

#include "game/common/level_end_reason.h"
#include "game/prelude.h"

namespace quillby::meta {
enum class GameState;
}

namespace quillby::game {

class RewardItemView;

// Asks the player to like the game's page, opens it, and hands out the reward when they are back.
class FacebookLikePopup : public Popup {
public:
    NESTED_ENUMERATION(PopupState, Idle, OpeningFacebook, GameHasGoneToBackground, GivingRewards);

    static void Describe(Fields<FacebookLikePopup>& fields);

    // After a level. The routine ends when the popup has closed, and is empty when it is not due.
    static Routine TryShow(meta::GameState gameState, LevelEndReason levelEndReason);
    static bool ShouldShow();

    void LikeClicked();
    void CloseClicked();

protected:
    void OnAwake() override;
    // A desktop goes on running behind its browser.
    void OnApplicationFocus(bool hasFocus) override { OnApplicationPause(!hasFocus); }
    void OnApplicationPause(bool isPaused) override;

private:
    void SetPopupState(PopupState state);
    Steps CoOpenFacebook();
    Steps CoGiveRewards();

    Ref<SceneObject> m_rewardContainer;
    Ref<RewardItemView> m_rewardTemplate;
    PopupState m_popupState = PopupState::Idle;
};

// Leads to that popup, and shows until the page has been liked.
class FacebookLikeButton : public Behaviour {
public:
    static void Describe(Fields<FacebookLikeButton>& fields);

    void Clicked();

protected:
    void OnAwake() override;
};

}  // namespace quillby::game
