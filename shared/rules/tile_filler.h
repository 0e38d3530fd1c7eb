#pragma once

#include <vector>

#include "shared/rules/forward.h"

namespace quillby::rules {

// Chooses and creates the tiles of the cells that a layout leaves to chance.
class ITileFiller {
public:
    virtual void FillTiles(const std::vector<Cell*>& cells) = 0;

protected:
    ~ITileFiller() = default;
};

}  // namespace quillby::rules
