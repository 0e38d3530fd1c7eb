#pragma once

#include <cstdint>
#include <string>

#include "base/record/json.h"
#include "game/prelude.h"

namespace quillby::game {

class ISupportService;

// The way to customer support. It shares its object with the SDK's wrapper, and signs the player in at each login.
class HelpshiftManager : public SingletonBehaviour<HelpshiftManager> {
public:
    // Never true on a device without support.
    bool IsInit() const { return m_support != nullptr; }
    void InitializeHelpshift();
    void ShowFAQs();
    // Answered through `UnreadMessagesCallbacks`.
    void RequestUnreadMessagesCount(bool fetchFromServer);
    void UpdateUnreadMessagesCount(int64_t count) { UnreadMessagesCallbacks(count); }

    Signal<int64_t> UnreadMessagesCallbacks;

protected:
    void OnAwake() override;

private:
    void OnSupportEvent(const std::string& name, const Json& data);

    ISupportService* m_support = nullptr;
};

}  // namespace quillby::game
