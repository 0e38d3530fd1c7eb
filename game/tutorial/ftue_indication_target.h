#pragma once

#include <string>

#include "game/prelude.h"

namespace quillby::game {

// Marks what a lesson points at when it says to look "here": the first one in the scene is the place.
class FTUEIndicationTarget : public Component {
public:
    static void Describe(Fields<FTUEIndicationTarget>& fields);

    const std::string& Id() const { return m_id; }

private:
    std::string m_id;
};

}  // namespace quillby::game
