/*
 * Turns a key and its arguments into the text that a label shows, and does so again when the
 * language changes. `SetText` and `SetArgument` store their input and lead to `Localize`, which
 * asks the `Localizer`, inserts the arguments, lets `Style` dress the result and hands it to the
 * base `Text`. The key is kept apart from the shown text, since the latter is overwritten each
 * time.
 */
#include "game/content/localization/localized_text.h"

#include "base/log.h"
#include "engine/ui/rect_transform.h"
#include "framework/runtime/korvel_events.h"
#include "framework/util/formatting.h"
#include "game/content/data/catalogs.h"
#include "game/content/localization/localizer.h"
#include "shared/config/lookup.h"

namespace quillby::game {

COMPONENT(LocalizedText);
COMPONENT(LocalizedRichText);
COMPONENT(LocalizedLabelTag);

void LocalizedText::Describe(Fields<LocalizedText>& fields) {
    fields.Base<Text>();
    FIELD(m_key);
    FIELD(m_arguments);
}

void LocalizedText::OnAwake() {
    // The key has to be saved before `Localize` replaces the text that it was written in.
    if (m_key.empty()) m_key = GetText();
    Localize();
    // The base wakes after the text is in place, so it starts with the translation and not with
    // the key.
    Text::OnAwake();
    EventManager::Register<KorvelEvents::LocalizationChanged>(this, &LocalizedText::Localize);
}

void LocalizedText::SetText(std::string key) {
    if (key.empty()) {
        m_key.clear();
        Text::SetText({});
    } else if (key != m_key) {
        // The same key again does nothing; a change of arguments goes through `SetArgument`
        // instead.
        m_key = std::move(key);
        Localize();
    }
}

void LocalizedText::SetArgument(std::string_view name, const ContentValue& value) {
    Argument* argument = FindBy(m_arguments, &Argument::name, name);
    if (!argument) return Log::Error("LocalizedText: Invalid argument name: {}", name);
    argument->value = value.ToText();
    // Until it wakes, the label's own text may still be its key.
    if (HasWoken()) Localize();
}

ContentTable LocalizedText::GetArguments() const {
    ContentTable table;
    for (const auto& [name, value] : m_arguments) {
        // The first of two arguments with the same name wins.
        if (table.Contains(name)) {
            Log::Warning("Duplicate argument name: {}", name);
        } else {
            table[name] = value;
        }
    }
    return table;
}

void LocalizedText::Localize() {
    if (m_key.empty()) return;
    try {
        // The call names `Text::SetText` because the override would take the translation for a new
        // key. `Style` comes last, so it also sees what the arguments brought in.
        Text::SetText(Style(Localizer::GetLocalization(m_key).InsertArguments(GetArguments())));
    } catch (const std::runtime_error&) {
        Log::Warning("Formatting error when localizing: {}", m_key);
        Text::SetText(m_key);
    }
}

void LocalizedText::CheckContent(ContentCheck& check) {
    // Before the label wakes, the key may still stand in the text, so that is what gets checked.
    check.Expect("text", m_key.empty() ? GetText() : m_key);
}

void LocalizedRichText::Describe(Fields<LocalizedRichText>& fields) {
    fields.Base<LocalizedText>();
    FIELD(m_keyWordColors);
}

std::string LocalizedRichText::Style(std::string text) const {
    if (!m_keyWordColors) return text;
    return Formatting::FormatKeyWords(text, m_keyWordColors->questKeyWordFont,
                                      m_keyWordColors->questKeyWordMaterialPreset);
}

LocalizedElementMarker LocalizedRichText::Marker() const {
    const Rect world = GetComponent<RectTransform>()->WorldRect();
    // The hash is built from the shown text, arguments and styling included, not from the raw
    // translation.
    const std::string hash = LocalizedElementMarker::BuildUniquenessHash(Key(), GetText(), *this);
    return {Key(), hash, world.x, world.y, world.width, world.height};
}

void LocalizedLabelTag::SetContent(const ContentValue& value) {
    GetComponent<LocalizedText>()->SetText(value.ToText());
}

void LocalizedLabelTag::CheckContent(ContentCheck& check) {
    // `SetContent` uses the label without looking whether it is there, so its absence has to be
    // reported here.
    if (!GetComponent<LocalizedText>()) check.Error("a LocalizedLabelTag needs a LocalizedRichText beside it");
}

}  // namespace quillby::game

namespace quillby {

void Codec<game::LocalizedText::Argument>::Read(game::LocalizedText::Argument& argument, const Json& json,
                                                const ReadOptions&) {
    // The whole argument is replaced, so a bare name such as `level` leaves the value empty until
    // `SetArgument` fills it.
    argument = {.name = (json.IsObject() ? json.At("name") : json).AsString()};
    // A value that is no string is kept as its Json text: 5 becomes "5".
    if (const Json* value = json.Find("value")) argument.value = value->IsString() ? value->AsString() : value->Dump();
}

Json Codec<game::LocalizedText::Argument>::Write(const game::LocalizedText::Argument& argument, const WriteOptions&) {
    return Json::MakeObject({{"name", argument.name}, {"value", argument.value}});
}

}  // namespace quillby
