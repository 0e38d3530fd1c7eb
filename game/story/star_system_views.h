#pragma once

#include "game/prelude.h"

namespace quillby::game {

// Says that a quest costs more stars than the player has, and offers a level to earn them.
class OutOfStarsPopup : public Popup {
public:
    static void Describe(Fields<OutOfStarsPopup>& fields);

    // "OnPlay" (Callback<>) and "detail" (the quest).
    void SetContent(ContentTable content) override;
    void PlayClicked();
    void CloseClicked();
};

// Explains how stars unlock the story, over the picture of the place the player is in.
class StarSystemInfoPopup : public Popup {
public:
    static void Describe(Fields<StarSystemInfoPopup>& fields);

    void CloseClicked();

protected:
    void OnStart() override;
};

// Shows or hides its object by whether the star system is on, once, when it starts.
class StarSystemVisibility : public Behaviour {
public:
    NESTED_ENUMERATION(Behavior, Shown, Hidden);

    static void Describe(Fields<StarSystemVisibility>& fields);

protected:
    void OnStart() override;

private:
    Behavior m_behaviorInStarSystem = Behavior::Shown;
};

}  // namespace quillby::game
