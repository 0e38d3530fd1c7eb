#pragma once

#include <string>

#include "engine/ui/text.h"
#include "framework/runtime/behaviour.h"

// Labels in the plain font that has letters for every language: the default font's first fallback.
namespace quillby::korvel {

// A label that goes over to that font as a whole when its text is more than Latin, as a player's name may be.
class FallbackFontText : public Text {
public:
    void SetText(std::string text) override;

private:
    Ref<Font> m_preferredFont;
    bool m_usesSystemFont = false;
};

// Gives its object's label that font.
class SystemFont : public Behaviour {
public:
    static Ref<Font> Get();

protected:
    void OnAwake() override { GetComponent<Text>()->SetFont(Get()); }
};

}  // namespace quillby::korvel
