#pragma once

#include <string>
#include <vector>

#include "game/board_view/visuals/common/drawn_visuals.h"

namespace quillby::game {

// A box that shows one item for each hit point, and gives one up to the HUD at every hit.
class BoxOfStuffVisualsBase : public DrawnVisuals {
public:
    // RadialSlideOut first slides the item out along its anchor's up.
    NESTED_ENUMERATION(ItemTweenType, None, RadialSlideOut);

    struct Animations {
        static void Describe(Fields<Animations>& fields);

        std::string damaged = "damaged";
        std::string collected = "collected";
        std::string preCollect = "preCollect";
    };

    static void Describe(Fields<BoxOfStuffVisualsBase>& fields);

    void PostInit(MatchGroup group) override;
    void Dispose(bool immediate) override;
    void SetVisible(bool visible) override;
    void SetSortingLayer(SortingLayerId layer) override;
    void SetSortingOrder(int order) override;
    Steps CoCollected() override;
    Steps CoActivated(BoosterCombinations combination, bool willActivateAgain) override;

    int ItemCount() const { return static_cast<int>(m_items.size()); }

protected:
    struct Item {
        Ref<SceneObject> sceneObject;
        MatchGroup group = MatchGroup::None;
    };

    virtual void ApplySkin(MatchGroup group) = 0;

    // On the next free anchor, or on the box itself when there is none.
    Ref<SceneObject> AddItem(Ref<SceneObject> itemTemplate, MatchGroup group = MatchGroup::None);
    // Out of the box's list, with the effect of its leaving.
    Ref<SceneObject> TakeItem(size_t index);
    void FlyItemToHud(Ref<SceneObject> item) const;
    void DisposeItems(bool immediate);
    void SortItems() const;
    void PlayHit(int hitPointsLeft) const;
    // As a still pose.
    static bool SetSkeletonSkin(const SceneObject& item, MatchGroup group);

    std::vector<Item> m_items;
    bool m_usePool = true;

private:
    std::vector<Ref<Transform>> m_itemAnchors;
    ItemTweenType m_itemTweenType = ItemTweenType::None;
    FxList m_itemCollectedFx;
    FxList m_activationFx;
    std::string m_activatedAudioEvent;
    Ref<Animation> m_animator;
    Animations m_animations;
    bool m_useParticleCacheForActivationFx = true;

    SortingLayerId m_sortingLayer = SortingLayerId::Default;
    int m_sortingOrder = 0;
};

}  // namespace quillby::game
