#pragma once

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
};

}  // namespace quillby::rules
