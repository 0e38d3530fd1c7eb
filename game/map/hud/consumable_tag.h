#pragma once

#include "game/prelude.h"

namespace quillby::game {

// Prints a consumable balance into the label beside it, with the consumable's icon or without, in full or shortened.
class ConsumableTag : public ContentTag {
public:
    static void Describe(Fields<ConsumableTag>& fields);
    void SetContent(const ContentValue& value) override;

private:
    bool m_showIcon = true;
    bool m_abbreviate = false;
};

}  // namespace quillby::game
