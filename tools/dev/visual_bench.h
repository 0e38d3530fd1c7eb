#pragma once

#include <string>

#include "game/prelude.h"

namespace quillby::dev {

// Opens one of the visual test benches after the login: "skeleton" and "flyer" in a scene of their own, "planes"
// over the first level's board, whose planes they are. The bench's panel holds its controls.
class VisualBench : public korvel::Behaviour {
public:
    static constexpr std::string_view KINDS[] = {"skeleton", "flyer", "planes"};

    static void Start(std::string kind);

private:
    korvel::Steps CoOpen();

    std::string m_kind;
};

}  // namespace quillby::dev
