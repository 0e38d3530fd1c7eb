#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game/common/level_leaving_interrupt_reason.h"
#include "game/prelude.h"
#include "shared/config/economy/item_bundle.h"
#include "shared/config/session_configuration.h"

namespace quillby::meta {
class MetaGameEvent;
struct LevelOutcome;
}  // namespace quillby::meta

namespace quillby::game {

class ILevelFlow;
class ILevelStartPopup;

// What giving a level up now would cost an event, as an overlay of the give-up shows it: the reason, which the
// analytics report, and the tags of the overlay that show it, each set to its value in turn. Of the costs of several
// events the overlay shows the one of the highest `rank`, the first in the list of the event flows among equals.
struct GiveUpCost {
    LevelLeavingInterruptReason reason = LevelLeavingInterruptReason::None;
    int rank = 0;
    std::vector<std::pair<std::string, bool>> tags;

    explicit operator bool() const { return reason != LevelLeavingInterruptReason::None; }
    // Sets the tags on `overlay`, once those that `shown` holds, set by the cost shown before, are set false again;
    // `shown` then holds those that this cost sets true. An event may show a layout of its own so.
    void ShowTags(UIView& overlay, std::vector<std::string>& shown) const;
};

// What the live events add to a level flow: their part of its popups, their boosters, and their count of its wins.
// The league, the win streak and double tokens each have one; `EventFlowHost` makes several into one. It stands beside
// `ILevelFlow`, which hands it out, so that the level and its popups tell the events of a level without including them.
class IEventFlow {
public:
    virtual ~IEventFlow() = default;

    // What the running events would take from a player who gives up a level of `levelFlow`, which may be null, as
    // the events' level-fail overlay shows it. Defined beside the overlay.
    static LevelLeavingInterruptReason LevelFailInterruptReason(const ILevelFlow* levelFlow);
    // The flows of the events that exist now, running or ended, in the order of the game's list. Defined by the game's
    // flows, which keep that list.
    static std::vector<std::shared_ptr<IEventFlow>> ExistingFlows();
    // Of the existing events' flows, the cost of the highest rank that `cost` finds, each flow judging for itself
    // whether its event would lose; none when no event would.
    template <typename Cost>
    static GiveUpCost HighestCost(Cost&& cost) {
        GiveUpCost highest;
        for (const std::shared_ptr<IEventFlow>& flow : ExistingFlows()) {
            GiveUpCost found = cost(*flow);
            if (found && (!highest || found.rank > highest.rank)) highest = std::move(found);
        }
        return highest;
    }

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
    // What a give-up now, of a level of `levelFlow`, which may be null, would make the event lose, as the events'
    // level-fail overlay shows it. None by default.
    virtual GiveUpCost LevelFailCost(const ILevelFlow* levelFlow) const {
        (void)levelFlow;
        return {};
    }
    // What the next win of `levelFlow` would reach in the event and a give-up now forgoes, as the out-of-moves popup's
    // loss overlay shows it. None by default.
    virtual GiveUpCost NextWinCost(const ILevelFlow& levelFlow) const {
        (void)levelFlow;
        return {};
    }

    // The popup of `reward`, which `gameEvent`, ended, has just paid and the player has claimed: the event's state no
    // longer holds it. Null when the event is another's or shows nothing there. Asked whether the event runs or not.
    virtual Ref<Popup> ShowEventResultsPopup(const meta::MetaGameEvent& gameEvent, const ItemBundle& reward) = 0;
};

}  // namespace quillby::game
