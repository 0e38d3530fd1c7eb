/*
 * Draws small tilts from a generator with a fixed seed, so the order of the Next calls decides
 * which picture gets which tilt.
 */
#include "game/story/research_board_tilts.h"

#include <cstdint>
#include <random>

namespace quillby::game {
namespace {

constexpr uint32_t TILT_SEED = 12;

}  // namespace

struct ResearchBoardTilts::Generator {
    std::minstd_rand random{TILT_SEED};
};

ResearchBoardTilts::ResearchBoardTilts() : m_generator(std::make_unique<Generator>()) {}
// Defined here because unique_ptr needs the complete Generator to delete it.
ResearchBoardTilts::~ResearchBoardTilts() = default;

int ResearchBoardTilts::Next() {
    return std::uniform_int_distribution<int>(-3, 2)(m_generator->random);
}

}  // namespace quillby::game
