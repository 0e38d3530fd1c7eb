#pragma once

#include "game/backend/account_type.h"

namespace quillby::game {

// What the player's session asks of the screens above it: whether the player is in the middle of something that a
// restart or a server's prompt would cut short, and the way back to the splash. The scenes define these beside
// themselves (`game/scenes/session_screens.cpp`), so that the session asks without including them.
namespace SessionScreens {

// A level is being played, or a scene is being changed.
bool IsInLevelOrChangingScene();
// The shop, a forced update or a reward is showing.
bool IsInPopupThatHoldsSession();
bool IsShowingAd();
bool IsWaitingForVideoReward();
bool IsTutorialRunning();
// No lesson runs, and either no popup is open or the shop is.
bool CanInterruptPlayer();
bool IsOnMap();
// The terms of service are being asked for.
bool IsAskingForConsent();

// Loads the splash, which logs in again and calls `Player::SessionRestarted`.
void LoadSplashToRestart(AccountAction accountAction, bool autoLoadMap);
// Tells the player that this version of the game can go no further, until they update it.
void ShowForceUpdate();
// Forgets the lessons of the session that ends.
void ClearTutorial();
// The splash showing now, if one is, learns that the player left their account while logging in.
void TellSplashOfDisconnect();

}  // namespace SessionScreens

}  // namespace quillby::game
