#pragma once

#include "game/level_ui/banners/objectives_banner.h"

namespace quillby::game {

class DoubleTokenIcon;
class IPersonalGoalBanner;

// What a won level brought in the league: the score, counted up by a token multiplier if one is running, and after a
// win at the first try the way to the player's personal goals.
class EventLevelEndBanner : public ObjectivesBanner {
public:
    static void Describe(Fields<EventLevelEndBanner>& fields);

    EventLevelEndBanner() { SetIsLevelComplete(true); }

    void ShowObjectivesBanner();

protected:
    void OnStart() override;
    Steps CoShow() override;
    Steps CoHide() override;

private:
    void SetUpPersonalGoalBanner();
    Steps CoCountUp(int multiplier);

    std::vector<Ref<Sprite>> m_rewardIcons;  // By the number of failed tries.
    Ref<DoubleTokenIcon> m_doubleTokenIconTemplate;
    Ref<SceneObject> m_personalGoalBanner;
    Ref<IPersonalGoalBanner> m_personalGoalView;
    Ref<RectTransform> m_customRewardIconContainer;

    bool m_displayPersonalProgressBanner = false;
    std::optional<int> m_tokenMultiplier;
    int m_score = 0;  // Before the multiplier.
};

}  // namespace quillby::game
