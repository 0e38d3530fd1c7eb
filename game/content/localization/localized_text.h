#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/text.h"
#include "framework/ui/content_table.h"
#include "framework/ui/ui_view.h"
#include "game/content/localization/localization_screenshots.h"

namespace quillby::game {

class UIColors;

// A label that is given a key and shows its text, in whatever language is current. It has the fields of `Text`:
//
//     LocalizedRichText: {text: LEVELSTARTFLOW/topBarLevelNumber, arguments: [level], size: 40}
class LocalizedText : public Text {
public:
    // Written as its name alone, or as {name, value}.
    struct Argument {
        std::string name;
        std::string value;
    };

    static void Describe(Fields<LocalizedText>& fields);

    // Sets the key; an empty one clears the label. `GetText` gives what is shown.
    void SetText(std::string key) override;
    const std::string& LocalizationKey() const { return m_key; }
    // Only for an argument that the template declares.
    void SetArgument(std::string_view name, const ContentValue& value);
    ContentTable GetArguments() const;
    void Localize();

    void CheckContent(ContentCheck& check) override;

protected:
    void OnAwake() override;
    virtual std::string Style(std::string text) const { return text; }

private:
    std::string m_key;
    std::vector<Argument> m_arguments;
};

// The same, with [key words] set in a style of their own if it has `keyWordColors`.
class LocalizedRichText : public LocalizedText, public ILocalizedElement {
public:
    static void Describe(Fields<LocalizedRichText>& fields);

    std::string Key() const override { return LocalizationKey(); }
    LocalizedElementMarker Marker() const override;
    bool IsValid() const override { return !IsDestroyed() && IsEnabled() && IsActiveInHierarchy(); }

protected:
    std::string Style(std::string text) const override;

private:
    Ref<UIColors> m_keyWordColors;
};

// Takes anything as the key of the localised label beside it.
class LocalizedLabelTag : public ContentTag {
public:
    void SetContent(const ContentValue& value) override;
    void CheckContent(ContentCheck& check) override;
};

}  // namespace quillby::game

template <>
struct quillby::Codec<quillby::game::LocalizedText::Argument> {
    static void Read(game::LocalizedText::Argument& argument, const Json& json, const ReadOptions&);
    static Json Write(const game::LocalizedText::Argument& argument, const WriteOptions&);
};
