#pragma once

// The player's debug settings that bear on content. They count only in a build with cheats.
namespace quillby::game::DownloadSwitches {

bool IsCachingDisabled();
bool AreChapterDownloadsDisabled();
bool AreLevelDownloadsDisabled();

}  // namespace quillby::game::DownloadSwitches
