#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/common/level_end_reason.h"
#include "game/events/zudez_izad/zudez_izad_badge.h"
#include "game/prelude.h"
#include "shared/config/economy/item_bundle.h"

namespace quillby {
struct CompetitiveLeagueConfig;
}  // namespace quillby

namespace quillby::meta {
class MetaGame;
struct LeagueSaveData;
}  // namespace quillby::meta

namespace quillby::game {

// The league's driver on the map and in the level start popup. After a level it pops in with the points the level
// earned and the player's rank; it hands out a waiting join or personal-goal reward and shows the race's introduction
// once a race. Once a race has ended it sends what the server has not heard yet, waits for the final reward, keeps
// the final standings on the device, claims the reward with the leaderboard or a box, and celebrates a promotion.
//
//     co_yield Co::WaitOrContinue(icon->ShowIcon(reason, event->WasActiveAtLevelStart()));
//     icon->AllowActions();
class ZudezIzadRewardIcon : public ZudezIzadBadge {
public:
    NESTED_ENUMERATION(EventState, Undefined = 0, Running = 1, Unrewarded = 2, WaitingRewards = 3, CachedResults = 4);

    static void Describe(Fields<ZudezIzadRewardIcon>& fields);

    // None when the icon hides itself, or waits for the map's top bar to show.
    Routine ShowIcon(LevelEndReason levelEndReason, bool wasActive);
    // Once the caller's own sequence is over, the icon may hand out the race's end.
    void AllowActions() { m_allowActions = true; }
    bool ActionsAllowed() const { return m_allowActions; }
    // While another widget shows something, the icon waits with its own popups.
    void BlockActions() { ++m_actionsBlocked; }
    void ResumeActions() { --m_actionsBlocked; }
    void Hide();
    void CheckState();
    EventState State() const { return m_eventState; }
    std::shared_ptr<meta::ZudezIzadEvent> GetZudezIzadEvent() const;
    Ref<Sprite> GetRewardBoxSprite(int position) const;
    bool ShouldBlockUIFlow() const;

    void OnUpdate() override;

protected:
    void OnAwake() override;

private:
    void UpdateContent();
    int GetRank() const;
    void ShowRank(int rank);
    void ActivateHidden();
    // The steps of a frame: the next race taken up, the time left, and an ended race's results followed.
    void FollowNextRace();
    void UpdateTimer();
    void AdvanceRaceEnd();
    void StartRewardFlow();
    bool NothingToWaitFor() const;
    Steps CoShowIcon(LevelEndReason levelEndReason, bool wasActive);
    Steps CoPlayScoreAnimation();
    Steps CoGiveParticipationReward(std::shared_ptr<meta::ZudezIzadEvent> event);
    // The steps of an ended race's final reward: the standings kept, the prize, the promotion, the next race.
    Steps CoGiveEventRewards(std::shared_ptr<meta::ZudezIzadEvent> event);
    void KeepFinalStandings(const meta::ZudezIzadEvent* event, int league);
    // `config` is the terms of `league`, the race's, if it has them, and lives as long as `event`.
    Steps CoShowFinalPrize(Ref<meta::MetaGame> metaGame, std::shared_ptr<meta::ZudezIzadEvent> event, ItemBundle bundle,
                           const CompetitiveLeagueConfig* config, int league, int position);
    Steps CoCelebratePromotion(meta::LeagueSaveData leagues);
    void ShowWhatFollows(bool hadRace);
    Steps CoShowIntroPopup();
    Steps CoFlush();

    Ref<SceneObject> m_scoreFloater;
    std::vector<Ref<Sprite>> m_rewardIcons;  // By the tries the last level took, 0 to 3.
    Ref<Sprite> m_rewardBoxSprite;
    std::vector<Ref<Sprite>> m_positionRewardBoxSprites;  // By final position, the first's first.
    Ref<RectTransform> m_scoreIconContainer;
    Ref<SceneObject> m_doubleTokenIconTemplate;
    Ref<Animation> m_scoreAnimation;
    std::string m_scoreAppear;
    std::string m_scoreAppearFast;

    Routine m_animCo;
    Routine m_rewardsCo;  // At most one hand-out of the final rewards at a time.
    Routine m_flushCo;    // Asking the server for an ended race's results.
    std::shared_ptr<meta::ZudezIzadEvent> m_zudezIzadEvent;
    EventState m_eventState = EventState::Undefined;
    bool m_allowActions = false;
    int m_actionsBlocked = 0;
    int m_shownRank = 0;
    bool m_delayedInit = false;
    LevelEndReason m_delayedLevelEndReason{};
    bool m_delayedWasActive = false;
    bool m_showingIcon = false;
    bool m_iconShowed = false;
    Vec3 m_originalScale{1, 1, 1};
};

}  // namespace quillby::game
