/*
 * Turns the JSON text of a push notification into a shared object, keeps it in order of arrival
 * and announces it. Listeners and later callers look entries up with Find or FindAll and drop them
 * with Consume, the one method here that shortens the list.
 */
#include "framework/input/remote_notification_manager.h"

#include "base/log.h"
#include "framework/runtime/korvel_events.h"

namespace quillby::korvel {

COMPONENT(RemoteNotificationManager);

void RemoteNotificationManager::Message::Describe(Fields<Message>& fields) {
    FIELD(title);
    FIELD(body);
}

void RemoteNotificationManager::AndroidNotification::Data::Describe(Fields<Data>& fields) {
    FIELD(custom);
    FIELD(campaignId);
}

void RemoteNotificationManager::AndroidNotification::Describe(Fields<AndroidNotification>& fields) {
    FIELD(notification);
    FIELD(data);
    FIELD(collapseKey);
    FIELD(to);
    FIELD(clicked);
}

void RemoteNotificationManager::IOSNotification::Aps::Describe(Fields<Aps>& fields) {
    FIELD(alert);
    FIELD(sound);
    FIELD(badge);
}

void RemoteNotificationManager::IOSNotification::Describe(Fields<IOSNotification>& fields) {
    FIELD(aps);
    FIELD(campaignId);
    FIELD(custom);
    FIELD(clicked);
}

void RemoteNotificationManager::OnAwake() {
    KeepAcrossScenes(this);
    Log::Info("Listening KorvelNotifications");
}

void RemoteNotificationManager::NotificationReceived(const std::string& payloadJson) {
    Log::Info("Notification received:\n{}", payloadJson);
    Notification notification;
    try {
        // Parsed before anything is stored, so a payload that raises JsonError is logged and
        // leaves the list as it was.
        notification = std::make_shared<AndroidNotification>(FromJson<AndroidNotification>(payloadJson));
    } catch (const JsonError& error) {
        Log::Info("Failed to deserialize remote notification: {}", error.what());
        return;
    }
    // Stored before the event fires, so a listener can already find or consume it. The local
    // pointer keeps the object alive even then.
    m_notifications.push_back(notification);
    Log::Info("Added notification: {}", notification->Title());
    EventManager::Fire<KorvelEvents::RemoteNotificationReceived>(notification);
}

// The oldest match wins; null when nothing matches.
RemoteNotificationManager::Notification RemoteNotificationManager::Find(const Filter& filter) const {
    for (const Notification& notification : m_notifications) {
        if (filter(*notification)) return notification;
    }
    return nullptr;
}

std::vector<RemoteNotificationManager::Notification> RemoteNotificationManager::FindAll(const Filter& filter) const {
    // The copy shares the notifications but not the list, so a caller can consume entries while
    // walking through it.
    std::vector<Notification> found = m_notifications;
    std::erase_if(found, [&](const Notification& notification) { return !filter(*notification); });
    return found;
}

// Compares pointers, not contents, so an equal notification that arrived separately stays. Taking
// the pointer by value keeps the object alive while its entry is erased.
void RemoteNotificationManager::Consume(Notification notification) {
    if (!notification) return;
    Log::Info("Consumed notification: {}", notification->Title());
    std::erase(m_notifications, notification);
}

}  // namespace quillby::korvel
