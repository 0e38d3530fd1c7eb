/*
 * Builds a match from its tiles, with the cells in the same order, so one index serves both lists.
 */
#include "shared/rules/finders/match.h"

#include <utility>

#include "shared/board/tile_instance.h"

namespace quillby::rules {

Match::Match(std::vector<TileInstance*> tiles, MatchGroup matchGroup, MatchType type)
    : m_tiles(std::move(tiles)), m_matchGroup(matchGroup), m_type(type) {
    // The parameter has been moved from by now, so only the member holds the tiles; none may be
    // null.
    m_cells.reserve(m_tiles.size());
    for (const TileInstance* tile : m_tiles) m_cells.push_back(tile->Cell());
}

}  // namespace quillby::rules
