#pragma once

#include "base/files.h"
#include "base/record/enumeration.h"

// What the application was built for, and where it keeps things.
namespace quillby::korvel::DeviceInfo {

ENUMERATION(DeviceFamily, Ios, Android, Pc, Osx, BlackBerry);

constexpr DeviceFamily ActiveDeviceFamily() {
#ifdef __ANDROID__
    return DeviceFamily::Android;
#else
    return DeviceFamily::Pc;
#endif
}

constexpr bool IsDesktop() {
    return ActiveDeviceFamily() == DeviceFamily::Pc;
}

// True on a desktop too, where the mouse is a finger.
constexpr bool UsesTouchInput() {
    return true;
}

enum class ScreenOrientation { LandscapeLeft, LandscapeRight };

ScreenOrientation Orientation();
// What a device that can be turned reports.
void SetOrientation(ScreenOrientation orientation);

Path DataPath();
Path PersistentDataPath();
Path TemporaryCachePath();
Path GetiPhoneDocumentsPath();

}  // namespace quillby::korvel::DeviceInfo
