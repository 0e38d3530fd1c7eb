#pragma once

#include "game/prelude.h"

namespace quillby::game {

class ObjectiveItemTemplates;

// What the banners that slide over the start and the end of a level have in common. The level scene shows one and
// later hides it, and then it destroys itself.
class ObjectivesBanner : public UIView {
public:
    static void Describe(Fields<ObjectivesBanner>& fields);

    // To be set before it is shown.
    void SetIsLevelComplete(bool isLevelComplete) { m_isLevelComplete = isLevelComplete; }
    bool IsLevelComplete() const { return m_isLevelComplete; }

    // The clip that takes it away makes the call, by way of `SpawnLevelCompleteCoins`.
    void HideObjectivesBanner(Callback<> spawnLevelCompleteCoinsCallback = {});
    void SpawnLevelCompleteCoins();
    void InitObjectives();

protected:
    struct ObjectLinks {
        static void Describe(Fields<ObjectLinks>& fields);

        Ref<ObjectiveItemTemplates> objectiveTemplates;
        Ref<RectTransform> itemsParent;
        Ref<Text> objectiveLabel;
        Ref<Animation> animator;
    };

    struct Animations {
        static void Describe(Fields<Animations>& fields);

        std::string objectivesAppear = "objectivesAppear";
        std::string objectivesDisappear = "objectivesDisappear";
        std::string levelCompleteAppear = "levelCompleteAppear";
        std::string levelCompleteDisappear = "levelCompleteDisappear";
    };

    void OnStart() override;
    virtual Steps CoShow();
    virtual Steps CoHide();

    // These tell the level. Unless overridden, they speak as an event's banner.
    virtual void OnAppearing();
    virtual void OnDisappeared();
    // Whether even an objective with nothing to do is kept from showing as done.
    virtual bool HoldsItemsOpen() const { return false; }

    void PlayAppear();
    void PlayDisappear();
    Steps CoDestroyAfterClip();

    ObjectLinks m_objectLinks;
    Animations m_animations;

private:
    void BuildItems();

    Callback<> m_spawnLevelCompleteCoinsCallback;
    bool m_isLevelComplete = false;
};

}  // namespace quillby::game
