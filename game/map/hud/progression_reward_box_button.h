#pragma once

#include "game/flow_api/game_flow.h"
#include "game/prelude.h"
#include "shared/config/economy/item_bundle.h"
#include "shared/config/economy/progression_rewards.h"

namespace quillby::game {

// The reward box on the map: it says at which level the next box is earned, and opens the boxes that have been won.
// Opening one plays its claim, shows what was inside and flies that into the top bar, then goes on to the next.
//
//     if (box->CanClaim()) co_yield Co::Wait(box->Claim());
class ProgressionRewardBoxButton : public UIView, public IProgressionRewardBox {
public:
    struct Animations {
        static void Describe(Fields<Animations>& fields);

        std::string visible = "visible";
        std::string claim = "claim";
        std::string hidden = "hidden";
        std::string appear = "appear";
    };

    static void Describe(Fields<ProgressionRewardBoxButton>& fields);

    bool CanClaim() const override { return m_unclaimedBundle.has_value(); }
    Routine Claim() override;

    const std::optional<ProgressionRewardBox>& NextBox() const { return m_box; }

protected:
    void OnAwake() override;
    void OnEnabled() override;

private:
    void Init();
    void OnPopupClosed();
    Steps CoClaim();
    Steps CoFlyInFromCollection();
    void LowerCanvas();
    void PlayClip(const std::string& clip);
    bool HasClip(const std::string& clip) const;

    Ref<Animation> m_animator;  // May be absent.
    Animations m_animations;
    bool m_tweenFromCollectionViewItem = false;
    Ref<SceneObject> m_boxVisibilityObject;

    std::optional<ProgressionRewardBox> m_box;
    bool m_isClaiming = false;
    bool m_isInitialized = false;
    std::optional<ItemBundle> m_unclaimedBundle;

    struct Sorting {
        bool overrideSorting = false;
        std::string layer;
        int order = 0;
    };
    std::optional<Sorting> m_raisedCanvas;  // How the box's canvas was sorted before it flew over the case file.
};

}  // namespace quillby::game
