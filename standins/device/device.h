#pragma once

#include <memory>

#include "base/files.h"

namespace quillby::standins {

class AdNetwork;
class AnalyticsService;
class AppleSignIn;
class Browser;
class CrashReporter;
class Dialogs;
class NotificationCenter;
class SocialNetwork;
class Store;
class Support;

// Stands in for what a phone and other makers' SDKs give the game. It plugs them all into the running application,
// and out again when it ends. Each asks the player through a dialog in the window, unless a test has scripted it.
class Device {
public:
    // Crash reports go below `folder`.
    explicit Device(const Path& folder);
    ~Device();

    const std::unique_ptr<Dialogs> dialogs;
    const std::unique_ptr<Browser> browser;
    const std::unique_ptr<SocialNetwork> socialNetwork;
    const std::unique_ptr<AppleSignIn> appleSignIn;
    const std::unique_ptr<Store> store;
    const std::unique_ptr<AdNetwork> adNetwork;
    const std::unique_ptr<AnalyticsService> analytics;
    const std::unique_ptr<NotificationCenter> notifications;
    const std::unique_ptr<CrashReporter> crashReporter;
    const std::unique_ptr<Support> support;
};

}  // namespace quillby::standins
