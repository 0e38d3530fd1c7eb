#pragma once

namespace quillby::game {

// Applies the player's switches and puts the music director and the audio analytics on the object "AudioManager".
// The game calls it once as it starts; a second call does nothing. Effects play without it.
void StartAudio();
// After that, and once the player has logged in: their mood picks the songs, and the audio analytics are reported.
void ConnectAudioToPlayer();

}  // namespace quillby::game
