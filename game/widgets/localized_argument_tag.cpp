/*
 * Translates a key received as tag content and passes the text as an argument to the LocalizedText
 * on the same object. It stores the key and not the translation, so that a language change can
 * simply run Apply again. Marker and IsValid report the same key and the element's place to the
 * localisation screenshots.
 */
#include "game/widgets/localized_argument_tag.h"

#include <algorithm>
#include <cctype>
#include <string_view>

#include "engine/ui/rect_transform.h"
#include "framework/runtime/korvel_events.h"
#include "game/content/localization/localized_text.h"
#include "game/content/localization/localizer.h"

namespace quillby::game {

COMPONENT(LocalizedArgumentTag);

namespace {

// Two bytes in UTF-8, hence a string and not a char.
constexpr std::string_view NO_BREAK_SPACE = "\u00a0";

// Taking the bytes as unsigned matters: isspace is undefined for the negative values that
// non-ASCII bytes may have as plain char. Empty text counts as blank.
bool IsBlank(std::string_view text) {
    return std::ranges::all_of(text, [](unsigned char c) { return std::isspace(c) != 0; });
}

// Its words joined so that no line breaks between them.
std::string KeptWhole(std::string_view text) {
    std::string kept;
    for (const char c : text) {
        // Only the plain space is replaced; tabs and line breaks pass through. Going byte by byte
        // is sound in UTF-8, where no part of a longer character equals a space.
        if (c == ' ')
            kept += NO_BREAK_SPACE;
        else
            kept += c;
    }
    return kept;
}

}  // namespace

void LocalizedArgumentTag::Describe(Fields<LocalizedArgumentTag>& fields) {
    fields.Base<ContentTag>();
    FIELD(m_argumentName);
    FIELD(m_keepWhole);
}

void LocalizedArgumentTag::OnAwake() {
    ContentTag::OnAwake();
    EventManager::Register<KorvelEvents::LocalizationChanged>(this, [this] {
        if (!m_currentKey.empty()) Apply();
    });
}

void LocalizedArgumentTag::SetContent(const ContentValue& value) {
    // No value clears the key, and Apply then sets an empty argument, so the previous text does
    // not stay in the label.
    m_currentKey = value.IsNone() ? std::string() : value.ToText();
    Apply();
}

void LocalizedArgumentTag::Apply() {
    const Ref<LocalizedText> label = GetComponent<LocalizedText>();
    if (!label) return;
    std::string text = m_currentKey.empty() ? std::string() : Localizer::Localize(m_currentKey);
    if (m_keepWhole) text = KeptWhole(text);
    label->SetArgument(m_argumentName.empty() ? Tag() : m_argumentName, text);
}

LocalizedElementMarker LocalizedArgumentTag::Marker() const {
    const Rect world = GetComponent<RectTransform>()->WorldRect();
    // The hash is given the translation as the localizer returns it, without the no-break spaces
    // that Apply may put in.
    const std::string hash =
        LocalizedElementMarker::BuildUniquenessHash(m_currentKey, Localizer::Localize(m_currentKey), *this);
    return {m_currentKey, hash, world.x, world.y, world.width, world.height};
}

// Both the tag and its label must be enabled and active, and the key must hold more than white
// space.
bool LocalizedArgumentTag::IsValid() const {
    if (IsDestroyed() || !IsEnabled() || !IsActiveInHierarchy() || IsBlank(m_currentKey)) return false;
    const Ref<LocalizedText> label = GetComponent<LocalizedText>();
    return label && label->IsEnabled() && label->IsActiveInHierarchy();
}

}  // namespace quillby::game
