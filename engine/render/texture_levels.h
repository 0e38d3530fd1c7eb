#pragma once

#include <algorithm>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/bitmap.h"

namespace quillby::engine {

class Texture;

// A picture as the graphics device takes it: premultiplied, bottom row first, and followed by its smaller levels of
// detail, each half the size of the one before. A picture from a bundle is kept so in the cache folder the first time
// it is prepared, so that later runs need not decode it again; a cached copy that does not check out is made anew.
class TextureLevels {
public:
    // Deeper levels would bleed across the padding between the sprites of an atlas.
    static constexpr int LAST_LEVEL = 2;

    struct Level {
        int width = 0, height = 0;
        std::span<const Pixel> pixels;
    };

    // The texture's whole picture. A broken file is a logged error and reads as clear, as with Texture::Pixels.
    static TextureLevels Of(const Texture& texture);
    // Levels of a picture made at run time.
    static TextureLevels Of(const Bitmap& picture);
    // The content's folder of the levels of its own pictures, made when it was built, so that not even a first start
    // has to make them. They are named and kept as in the cache folder, which is looked in after.
    static constexpr std::string_view MADE_AHEAD = "pictures";
    // The name and the whole of such a file, for a picture file of the given size; nothing for a file that is no
    // picture of that size.
    static std::string FileNameOf(std::string_view picture, int width, int height);
    static std::optional<std::string> FileOf(std::string_view picture, int width, int height);
    // A picture's levels made from its file reach the cache folder a little later, packed on a thread of their own;
    // this waits until all have. The application's end waits as well.
    static void FinishWriting();

    // The picture itself first, then LAST_LEVEL smaller ones.
    std::span<const Level> Levels() const { return m_levels; }

    // The side of a level, which is never less than one.
    static int Side(int side, int level) { return std::max(side >> level, 1); }

private:
    friend class LevelsBuilder;

    std::vector<Level> m_levels;
    std::shared_ptr<const void> m_memory;  // What the levels' pixels lie in.
};

}  // namespace quillby::engine
