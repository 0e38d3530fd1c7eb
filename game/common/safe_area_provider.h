#pragma once

#include <functional>
#include <vector>

#include "framework/korvel.h"
#include "framework/ui/layout/safe_area_adjust.h"
#include "shared/config/client/client_configuration.h"

namespace quillby::game {

using namespace korvel;

// The game's safe area: the same margin on both sides, a little even on a wide screen that reports none, or whatever
// the client configuration says for the device's model. It answers from its template, without waking.
class SafeAreaProvider : public Behaviour, public ISafeAreaProvider {
public:
    // The game data supplies the client configuration's `safeAreaOverrides` through this.
    static void SetOverrideSource(std::function<std::vector<DeviceSafeAreaOverride>()> source);

    void Init() override;
    Rect SafeArea() override;

private:
    Rect m_safeArea;
    Rect m_safeAreaFlipped;
};

}  // namespace quillby::game
