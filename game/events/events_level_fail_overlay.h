#pragma once

#include <string>
#include <vector>

#include "engine/render/sprite.h"
#include "game/common/level_leaving_interrupt_reason.h"
#include "game/flow_api/event_flow.h"
#include "game/prelude.h"

namespace quillby::game {

class ILevelFlow;
class WinStreakReward;

// On the popups that give a level up: what failing it costs in the event that matters most, by one of four layouts.
// A win streak falls back a level; the league's donut for this level degrades, or, in a level played with double
// tokens, the bonus is lost; a Secrets week loses the tokens of the level. It is hidden until the popup shows it by
// its tag "eventsOverlayVisible", and it fills itself each time it is shown.
//
// Tags: "donutType" (the key of the donut after the failure).
class EventsLevelFailOverlay : public UIView {
public:
    // Donut pictures by the number of tries, one for each try and one for after the last.
    static constexpr int DONUT_SPRITES = 4;

    static void Describe(Fields<EventsLevelFailOverlay>& fields);

    // What giving the level up would lose; the running events decide, the first of them that would punish it.
    static LevelLeavingInterruptReason GetInterruptReason(const ILevelFlow* levelFlow);

    // Shows the layout of what giving up this level would lose, or hides the overlay when it would lose nothing. It
    // does so by itself, for the level being played, each time it is shown.
    void Fill(const ILevelFlow* levelFlow);

protected:
    void OnStart() override;
    void OnEnabled() override;

private:
    static GiveUpCost EventsCost(const ILevelFlow* levelFlow);
    void ShowWinStreak();
    void ShowDonut();
    void ShowSecretsTokens(const ILevelFlow* levelFlow);

    Ref<SceneObject> m_winStreakLayout;
    Ref<SceneObject> m_zudezIzadLayout;
    Ref<SceneObject> m_secretsLayout;
    Ref<SceneObject> m_doubleTokenLayout;
    Ref<WinStreakReward> m_winStreakReward;
    Ref<WinStreakReward> m_winStreakRewardRegressed;
    Ref<Image> m_donutCurrent;
    Ref<Image> m_donutRegressed;
    std::vector<Ref<Sprite>> m_donutSprites;
    Ref<SceneObject> m_energyIcon;
    Ref<SceneObject> m_secretTokenCounter;
    Ref<Text> m_secretTokenCountText;
    std::vector<std::string> m_costTags;  // Set true by the event's cost shown last.
    bool m_waitsForHost = false;
};

}  // namespace quillby::game
