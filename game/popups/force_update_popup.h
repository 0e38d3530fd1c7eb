#pragma once

#include <string>

#include "game/prelude.h"

namespace quillby::game {

// Stops a client that is too old to play on. It cannot be closed, and only leads to the store.
class ForceUpdatePopup : public Popup {
public:
    static void Describe(Fields<ForceUpdatePopup>& fields);

    std::string StoreURL() const;
    void OpenStorePage();
    void Close() override {}
};

}  // namespace quillby::game
