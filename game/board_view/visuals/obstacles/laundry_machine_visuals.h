#pragma once

#include "game/board_view/visuals/common/skeleton_visuals.h"

// The two looks of the machine that gives a banknote for each hit, and leaves when its objective is met.
namespace quillby::game {

ENUMERATION(LaundryMachineAnimations, None = 0, Idle = 1, IdleActive = 2, Hit = 3, Waiting = 4, GiveNotes = 5,
            Disappear = 6);

// The legacy one. It starts to run after a while, or at its first hit, and only shows that it gives notes.
class LaundryMachineVisuals : public SkeletonVisuals<LaundryMachineAnimations> {
public:
    Steps CoDamaged(int hitPointsLeft, MatchGroup damageGroup) override;
    Steps CoCollected() override;

protected:
    void InitAnimations() override;

private:
    void StopIdleDelay();

    Routine m_idleCo;
};

// It runs in bursts, and each hit sends a note to the HUD, which counts when it lands.
class LaundryMachineVisualsReworked : public SkeletonVisuals<LaundryMachineAnimations> {
public:
    static void Describe(Fields<LaundryMachineVisualsReworked>& fields);

    Steps CoDamaged(int hitPointsLeft, MatchGroup damageGroup) override;
    // It stays until the last note has landed.
    Steps CoCollected() override;

protected:
    void InitAnimations() override;

private:
    void PlayOnce(LaundryMachineAnimations state, bool clearTracks);
    Steps CoFlyNotes(Ref<GridView> board, Ref<HudObjectiveItem> item);

    // How long it rests between bursts.
    float m_idleIntervalMin = 2;
    float m_idleIntervalMax = 5;
    Ref<SceneObject> m_hudItemTemplate;  // The note; its skeleton plays the clip of GiveNotes.
    Ref<Transform> m_hudItemSpawnPosition;
    float m_scale0 = 1;
    float m_scale1 = 1.5f;
    float m_scale0to1Duration = 0.4f;
    float m_scale0to1Delay = 0.1f;
    float m_flyToHudDelay = 0.2f;
    float m_flyToHudSpeed = 0.7f;
};

}  // namespace quillby::game
