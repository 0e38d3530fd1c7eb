#pragma once

// What the player's data remembers of the tutorials that have started. One that always shows leaves no mark, and a
// test play from the level editor shows its level's tutorials whatever their marks say.
namespace quillby::game {

struct FTUEConfig;

bool CanShowTutorial(const FTUEConfig& entry);
void MarkTutorialShown(const FTUEConfig& entry);

}  // namespace quillby::game
