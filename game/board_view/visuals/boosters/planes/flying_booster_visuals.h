#pragma once

#include <string>

#include "engine/animation/skeleton.h"
#include "game/prelude.h"
#include "shared/config/board/board_enums.h"

namespace quillby::game {

// A paper plane in the air, plain or carrying a booster. `PlaneVisualsController` moves it; it plays the clips of its
// launch, flight and landing, and leans the way it is going.
class FlyingBoosterVisuals : public Behaviour {
public:
    static void Describe(Fields<FlyingBoosterVisuals>& fields);

    Steps Launch(TileType comboType, int sortingIndex);
    // The direction's length is the speed, up to 1.
    void SetDirection(Vec2 direction, float dt);
    // At a ratio of 1 it has that scale, and its shadow falls that far below it.
    void SetAltitude(float ratio, float scale, float altitude);
    Steps Land();
    // Strikes where it has landed, and makes it ready for another flight.
    void Dispose();

    bool HasLanded() const { return m_hasLanded; }
    void SetHasStartedMoving(bool hasStarted) { m_hasStartedMoving = hasStarted; }
    void SetTargetPosition(Vec2 position) { m_targetPosition = position; }

private:
    enum class State { None, Launching, Idle, Fly, WaitForLanding, Landing };
    enum Track { MAIN, LEFT, RIGHT, DOWN, UP, BOMB_SCALE };

    void SetAnimator(TileType comboType);
    const std::string& SkinFor(TileType comboType) const;
    void SetState(State state);
    void Lean(Vec2 direction, float dt);
    bool IsWithin(float distance) const;

    Ref<Skeleton> m_animatorDefault;
    Ref<Skeleton> m_animatorCombo;
    Ref<Transform> m_shadow;
    std::string m_launchClip;
    std::string m_flyClip;
    std::string m_flyClipUp;
    std::string m_flyClipDown;
    std::string m_flyClipLeft;
    std::string m_flyClipRight;
    std::string m_flyClipBombScale;
    std::string m_landing;
    std::string m_inPlaceLanding;
    std::string m_idleClip;
    std::string m_waitForLanding;
    std::string m_skinDefault;
    std::string m_skinComboBomb;
    std::string m_skinComboLcVt;
    std::string m_skinComboLcHz;
    Ref<SceneObject> m_particleHit;

    Vec2 m_direction;
    Ref<Skeleton> m_animator;
    bool m_hasLanded = false;
    bool m_hasStartedMoving = false;
    Vec2 m_targetPosition;
    State m_state = State::None;
};

}  // namespace quillby::game
