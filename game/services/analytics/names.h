#pragma once

#include <optional>
#include <string_view>

#include "engine/platform/device.h"
#include "game/services/analytics/analytics.h"
#include "shared/config/board/board_enums.h"

// How the game's enumerations are spelled in analytics events. Reports are built on these texts, so they stay as they
// are when a value is renamed. A value without a text throws.
namespace quillby::game {

std::string_view AnalyticsName(Analytics::GDPREvent value);
std::string_view AnalyticsName(Analytics::AppRatingResponse value);
std::string_view AnalyticsName(Analytics::OfferEntryPoint value);
std::string_view AnalyticsName(Analytics::CurrencyUseAction value);
std::string_view AnalyticsName(CurrencyUseTarget value);
std::string_view AnalyticsName(CurrencyGainAction value);
std::string_view AnalyticsName(CurrencyGainSource value);
std::string_view AnalyticsName(InventoryGroup value);
std::string_view AnalyticsName(Analytics::LoadingTimeStep value);
std::string_view AnalyticsName(ShopOpenSource value);
std::string_view AnalyticsName(Analytics::ErrorType value);
std::string_view AnalyticsName(LoginEntryPoint value);
std::string_view AnalyticsName(FacebookLoginResult value);
std::string_view AnalyticsName(AppleSignInManager::Result value);
std::string_view AnalyticsName(NetworkReachability value);
std::string_view AnalyticsName(Analytics::LevelStartPopupOrigin value);
std::string_view AnalyticsName(Analytics::CaseStepType value);
std::string_view AnalyticsName(Analytics::FacebookLikeAction value);
std::string_view AnalyticsName(Analytics::LevelEntryScreen value);
std::string_view AnalyticsName(Analytics::LevelExitScreen value);
std::string_view AnalyticsName(Analytics::CutsceneStep value);

// None for an objective that is left out of every figure.
std::optional<std::string_view> ObjectiveGroupTitle(ObjectiveType type);

}  // namespace quillby::game
