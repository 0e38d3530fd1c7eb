#pragma once

#include <string>

namespace quillby::game {

// Passes milestones on to the outside analytics service, which is started only for a player who has agreed to it.
class FirebaseManager {
public:
    static void InitialiseFirebase();
    // Dropped until the service is ready.
    static void SendEvent(const std::string& name);

    // A developer's switch; it has no effect without cheats.
    static bool ForceEnable();
    static void SetForceEnable(bool force);
    // The service was refused for this player at its last start.
    static bool WasDisabled();
    static void SetWasDisabled(bool wasDisabled);
};

}  // namespace quillby::game
