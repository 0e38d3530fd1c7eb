#pragma once

namespace quillby::game {

// Opens the services SDK's privacy page in the game's language, as `SessionManager::OpenPrivacyWeb` does; declared on
// its own so that a screen with a link to it need not include the session manager.
void OpenPrivacyWeb();

}  // namespace quillby::game
