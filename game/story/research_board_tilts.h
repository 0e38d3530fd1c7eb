#pragma once

#include <memory>

#include "game/prelude.h"

namespace quillby::game {

// The slight tilts at which a research board pins its pictures, in whole degrees from -3 to 2. They come from a
// generator of the board's own, seeded alike for each board, so that a board always looks the same and nobody
// else's draws change. Kept apart from the board so that its views do not compile the standard generators.
class ResearchBoardTilts {
public:
    ResearchBoardTilts();
    ~ResearchBoardTilts();

    // The next picture's tilt.
    int Next();

private:
    struct Generator;
    std::unique_ptr<Generator> m_generator;
};

}  // namespace quillby::game
