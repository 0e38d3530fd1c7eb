/*
 * Reports loading times, logins, ratings, downloads, audio sessions and consents. Most of these go
 * through Report and so carry the player's state. Events that can happen before the game is fully
 * up are held back: loading times until the inventory is ready, errors and logins until there is a
 * meta-game. The consent events build their arguments from nothing and go straight to Log.
 */
#include "game/backend/inventory.h"
#include "game/backend/system_dependency_manager.h"
#include "game/services/analytics/analytics.h"
#include "game/services/analytics/names.h"

namespace quillby::game {

void Analytics::LoadingTime(LoadingTimeStep step, float startTime, float endTime) {
    // The outer lambda copies its values since it may run after this call has returned. The inner
    // one can use references, because Report calls it before returning.
    Inventory::DependencyManager().WaitInitialization([=] {
        Report("loading_time_to", [&](Args& args) {
            args.Add("load_step", AnalyticsName(step));
            args.AddMilliseconds("load_time", endTime - startTime);
        });
    });
}

void Analytics::Error(ErrorType type) {
    // Copies the type, as the facts are added when the wait is over.
    ReportOnceMetaGameExists("error", [=](Args& args) { args.Add("error_type", AnalyticsName(type)); });
}

void Analytics::FacebookLogin(LoginEntryPoint entryPoint, FacebookLoginResult result) {
    ReportOnceMetaGameExists("fb_login", [=](Args& args) {
        args.Add("screen", AnalyticsName(entryPoint));
        args.Add("result", AnalyticsName(result));
    });
}

void Analytics::AppleLogin(LoginEntryPoint entryPoint, AppleSignInManager::Result result) {
    ReportOnceMetaGameExists("apple_login", [=](Args& args) {
        args.Add("screen", AnalyticsName(entryPoint));
        args.Add("result", AnalyticsName(result));
    });
}

void Analytics::FacebookLike(FacebookLikeAction action) {
    Report("facebook_like", [&](Args& args) { args.Add("action", AnalyticsName(action)); });
}

void Analytics::AppRate(AppRatingResponse response, int shownTimes) {
    const auto addFacts = [&](Args& args) {
        args.Add("app_rate_response", AnalyticsName(response));
        args.Add("shown_times", shownTimes);
    };
    // The last argument just words the error text, which becomes "Failed to log app rate".
    Report("app_rate", addFacts, "app rate");
}

void Analytics::AssetDownload(int64_t sizeBytes) {
    // Integer division drops the rest: 1536 bytes are reported as 1, and anything below 1024 as 0.
    Report("asset_download", [&](Args& args) { args.Add("download_size", sizeBytes / 1024); });
}

void Analytics::LogAudioSession(const Args::Entries& eventParams) {
    Report("audio_session", [&](Args& args) {
        for (const auto& [key, value] : eventParams) args.Add(key, value);
    });
}

void Analytics::GDPRShown(const std::string& popupVersion) {
    Args args;
    args.Add("popup_version", popupVersion);
    Log("gdpr_consent_shown", args);
}

void Analytics::GDPRClosed(Vantor::Consents::Answer answer, bool fromOptions, bool optionsViewed, bool privacyViewed) {
    Args args;
    // The answer is added as it is, without going through AnalyticsName.
    args.Add("response", answer);
    args.AddFlag("response_from_options", fromOptions);
    args.AddFlag("options_viewed", optionsViewed);
    args.AddFlag("privacy_viewed", privacyViewed);
    Log("gdpr_consent_closed", args);
}

void Analytics::GDPR(GDPREvent gdprEvent, const Detail& locale) {
    Attempt("log gdpr_api", [&] {
        Args args;
        args.Add("gdpr_event", AnalyticsName(gdprEvent));
        args.Add("locale", locale);
        Log("gdpr_api", args);
    });
}

}  // namespace quillby::game
