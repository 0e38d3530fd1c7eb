#include "framework/ui/visual/system_font.h"

#include <algorithm>

#include "engine/text/font.h"

namespace quillby::korvel {
namespace {

// In UTF-8 the characters from U+0180 on, and only they, have such a byte.
bool StartsBeyondLatin(unsigned char byte) {
    return byte >= 0xC6;
}

}  // namespace

COMPONENT(FallbackFontText);
COMPONENT(SystemFont);

void FallbackFontText::SetText(std::string text) {
    const bool needsSystemFont = std::ranges::any_of(text, StartsBeyondLatin);
    if (std::exchange(m_usesSystemFont, needsSystemFont) != needsSystemFont) {
        if (needsSystemFont) m_preferredFont = GetFont();
        SetFont(needsSystemFont ? SystemFont::Get() : m_preferredFont);
    }
    Text::SetText(std::move(text));
}

Ref<Font> SystemFont::Get() {
    const Ref<Font> standard = Font::Default();
    return standard && !standard->Fallbacks().empty() ? standard->Fallbacks().front() : standard;
}

}  // namespace quillby::korvel
