/*
 * Works out the part of the screen that the interface may use, once for each landscape direction.
 * A configured override for the device's model wins; otherwise both sides get one margin, and
 * SafeArea picks the rectangle for the current orientation.
 */
#include "game/common/safe_area_provider.h"

#include <optional>

#include "engine/platform/device.h"
#include "engine/platform/screen.h"
#include "framework/util/text_pattern.h"

namespace quillby::game {
namespace {

// Just above 16:9, which is about 1.778, so a 16:9 screen does not count as wide.
constexpr float WIDE_ASPECT = 1.78f;
constexpr float WIDE_MARGIN_SHARE = 0.04f;

struct OverrideSource {
    std::function<std::vector<DeviceSafeAreaOverride>()> list;
};

std::optional<DeviceSafeAreaOverride> FindOverride() {
    const auto& list = Service<OverrideSource>().list;
    if (!list) return std::nullopt;
    // The first match wins, so the order of the list matters.
    for (const DeviceSafeAreaOverride& entry : list()) {
        try {
            if (TextPattern(entry.regex).Found(Device::Model())) return entry;
        } catch (const TextPattern::Error& error) {
            Log::Warning("Invalid safe area pattern {}: {}", entry.regex, error.what());
        }
    }
    return std::nullopt;
}

// Replaces only the horizontal extent; the vertical one stays as the screen reports it. On a width
// of 2400, margins of 120 and 0 give x 120 and width 2280.
Rect WithMargins(float left, float right) {
    const Rect own = Screen::SafeArea();
    return {left, own.y, Screen::Size().x - left - right, own.height};
}

}  // namespace

COMPONENT(SafeAreaProvider);

void SafeAreaProvider::SetOverrideSource(std::function<std::vector<DeviceSafeAreaOverride>()> source) {
    Service<OverrideSource>().list = std::move(source);
}

void SafeAreaProvider::Init() {
    const float width = Screen::Size().x;
    if (const std::optional<DeviceSafeAreaOverride> entry = FindOverride()) {
        // Top and bottom are shares of the screen's width, and change sides when the device is
        // turned over.
        m_safeArea = WithMargins(entry->top * width, entry->bottom * width);
        m_safeAreaFlipped = WithMargins(entry->bottom * width, entry->top * width);
        Log::Info("Screen safe area override: (x:{:.2f}, y:{:.2f}, width:{:.2f}, height:{:.2f})", m_safeArea.x,
                  m_safeArea.y, m_safeArea.width, m_safeArea.height);
        return;
    }
    // A 2400 by 1080 screen has an aspect of about 2.22, so each side gets 96. On a narrower one
    // the reported left inset serves for both sides.
    const float margin = Screen::Aspect() > WIDE_ASPECT ? WIDE_MARGIN_SHARE * width : Screen::SafeArea().x;
    m_safeArea = m_safeAreaFlipped = WithMargins(margin, margin);
}

Rect SafeAreaProvider::SafeArea() {
    // Computed afresh at each call, so a changed screen or override source is picked up and no
    // earlier Init is needed.
    Init();
    return DeviceInfo::Orientation() == DeviceInfo::ScreenOrientation::LandscapeRight ? m_safeAreaFlipped : m_safeArea;
}

}  // namespace quillby::game
