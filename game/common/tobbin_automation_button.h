#pragma once

#include "engine/ui/events/pointer_event.h"
#include "framework/korvel.h"

namespace quillby::engine {
class BoxCollider;
class Button;
}  // namespace quillby::engine

namespace quillby::game {

using namespace korvel;

// Calls a template's method when it is clicked, with no look of a button and whatever lies over it: a press that
// reaches it by code, as the automation's does, is never in doubt.
class EventTrigger : public Behaviour, public engine::IPointerHandler {
public:
    static void Describe(Fields<EventTrigger>& fields);

    // Whenever it is clicked, by a pointer or by code.
    Signal<> Clicked;

    void OnPointerClick(engine::PointerEvent&) override;

private:
    MethodCall m_onClick;
};

// Says which element of the interface its object is, so that the automated player of the developer's build can find
// the elements that a finger could press now, weigh them by what they are and press one. It sits beside a button, a
// box collider or an event trigger; the player's build carries it and never reads it.
//
//     /Play: {is: _Button, BasicButton: PlayButtonPressed, TobbinAutomationButton: {element: LevelStartPlay}}
class TobbinAutomationButton : public Behaviour {
public:
    // Configurations store these numbers, so they are fixed. By hundreds: the meta-game's screens, the world map, the
    // location and the level's start, the level and its end, popups, the splash and the tutorial.
    NESTED_ENUMERATION(Element, None = 0, Collection = 1, Profile = 2, Settings = 3, Encounter = 4, Crafting = 5,
                       GemShop = 6, CoinShop = 7, ChangeAvatar = 8, SaveProfile = 9, ClaimEncounter = 10,
                       CraftItem = 11, CraftingSpeedUp = 12, CraftingUnlockSlot = 13, CraftingClaim = 14,
                       CollectionClaim = 15, Inventory = 16, InventoryTab = 17, InventoryItem = 18,
                       UseInventoryItem = 19, PurchaseInventoryItem = 20, FindItem = 21, CollectionFixers = 22,
                       InventoryShop = 23, GemShopItem = 24, CoinShopItem = 25, PurchaseIAP = 26, QuestHotspot = 27,
                       CheatQuest = 28, Leaderboard = 29, StarCounter = 30, WorldPlay = 101, QuestPlay = 102,
                       QuestClose = 103, WorldPlayLocation = 104, WorldPlayQuestLocation = 105, LocationPlay = 201,
                       LevelStartPlay = 202, LevelStartClose = 203, LocationHome = 204, LocationDig = 205,
                       LocationPreGameBooster = 206, LevelWinConfirm = 301, OutOfMovesContinue = 302,
                       OutOfMovesClose = 303, LevelFailedRetry = 304, LevelFailedClose = 305, ExitLevel = 306,
                       LevelPause = 307, PopupClose = 701, SplashPlay = 801, FTUESkip = 802, RestartCase = 803);

    static void Describe(Fields<TobbinAutomationButton>& fields);

    Element ElementType() const { return m_element; }
    void SetElementType(Element element) { m_element = element; }

    // Whether a finger could press it now: it is shown and switched on, and it is the topmost thing under its middle.
    // One with an event trigger needs only that to be on.
    bool IsClickable() const;
    // Presses it as a touch or a submit would, if it is clickable. Whether anything took the press.
    bool Click();

protected:
    void OnAwake() override;

private:
    Element m_element = Element::None;
    Ref<engine::Button> m_button;
    Ref<engine::BoxCollider> m_collider2D;
    Ref<EventTrigger> m_eventTrigger;
};

}  // namespace quillby::game
