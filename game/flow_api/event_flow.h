#pragma once

#include <vector>

#include "game/common/level_leaving_interrupt_reason.h"
#include "game/prelude.h"
#include "shared/config/session_configuration.h"

namespace quillby::meta {
class MetaGameEvent;
struct LevelOutcome;
}  // namespace quillby::meta

namespace quillby::game {

class ILevelFlow;
class ILevelStartPopup;

// What the live events add to a level flow: their part of its popups, their boosters, and their count of its wins.
// The league, the win streak and double tokens each have one; `EventFlowHost` makes several into one. It stands beside
// `ILevelFlow`, which hands it out, so that the level and its popups tell the events of a level without including them.
class IEventFlow {
public:
    virtual ~IEventFlow() = default;

    // What the running events would take from a player who gives up a level of `levelFlow`, which may be null, as
    // the events' level-fail overlay shows it. Defined beside the overlay.
    static LevelLeavingInterruptReason LevelFailInterruptReason(const ILevelFlow* levelFlow);

    virtual bool IsActive() const = 0;
    virtual Routine TryStartFlow(Ref<SceneElement> host) = 0;
    virtual Routine ResumeFlow(Ref<SceneElement> host) = 0;
    // Whether the map waits for the event screens before it goes on.
    virtual bool ShouldBlockUIFlow() const = 0;
    // The screens of the running events.
    virtual Routine TryStartUIFlow(Ref<SceneElement> host) = 0;
    // While the level start popup is set up: an event shows its badge there, by a tag or an appearing step.
    virtual void InitLevelStartPopup(Ref<ILevelStartPopup> popup) = 0;
    virtual std::vector<PreGameBooster> GetAdditionalPreGameBoosters() const = 0;

    virtual void OnLevelPreStarted() = 0;
    virtual void OnLevelStarted(ILevelFlow& levelFlow) = 0;
    virtual void OnLevelCompleted(ILevelFlow& levelFlow, const meta::LevelOutcome& outcome) = 0;
    virtual void OnLevelFailed(ILevelFlow& levelFlow, const meta::LevelOutcome& outcome) = 0;
    virtual bool InterruptLeavingLevel(Ref<Popup> popup) = 0;
    virtual void LeaveLevelCanceled() = 0;

    // The popup of what `gameEvent`, which has ended, has just paid, once its reward is claimed; null when the event
    // is another's or shows nothing there. Asked whether the event runs or not.
    virtual Ref<Popup> ShowEventResultsPopup(const meta::MetaGameEvent& gameEvent) = 0;
};

}  // namespace quillby::game
