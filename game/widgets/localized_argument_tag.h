#pragma once

#include <string>

#include "game/content/localization/localization_screenshots.h"
#include "game/prelude.h"

namespace quillby::game {

// Fills an argument of the localised label beside it with the text of the key that it is given, in whatever language
// is current: the argument named by `argumentName`, else the one of its tag's name. For a value to show as it stands,
// `ArgumentTag` serves. With `keepWhole` the text stays on one line of the label, as a name should: its words are
// joined by no-break spaces, and a label too narrow for it shrinks rather than breaking it.
class LocalizedArgumentTag : public ContentTag, public ILocalizedElement {
public:
    static void Describe(Fields<LocalizedArgumentTag>& fields);
    void SetContent(const ContentValue& value) override;

    std::string Key() const override { return m_currentKey; }
    LocalizedElementMarker Marker() const override;
    bool IsValid() const override;

protected:
    void OnAwake() override;

private:
    void Apply();

    std::string m_argumentName;
    bool m_keepWhole = false;
    std::string m_currentKey;
};

}  // namespace quillby::game
