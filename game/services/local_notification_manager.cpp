/*
 * Schedules a device notification for the moment energy is full when the game is paused, and
 * cancels it on return. SetLocalNotificationsEnabled switches the manager on or off, and Schedule
 * does nothing while it is off. Each resume also compares the player's setting with the device's,
 * since the latter can change while the game is away. One flag holds whether the manager is
 * active, another whether a notification is pending.
 */
#include "game/services/local_notification_manager.h"

#include "game/backend/login/player_login_system.h"
#include "game/backend/player.h"
#include "game/content/localization/localizer.h"
#include "game/services/device_services.h"
#include "shared/meta/meta_game.h"

namespace quillby::game {
namespace {

// These are localization keys, not texts: Schedule picks one at random and looks it up.
constexpr std::string_view ENERGY_FULL_LOCALIZATION_TEXTS[] = {"LOCAL NOTIFICATIONS/energyFull1"};

INotificationCenter* Center() {
    return DeviceServices::Get().notifications;
}

}  // namespace

COMPONENT(LocalNotificationManager);

bool LocalNotificationManager::IsEnabledInDevice() const {
    return Center() && Center()->IsChannelEnabled(DEFAULT_NOTIFICATION_CHANNEL_ID);
}

bool LocalNotificationManager::IsEnabledInSettings() const {
    return Player::Instance()->Data().localData.localNotificationsEnabled;
}

std::string LocalNotificationManager::DescribeFlags() const {
    return fmt::format("Local notifications enabled in device: {} settings: {} manager: {}", IsEnabledInDevice(),
                       IsEnabledInSettings(), IsEnabledInManager());
}

void LocalNotificationManager::SetLocalNotificationsEnabled(bool isEnabled) {
    Log::Info("LocalNotificationManager.SetLocalNotificationsEnabled({})", isEnabled);
    if (!Center() || isEnabled == m_isLocalNotificationActive) return;

    // Set before EnsureDeviceState runs below, which may call this method again with false. With
    // the flag still unset, that inner call would return early and deactivate nothing.
    m_isLocalNotificationActive = isEnabled;
    if (isEnabled) {
        Log::Info("Activating local notifications.");
        Center()->RegisterChannel(
            {DEFAULT_NOTIFICATION_CHANNEL_ID, DEFAULT_NOTIFICATION_CHANNEL_NAME, DEFAULT_NOTIFICATION_CHANNEL_DESC});
        // Added before the device check, so that a deactivation from inside it removes this
        // handler too.
        Center()->Received.Add(this, &LocalNotificationManager::NotificationReceivedCallback);
        EnsureDeviceState();
        // Logs false if the device check has just switched the manager off again.
        Log::Info("Activated local notifications: {}", m_isLocalNotificationActive);
    } else {
        Log::Info("Deactivating local notifications.");
        CancelLocalNotifications();
        Center()->Received.RemoveAll(this);
    }
}

bool LocalNotificationManager::EnsureDeviceState() {
    Log::Info("Checking local notifications against the device: {}", DescribeFlags());
    if (IsEnabledInSettings() && !IsEnabledInDevice()) {
        Player::Instance()->Data().localData.localNotificationsEnabled = false;
        SetLocalNotificationsEnabled(false);
        // Fires only when the device overrules the setting, not on an ordinary call to
        // SetLocalNotificationsEnabled.
        OnNotificationsActiveChanged(false);
    }
    return IsEnabledInDevice();
}

void LocalNotificationManager::CancelLocalNotifications() {
    Log::Info("Canceling local notifications");
    if (Center()) Center()->CancelAll();
    // Lets the next pause schedule again.
    m_isScheduled = false;
}

void LocalNotificationManager::OnApplicationPause(bool isPaused) {
    Log::Info("LocalNotificationManager on pause: {}", isPaused);
    if (isPaused) return Schedule();
    Log::Info("{}", DescribeFlags());
    CancelLocalNotifications();
    EnsureDeviceState();
}

void LocalNotificationManager::Schedule() {
    // A second pause without a resume between them must not send a duplicate. The flag is set only
    // after sending, so a pause that left early can be followed by another try.
    if (m_isScheduled) return;
    Log::Info("Can schedule local notifications: {}", m_isLocalNotificationActive);
    if (!m_isLocalNotificationActive) return;
    Log::Info("Scheduling local notifications");
    const Ref<meta::MetaGame> metaGame = Player::Instance()->MetaGame();
    if (!PlayerLoginSystem::HasFinished() || !metaGame) return Log::Info("PlayerLoginSystem not initialized");

    const std::optional<DateTime> fullTime = Player::GetEnergyFullTime();
    // No full time gives a zero span, and a time already past gives a negative one; neither is
    // worth a notification.
    const TimeSpan span = fullTime ? *fullTime - metaGame->Now() : TimeSpan();
    if (span <= TimeSpan()) {
        return Log::Info("No need to notify - is full: {}, time span: {}", !fullTime, span.TotalSeconds());
    }

    // The span is measured on the game's clock but added to the device's local one. If energy is
    // full at 12:30 and the game's time is 12:00, a device showing 15:00 fires at 15:30.
    const LocalNotification notification{.title = Localizer::Localize(Random::Pick(ENERGY_FULL_LOCALIZATION_TEXTS)),
                                         .fireTime = FrameTime::WallClock().LocalNow() + span};
    Center()->Send(notification, DEFAULT_NOTIFICATION_CHANNEL_ID);
    Log::Info("Energy refilled notification scheduled for: {}", notification.fireTime.ToString());
    m_isScheduled = true;
}

void LocalNotificationManager::NotificationReceivedCallback(int notificationId) {
    Log::Info("NotificationReceivedCallback: {}", notificationId);
}

void LocalNotificationManager::Test() {
    if (!Center()) return;
    // Uses a channel of its own and checks none of the three enabled flags.
    const NotificationChannel channel{"TEST_CHANNEL_ID", "Test Channel", "Test notifications"};
    Center()->RegisterChannel(channel);
    Center()->Send({.title = "Test notification",
                    .text = "Test notification message",
                    .fireTime = FrameTime::WallClock().LocalNow() + TimeSpan::FromSeconds(5),
                    .color = Color{0, 1, 1, 1},
                    .isBigText = true},
                   channel.id);
}

}  // namespace quillby::game
