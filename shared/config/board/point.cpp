/*
 * Provides the neighbour list, text form and record description of a point.
 */
#include "shared/config/board/point.h"

#include <fmt/format.h>

namespace quillby {

// Knows no board bounds: for (0, 0) the first neighbour is (-1, -1), so callers must filter.
std::array<Point, 8> Point::GetAdjacents(Point centre) {
    const auto [x, y] = centre;
    return {{{x - 1, y - 1},
             {x - 1, y},
             {x - 1, y + 1},
             {x, y - 1},
             {x, y + 1},
             {x + 1, y - 1},
             {x + 1, y},
             {x + 1, y + 1}}};
}

std::string Point::ToString() const {
    return fmt::format("({}, {})", x, y);
}

void Point::Describe(Fields<Point>& fields) {
    FIELD(x);
    FIELD(y);
}

}  // namespace quillby
