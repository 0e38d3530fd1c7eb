#pragma once

#include <string>

#include "game/prelude.h"

namespace quillby {
struct Chapter;
}

namespace quillby::game {

class LocationData;

// Stages the story's cutscenes in the location that the map shows, and keeps the blurred backdrop of that location
// ready for the levels played there.
//
// TODO: the cutscenes of a case's end are not staged yet, so closing a case goes straight on; the backdrop is the
// location's level background as it stands, without a blur made ahead.
class CutsceneHandler : public SingletonBehaviour<CutsceneHandler> {
public:
    void SetLocation(Ref<LocationData> location) { m_location = location; }
    Ref<LocationData> Location() const { return m_location; }
    // Calls back once the location's backdrop is ready.
    void PreLoad(const std::string& locationId, Callback<> callback);
    bool IsFadingBackground() const { return m_isFadingBackground; }
    // None while there is nothing to play.
    Routine PlayCaseEnd(const Chapter& chapter);

private:
    Ref<LocationData> m_location;
    bool m_isFadingBackground = false;
};

}  // namespace quillby::game
