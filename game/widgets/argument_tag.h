#pragma once

#include <string>

#include "game/prelude.h"

namespace quillby::game {

// Fills one argument of the localised label beside it with the value, as it stands.
class ArgumentTag : public ContentTag {
public:
    static void Describe(Fields<ArgumentTag>& fields);
    void SetContent(const ContentValue& value) override;

private:
    std::string m_argumentName;
};

}  // namespace quillby::game
