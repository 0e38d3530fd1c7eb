#pragma once

#include <set>
#include <string>

#include "game/prelude.h"

namespace quillby {
struct Chapter;
struct Quest;
}  // namespace quillby

namespace quillby::game {

class LocationData;

// Stages the story's cutscenes in the location that the map shows, and keeps the blurred backdrop of that location
// ready for the levels played there.
//
// A quest's intro and outro, and the passage into a new case, play their tutorial scripts over the map. Each caller
// holds a lock while its cutscene is up; the HUD comes back, or stays away, when the last lock goes.
//
// TODO: the cutscenes of a case's end are not staged yet, so closing a case goes straight on; the backdrop is the
// location's level background as it stands, without a blur made ahead, and nothing is faded behind the scripts.
class CutsceneHandler : public SingletonBehaviour<CutsceneHandler> {
public:
    enum class CutsceneType { QuestIntro = 0, QuestOutro = 1 };

    // The quest's host, else the player.
    static std::string GetPlayerCharacterId(const Quest& quest);

    // None when the quest has no script of that kind.
    Routine PlayQuestCutscene(CutsceneType type, const Quest& quest, bool fadeBackground, bool showHud, bool& hasFTUE,
                              const void* lockObject);
    // Releases the lock; the last one shows or hides the HUD. None: nothing fades.
    TweenHandle Hide(const void* lockObject, bool showHud);
    void ShowBlurredBackground(const void* lockObject);
    bool IsBlurringReady() const { return true; }
    // None when the case has no passage to play.
    Routine PlayCaseTransition(const Chapter& chapter);

    void SetLocation(Ref<LocationData> location) { m_location = location; }
    Ref<LocationData> Location() const { return m_location; }
    // Calls back once the location's backdrop is ready.
    void PreLoad(const std::string& locationId, Callback<> callback);
    bool IsFadingBackground() const { return m_isFadingBackground; }
    // None while there is nothing to play.
    Routine PlayCaseEnd(const Chapter& chapter);

private:
    Steps CoWaitTutorial();

    std::set<const void*> m_locks;
    Ref<LocationData> m_location;
    bool m_isFadingBackground = false;
};

}  // namespace quillby::game
