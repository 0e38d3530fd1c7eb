#pragma once

#include "game/prelude.h"
#include "shared/config/story/collection.h"

namespace quillby::game {

// The card of a suspect: their face and name, what the file knows of them (age, weight, eyes, relation to the
// victim) and their number among the case's suspects. The item card, the research board and the case pages place it.
class SuspectProfileView : public UIView {
public:
    static void Describe(Fields<SuspectProfileView>& fields);

    // The content "suspect" is the collection item that stands for them.
    void SetContent(ContentTable content) override;
    void SetSuspect(const CollectionItem* item);

    // Counted over the chapter's Suspect boards up to the item's phase: the board that the item ends gives its
    // place, and one who ends none comes after all of them.
    static int SuspectNumber(const CollectionItem& item);
};

}  // namespace quillby::game
