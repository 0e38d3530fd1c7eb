#pragma once

namespace quillby::rules {

class Cell;
class TileInstance;

// A tile that a rising elevator has pushed down.
struct TileSwapMetaInfo {
    TileInstance* tile = nullptr;
    Cell* from = nullptr;
    Cell* to = nullptr;
};

}  // namespace quillby::rules
