#pragma once

#include <string_view>

#include "framework/input/device_info.h"
#include "framework/runtime/behaviour.h"

namespace quillby::korvel {

// Says which part of the screen, in pixels, is clear of notches and rounded corners.
class ISafeAreaProvider {
public:
    virtual ~ISafeAreaProvider() = default;
    virtual void Init() = 0;
    virtual Rect SafeArea() = 0;
};

// Stretches its rectangle, whose parent fills the screen, over the safe area.
class SafeAreaAdjust : public Behaviour {
public:
    // The template whose `ISafeAreaProvider` is asked. Without it, the screen's own safe area is used.
    static constexpr std::string_view SAFE_AREA_PROVIDER_RESOURCE = "SafeAreaProvider";

    Rect SafeAreaRect() const;
    void Adjust();

    void OnLateUpdate() override;

protected:
    void OnAwake() override;
    void OnStart() override { Adjust(); }
    void OnRectResized() override { Adjust(); }

private:
    Ref<ISafeAreaProvider> m_safeAreaProvider;
    DeviceInfo::ScreenOrientation m_orientation{};
    bool m_isAdjusting = false;
};

}  // namespace quillby::korvel
