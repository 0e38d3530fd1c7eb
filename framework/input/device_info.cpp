/*
 * Forwards to the engine's folders and to one shared orientation value, which the setter writes
 * and the getter reads.
 */
#include "framework/input/device_info.h"

#include "engine/application.h"
#include "engine/platform/folders.h"

namespace quillby::korvel::DeviceInfo {

ScreenOrientation Orientation() {
    return engine::Service<ScreenOrientation>();
}
void SetOrientation(ScreenOrientation orientation) {
    engine::Service<ScreenOrientation>() = orientation;
}

Path DataPath() {
    return engine::Folders::Content();
}
Path PersistentDataPath() {
    return engine::Folders::PersistentData();
}
Path TemporaryCachePath() {
    return engine::Folders::TemporaryCache();
}

// There the data lies in "<sandbox>/<application>/Data".
Path GetiPhoneDocumentsPath() {
    // Going up twice drops "Data" and the application, so "/box/app/Data" gives "/box/Documents".
    return DataPath().parent_path().parent_path() / "Documents";
}

}  // namespace quillby::korvel::DeviceInfo
