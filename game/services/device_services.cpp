/*
 * Opens links in the device's browser; without one it logs a warning and still schedules `closed`.
 */
#include "game/services/device_services.h"

namespace quillby::game {

void DeviceServices::OpenUrl(const std::string& url, Callback<> closed) {
    if (IBrowser* browser = Get().browser) return browser->Open(url, std::move(closed));
    Log::Warning("This device cannot open links");
    AtEndOfFrame(std::move(closed));
}

}  // namespace quillby::game
