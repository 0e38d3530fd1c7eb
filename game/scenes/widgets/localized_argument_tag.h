#pragma once

#include "game/prelude.h"

namespace quillby::game {

// Fills the argument of its own name in the localised label beside it.
class LocalizedArgumentTag : public ContentTag {
public:
    static void Describe(Fields<LocalizedArgumentTag>& fields);
    void SetContent(const ContentValue& value) override;

private:
    bool m_isKey = false;  // The value is itself the key of a text.
};

}  // namespace quillby::game
