#pragma once

#include <memory>

#include "framework/runtime/event_manager.h"

namespace quillby::korvel {

class INotification;
class Popup;

// The framework's own events.
namespace KorvelEvents {

struct PopupOpened : Event<Ref<Popup>> {};
struct PopupClosed : Event<Ref<Popup>> {};
struct LocalizationChanged : Event<> {};
struct RemoteNotificationReceived : Event<std::shared_ptr<const INotification>> {};
// The server answered, be it with an error; not after a time-out, a 404, a 500 or a device-time failure.
struct ServerCallSucceeded : Event<> {};
struct ServerRequestsInProgressUpdated : Event<> {};
struct ServerCallDeviceTimeError : Event<> {};

}  // namespace KorvelEvents
}  // namespace quillby::korvel
