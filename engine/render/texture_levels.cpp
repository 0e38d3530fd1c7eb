#include "engine/render/texture_levels.h"

#include <lz4.h>
#include <sys/mman.h>

#include <array>
#include <cstring>
#include <optional>

#include "base/crypto.h"
#include "engine/platform/cache_files.h"
#include "engine/platform/folders.h"
#include "engine/render/texture.h"

namespace quillby::engine {
namespace {

// Changes whenever the layout of a cached file or the way its levels are made changes, so that old files are passed by.
constexpr std::uint64_t FORMAT = 2;
constexpr std::array<char, 8> MAGIC{'Q', 'T', 'E', 'X', 'L', 'V', 'L', 'S'};
constexpr int LEVEL_COUNT = TextureLevels::LAST_LEVEL + 1;

// A cached file is this header and then the levels' pixels packed, which the clear margins of most pictures shrink to
// a tenth or so of their size.
struct Header {
    std::array<char, 8> magic;
    std::uint64_t source;  // Hash of the file that the levels were made from.
    std::int32_t width, height, levels, packed;
    std::uint64_t checksum;  // Of the packed bytes that follow.
};
static_assert(sizeof(Header) == 40 && sizeof(Pixel) == 4);

std::size_t TexelCount(int width, int height) {
    std::size_t count = 0;
    for (int level = 0; level < LEVEL_COUNT; ++level) {
        count += std::size_t(TextureLevels::Side(width, level)) * TextureLevels::Side(height, level);
    }
    return count;
}

std::uint8_t ScaledByAlpha(int channel, int alpha) {
    return std::uint8_t((channel * alpha + 127) / 255);
}

void Premultiply(const Bitmap& picture, Pixel* out) {
    for (int y = picture.Height() - 1; y >= 0; --y) {
        for (const Pixel& in : picture.Row(y)) {
            if (in.a == 255) {
                *out = in;
            } else if (in.a > 0) {
                *out = {ScaledByAlpha(in.r, in.a), ScaledByAlpha(in.g, in.a), ScaledByAlpha(in.b, in.a), in.a};
            } else {
                *out = {};
            }
            ++out;
        }
    }
}

// Each texel is the mean of the two by two below it in the larger level. Where that has an odd last row or column, it
// is left out; where it is one texel thin, its texels count twice.
void Shrink(const Pixel* large, int largeWidth, int largeHeight, int width, int height, Pixel* out) {
    for (int y = 0; y < height; ++y) {
        const Pixel* below = large + std::size_t(std::min(2 * y, largeHeight - 1)) * largeWidth;
        const Pixel* above = large + std::size_t(std::min(2 * y + 1, largeHeight - 1)) * largeWidth;
        for (int x = 0; x < width; ++x, ++out) {
            const int left = std::min(2 * x, largeWidth - 1), right = std::min(2 * x + 1, largeWidth - 1);
            const Pixel* quad[] = {below + left, below + right, above + left, above + right};
            const auto mean = [&quad](std::uint8_t Pixel::* channel) {
                return std::uint8_t(
                    ((*quad[0]).*channel + (*quad[1]).*channel + (*quad[2]).*channel + (*quad[3]).*channel + 2) / 4);
            };
            *out = {mean(&Pixel::r), mean(&Pixel::g), mean(&Pixel::b), mean(&Pixel::a)};
        }
    }
}

}  // namespace

// Lays the levels over pixels that follow each other from `first`.
class LevelsBuilder {
public:
    static TextureLevels Over(std::shared_ptr<const void> memory, const Pixel* first, int width, int height) {
        TextureLevels levels;
        levels.m_memory = std::move(memory);
        for (int level = 0; level < LEVEL_COUNT; ++level) {
            const int levelWidth = TextureLevels::Side(width, level), levelHeight = TextureLevels::Side(height, level);
            const std::size_t count = std::size_t(levelWidth) * levelHeight;
            levels.m_levels.push_back({levelWidth, levelHeight, {first, count}});
            first += count;
        }
        return levels;
    }

