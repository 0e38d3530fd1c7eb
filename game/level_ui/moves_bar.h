#pragma once

#include "engine/render/sorting.h"
#include "game/prelude.h"

namespace quillby::game {

// Shows the moves that are left, frets when they are few, and sends those of a won level to the board as boosters.
class MovesBar : public Behaviour {
public:
    static void Describe(Fields<MovesBar>& fields);

    Ref<RectTransform> TweenTarget() const { return m_objectLinks.tweenTarget; }

    // Ends when the move has landed at that point of the world.
    Routine TweenMoveToGrid(Vec3 position);

protected:
    void OnAwake() override;

private:
    struct ObjectLinks {
        static void Describe(Fields<ObjectLinks>& fields);

        Ref<Text> movesAmountText;
        Ref<RectTransform> tweenTarget;
        Ref<SceneObject> movesToBoostersTrailFxTemplate;
        Ref<SceneObject> movesToBoostersHitFxTemplate;  // Has to deactivate itself.
        Ref<Animation> animator;
    };

    struct Animations {
        static void Describe(Fields<Animations>& fields);

        std::string idle = "idle";
        std::string movesLow = "movesLow";
    };

    void OnGamelogicInitialized();
    void ShowMoves(int moves);
    void OnMovesLow(bool active);
    void OnPowerUpHighlighted(bool highlightVisible);
    Steps CoTweenMoveToGrid(Vec3 target);

    ObjectLinks m_objectLinks;
    Animations m_animations;
    Color m_zeroMovesColor;
    SortingLayerId m_sortingLayerName = SortingLayerId::Default;

    Color m_normalColor;
    Ref<Canvas> m_canvas;
};

}  // namespace quillby::game
