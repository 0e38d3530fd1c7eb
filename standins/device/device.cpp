/*
 * Builds the device services and puts raw pointers to them into game::DeviceServices. The Device
 * keeps the ownership, so those pointers are good only while it lives.
 */
#include "standins/device/device.h"

#include "standins/device/accounts.h"
#include "standins/device/commerce.h"
#include "standins/device/dialogs.h"
#include "standins/device/reporting.h"
#include "standins/device/system.h"

namespace quillby::standins {

// `dialogs` has to stay the first member: several others are given a reference to it here, and
// since members are destroyed in reverse order it also outlives them.
Device::Device(const Path& folder)
    : dialogs(std::make_unique<Dialogs>()),
      browser(std::make_unique<Browser>(*dialogs)),
      socialNetwork(std::make_unique<SocialNetwork>(*dialogs)),
      appleSignIn(std::make_unique<AppleSignIn>(*dialogs)),
      store(std::make_unique<Store>(*dialogs)),
      adNetwork(std::make_unique<AdNetwork>(*dialogs)),
      analytics(std::make_unique<AnalyticsService>()),
      notifications(std::make_unique<NotificationCenter>()),
      crashReporter(std::make_unique<CrashReporter>(folder / "crashes")),
      support(std::make_unique<Support>(*dialogs)) {
    game::DeviceServices::Get() = {.socialNetwork = socialNetwork.get(),
                                   .signInWithApple = appleSignIn.get(),
                                   .dialogs = dialogs.get(),
                                   .browser = browser.get(),
                                   .store = store.get(),
                                   .adNetwork = adNetwork.get(),
                                   .analytics = analytics.get(),
                                   .notifications = notifications.get(),
                                   .crashReporter = crashReporter.get(),
                                   .support = support.get()};
}

Device::~Device() {
    // Runs before the members are destroyed, so the table never points at a service that is gone.
    if (auto* services = engine::FindService<game::DeviceServices>()) *services = {};
}

}  // namespace quillby::standins
