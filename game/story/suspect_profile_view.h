#pragma once

#include "game/prelude.h"
#include "shared/config/story/collection.h"

namespace quillby::game {

// The card of a suspect: their face and name.
//
// TODO: the case file adds what it knows of them (age, weight, eyes, relation to the victim) and the arrest.
class SuspectProfileView : public UIView {
public:
    static void Describe(Fields<SuspectProfileView>& fields);

    // "icon" and "name", for the character the item stands for.
    void SetSuspect(const CollectionItem& item);
};

}  // namespace quillby::game
