/*
 * Gives features one view of a push notification, whatever layout its payload had. Each payload
 * struct mirrors one layout, names its fields in Describe and answers the INotification getters
 * from wherever that layout keeps the value. The manager hands entries out as shared pointers to
 * const, so a reader can hold one after it has been consumed but cannot alter it through that
 * pointer.
 */
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/runtime/singleton.h"

namespace quillby::korvel {

// A push notification. What its payload leaves out is empty.
class INotification {
public:
    using Values = std::map<std::string, Json>;

    virtual ~INotification() = default;
    virtual std::string Title() const = 0;
    virtual std::string Body() const = 0;
    virtual std::string CampaignId() const = 0;
    virtual bool IsClicked() const = 0;
    // Returns a copy, so changing the result leaves the notification as it was.
    virtual Values CustomData() const = 0;
};

// Keeps the push notifications that reach the running game until a feature consumes them, and announces each with
// `KorvelEvents::RemoteNotificationReceived`.
class RemoteNotificationManager : public SingletonBehaviour<RemoteNotificationManager> {
public:
    using Notification = std::shared_ptr<const INotification>;
    using Filter = std::function<bool(const INotification&)>;

    struct Message {
        static void Describe(Fields<Message>& fields);

        std::string title;
        std::string body;
    };

    // Title and body come from `notification`, while the campaign and the custom values come from
    // `data`.
    struct AndroidNotification final : INotification {
        struct Data {
            static void Describe(Fields<Data>& fields);

            Values custom;
            std::string campaignId;
        };

        static void Describe(Fields<AndroidNotification>& fields);

        std::string Title() const override { return notification.title; }
        std::string Body() const override { return notification.body; }
        std::string CampaignId() const override { return data.campaignId; }
        bool IsClicked() const override { return clicked; }
        Values CustomData() const override { return data.custom; }

        Message notification;
        Data data;
        std::string collapseKey;
        std::string to;
        bool clicked = false;
    };

    // Title and body sit two levels down, in `aps.alert`; the campaign and the custom values stand
    // beside `aps` at the top.
    struct IOSNotification final : INotification {
        struct Aps {
            static void Describe(Fields<Aps>& fields);

            Message alert;
            std::string sound;
            int badge = 0;
        };

        static void Describe(Fields<IOSNotification>& fields);

        std::string Title() const override { return aps.alert.title; }
        std::string Body() const override { return aps.alert.body; }
        std::string CampaignId() const override { return campaignId; }
        bool IsClicked() const override { return clicked; }
        Values CustomData() const override { return custom; }

        Aps aps;
        std::string campaignId;
        Values custom;
        bool clicked = false;
    };

    // For bringing the manager to life before anything arrives.
    void Initialize() {}
    // Where the platform's push layer hands over a payload.
    void NotificationReceived(const std::string& payloadJson);

    int Count() const { return static_cast<int>(m_notifications.size()); }
    // Counts from 0 in order of arrival. An index out of range, a negative one included, throws
    // std::out_of_range. Consume moves later entries down, so an index does not outlast it.
    Notification Get(int index) const { return m_notifications.at(index); }
    Notification Find(const Filter& filter) const;
    std::vector<Notification> FindAll(const Filter& filter) const;
    void Consume(Notification notification);

protected:
    void OnAwake() override;

private:
    std::vector<Notification> m_notifications;
};

}  // namespace quillby::korvel
