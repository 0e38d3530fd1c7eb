#pragma once

#include <memory>

#include "game/prelude.h"

namespace quillby::meta {
class MetaGameEvent;
}

namespace quillby::game {

// Double tokens' popup: by how much they multiply, a token for each event that they multiply now, and the time left.
// It closes by itself when there are no double tokens, or no longer.
//
// Tags: "tokenMultiplier" (int64_t), "isSecrets" (bool) and "eventTimer" (TimeSpan). Its content may hold the callback
// "OnConfirm".
class DoubleTokenEventPopup : public Popup {
public:
    static constexpr char EVENT_TIMER[] = "eventTimer";

    static void Describe(Fields<DoubleTokenEventPopup>& fields);

    void SetContent(ContentTable content) override;
    void OnUpdate() override;
    void OnConfirm();

private:
    Ref<RectTransform> m_rewardIconContainer;
    Ref<SceneObject> m_doubleTokenIconTemplate;
};

}  // namespace quillby::game
