/*
 * Declares the enumerations whose event texts the tables in names.cpp supply; a value added here
 * needs a row there, or AnalyticsName throws for it.
 */
#pragma once

#include "base/record/enumeration.h"

// The analytics enumerations that other features carry in their own interfaces.
namespace quillby::game {

// None has no text in names.cpp, so it must be dealt with before a target reaches AnalyticsName.
ENUMERATION(CurrencyUseTarget, None, Energy, Moves, Level, Activation, Purchase, Booster, PowerUp, SecretTile,
            SagaQuest);
ENUMERATION(CurrencyGainAction, InitialBalance, IAP, Reward);
ENUMERATION(CurrencyGainSource, InitialBalance, Shop, Purchase, ProgressionRewardBox, SecretsProgressionRewardBox,
            Gameplay, Collection, Level, Quest, LevelUp, ClientUpdate, ExtraMovesAd, GiftBoxAd, Donation,
            SecretsTokenTrack, SecretsLeaderboardUnlock, DailyLoginWeekly, DailyLoginLongTerm, WelcomeBackGift,
            ZudezIzadPersonalGoal, ZudezIzadEventReward, ZudezIzadLeaderboard, FacebookLike, Experiment);
ENUMERATION(LoginEntryPoint, Splash, Settings);
ENUMERATION(FacebookLoginResult, Error, Success, Canceled);

}  // namespace quillby::game
