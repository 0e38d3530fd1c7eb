/*
 * Answers yes-or-no questions from the player's debug data. The cheats flag is tested first, so
 * without cheats the answer is false and the player is not even consulted.
 */
#include "game/content/downloads/download_switches.h"

#include "framework/runtime/korvel_config.h"
#include "game/backend/player.h"

namespace quillby::game {

bool DownloadSwitches::IsCachingDisabled() {
    return KorvelConfig::cheats && Player::Instance()->Data().debug.disableCaching;
}

bool DownloadSwitches::AreChapterDownloadsDisabled() {
    return KorvelConfig::cheats && Player::Instance()->Data().debug.disableChapterDownloads;
}

bool DownloadSwitches::AreLevelDownloadsDisabled() {
    return KorvelConfig::cheats && Player::Instance()->Data().debug.disableLevelDownloads;
}

}  // namespace quillby::game
