#pragma once

#include <cstdint>
#include <cstring>

namespace quillby::rules {

// Which sides and corners of an object's cell lie on the outline of the shape that it is a part of.
struct GridObjectEdges {
    bool left = false;
    bool right = false;
    bool top = false;
    bool bottom = false;
    bool topLeftCorner = false;
    bool topRightCorner = false;
    bool bottomLeftCorner = false;
    bool bottomRightCorner = false;

    bool operator==(const GridObjectEdges&) const = default;

    // On no outline at all: the eight flags read as one word.
    bool IsNone() const {
        static_assert(sizeof(GridObjectEdges) == sizeof(std::uint64_t));
        std::uint64_t flags;
        std::memcpy(&flags, this, sizeof flags);
        return flags == 0;
    }
};

}  // namespace quillby::rules