    // The levels, and in `file`, unless it is null, the whole cached file, header and all.
    static TextureLevels Make(const Bitmap& picture, std::uint64_t source, std::string* file) {
        const int width = std::max(picture.Width(), 1), height = std::max(picture.Height(), 1);
        const std::shared_ptr<Pixel[]> memory = std::make_shared<Pixel[]>(TexelCount(width, height));
        Pixel* const first = memory.get();
        if (!picture.Pixels().empty()) Premultiply(picture, first);
        Pixel* level = first;
        for (int index = 1; index < LEVEL_COUNT; ++index) {
            const int largeWidth = TextureLevels::Side(width, index - 1);
            const int largeHeight = TextureLevels::Side(height, index - 1);
            Pixel* const next = level + std::size_t(largeWidth) * largeHeight;
            const int levelWidth = TextureLevels::Side(width, index), levelHeight = TextureLevels::Side(height, index);
            Shrink(level, largeWidth, largeHeight, levelWidth, levelHeight, next);
            level = next;
        }

        if (file) Pack(first, width, height, source, *file);
        return Over(memory, first, width, height);
    }

    static void Pack(const Pixel* first, int width, int height, std::uint64_t source, std::string& file) {
        const std::size_t bytes = TexelCount(width, height) * sizeof(Pixel);
        file.assign(sizeof(Header) + std::size_t(LZ4_compressBound(int(bytes))), '\0');
        const int packed = LZ4_compress_default(reinterpret_cast<const char*>(first), file.data() + sizeof(Header),
                                                int(bytes), int(file.size() - sizeof(Header)));
        file.resize(sizeof(Header) + std::size_t(std::max(packed, 0)));
        const Header header{.magic = MAGIC,
                            .source = source,
                            .width = width,
                            .height = height,
                            .levels = LEVEL_COUNT,
                            .packed = packed,
                            .checksum = QuickHash(std::string_view(file).substr(sizeof(Header)), FORMAT)};
        std::memcpy(file.data(), &header, sizeof(Header));
    }

    // Nothing when the file is missing, or does not hold exactly what it should.
    static std::optional<TextureLevels> Load(const Path& path, std::uint64_t source, int width, int height) {
        const std::optional<std::string> file = TryReadFile(path);
        if (!file || file->size() < sizeof(Header)) return std::nullopt;
        Header header{};
        std::memcpy(&header, file->data(), sizeof(Header));
        const std::string_view packed = std::string_view(*file).substr(sizeof(Header));
        if (header.magic != MAGIC || header.source != source || header.width != width || header.height != height ||
            header.levels != LEVEL_COUNT || header.packed < 0 || std::size_t(header.packed) != packed.size() ||
            header.checksum != QuickHash(packed, FORMAT)) {
            return std::nullopt;
        }
        // Mapped with all its pages at once, which is quicker than the fault at each page that unpacking would meet.
        const std::size_t bytes = TexelCount(width, height) * sizeof(Pixel);
        int flags = MAP_PRIVATE | MAP_ANONYMOUS;
#ifdef MAP_POPULATE
        flags |= MAP_POPULATE;
#endif
        void* const mapped = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, flags, -1, 0);
        if (mapped == MAP_FAILED) return std::nullopt;
        const std::shared_ptr<const void> memory(mapped,
                                                 [bytes](const void* at) { munmap(const_cast<void*>(at), bytes); });
        if (LZ4_decompress_safe(packed.data(), static_cast<char*>(mapped), int(packed.size()), int(bytes)) !=
            int(bytes)) {
            return std::nullopt;
        }
        return Over(memory, static_cast<const Pixel*>(mapped), width, height);
    }
};

TextureLevels TextureLevels::Of(const Texture& texture) {
    if (!texture.MatchesFile()) return Of(texture.Pixels());
    const std::string file = texture.ReadBytes();
    const int width = texture.Width(), height = texture.Height();
    const std::uint64_t source = QuickHash(file, FORMAT ^ (std::uint64_t(width) << 32 | std::uint32_t(height)));
    const Path path = Folders::TemporaryCache() / PICTURE_CACHE / fmt::format("{:016x}.levels", source);
    if (std::optional<TextureLevels> cached = LevelsBuilder::Load(path, source, width, height)) {
        TouchCacheFile(path);
        return *cached;
    }

    const std::optional<Bitmap> picture = Bitmap::Decode(file);
    // The texture logs what is wrong, and stands in a clear picture of its size.
    if (!picture || picture->Width() != width || picture->Height() != height) return Of(texture.Pixels());
    std::string made;
    TextureLevels levels = LevelsBuilder::Make(*picture, source, &made);
    WriteCacheFile(path, made);
    return levels;
}

TextureLevels TextureLevels::Of(const Bitmap& picture) {
    return LevelsBuilder::Make(picture, 0, nullptr);
}

}  // namespace quillby::engine
