#pragma once

#include <string_view>

#include "game/prelude.h"

namespace quillby::game {

// Has the device say when energy is full again, for as long as the game is in the background. It keeps the player's
// setting in step with the device's.
class LocalNotificationManager : public SingletonBehaviour<LocalNotificationManager> {
public:
    static constexpr char DEFAULT_NOTIFICATION_CHANNEL_ID[] = "Default Priority Channel";
    static constexpr char DEFAULT_NOTIFICATION_CHANNEL_NAME[] = "Default Channel";
    static constexpr char DEFAULT_NOTIFICATION_CHANNEL_DESC[] = "Quillby";

    bool IsEnabled() const { return IsEnabledInDevice() && IsEnabledInSettings() && IsEnabledInManager(); }
    bool IsEnabledInDevice() const;
    bool IsEnabledInSettings() const;
    bool IsEnabledInManager() const { return m_isLocalNotificationActive; }

    void SetLocalNotificationsEnabled(bool isEnabled);
    // Turns the player's setting off if the device's is, and answers the device's.
    bool EnsureDeviceState();
    void CancelLocalNotifications();
    void Schedule();
    // A developer's notification in five seconds.
    void Test();

    Signal<bool /*isActive*/> OnNotificationsActiveChanged;

protected:
    void OnApplicationPause(bool isPaused) override;

private:
    void NotificationReceivedCallback(int notificationId);
    std::string DescribeFlags() const;

    bool m_isLocalNotificationActive = false;
    bool m_isScheduled = false;
};

}  // namespace quillby::game
