#pragma once

#include "game/prelude.h"

namespace quillby::game {

// Fills an argument of the localised label beside it: the one named by `argument`, else the one of its own name.
class LocalizedArgumentTag : public ContentTag {
public:
    static void Describe(Fields<LocalizedArgumentTag>& fields);
    void SetContent(const ContentValue& value) override;

private:
    bool m_isKey = false;  // The value is itself the key of a text.
    std::string m_argument;
};

}  // namespace quillby::game
