#pragma once

#include <string>

#include "shared/meta/events/double_token_event.h"
#include "shared/meta/events/secrets_event.h"
#include "shared/meta/events/win_streak_event.h"
#include "shared/meta/events/zudez_izad_event.h"

namespace quillby::meta {

// Made-up announcements, for tests and for trying an event's screens without a server. All but the Secrets event last
// five hours from `now`.

struct MockSecretsOptions {
    std::string playerTag = "player";
    int progress = 0;
    int maxSecret = 1;
    std::string id = "mockedEndGame";
    double minutesOffset = 0;  // From now to the start.
    double duration = 300;     // Minutes.
    int week = 1;
    int maxWeek = 1;
};

SecretsEvent::Data MockSecretsEvent(DateTime now, const MockSecretsOptions& options = {});
// Starts a second from now, under a new id each time.
WinStreakEvent::Data MockWinStreakEvent(DateTime now, int levelThreshold = 30);
ZudezIzadEvent::Data MockZudezIzadEvent(DateTime now, const std::string& playerTag,
                                        const std::string& id = "mockedZudezIzad", int progress = 0,
                                        int levelThreshold = 24);
DoubleTokenEvent::Data MockDoubleTokenEvent(DateTime now, const std::string& id = "mockedDoubleToken",
                                            int levelThreshold = 24);

// Leaves an empty result of the week waiting in the save, as the server does when the week is over.
void EditorMockFinish(const SecretsEvent& event, const OperationContext& context);

}  // namespace quillby::meta
