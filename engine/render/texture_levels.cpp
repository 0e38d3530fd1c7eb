#include "engine/render/texture_levels.h"

#include <sys/mman.h>

#include <array>
#include <cstring>
#include <future>
#include <optional>

#include "base/archive.h"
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
// The pixels are packed in parts of this size, which are packed and unpacked side by side.
constexpr std::size_t PART_BYTES = std::size_t(4) << 20;
constexpr std::size_t MAX_THREADS = 4;

// A cached file is this header, a Part for each PART_BYTES of the pixels, and the parts' packed bytes one after the
// other.
struct Header {
    std::array<char, 8> magic;
    std::uint64_t source;  // Hash of the file that the levels were made from.
    std::int32_t width, height, levels, parts;
};
struct Part {
    std::uint64_t packedSize;
    std::uint64_t checksum;  // Of its pixels, unpacked.
};
static_assert(sizeof(Header) == 32 && sizeof(Part) == 16 && sizeof(Pixel) == 4);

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

// Memory of its own for the pixels, so that it goes back to the system as soon as they have been sent.
std::shared_ptr<Pixel> AllocatePixels(std::size_t count) {
    const std::size_t bytes = std::max<std::size_t>(count * sizeof(Pixel), 1);
    void* const memory = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (memory == MAP_FAILED) throw std::bad_alloc();
    return {static_cast<Pixel*>(memory), [bytes](Pixel* at) { munmap(at, bytes); }};
}

// Calls `work(part)` for each of `parts`, on a few threads when there is more than one.
template <class Work>
void ForEachPart(std::size_t parts, const Work& work) {
    const std::size_t threads = std::min(parts, MAX_THREADS);
    const auto everyNth = [&](std::size_t first) {
        for (std::size_t part = first; part < parts; part += threads) work(part);
    };
    std::vector<std::future<void>> helpers;
    for (std::size_t first = 1; first < threads; ++first) {
        helpers.push_back(std::async(std::launch::async, everyNth, first));
    }
    everyNth(0);
    for (std::future<void>& helper : helpers) helper.get();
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

    // The levels of a picture, and the cached file that holds them in `file`.
    static TextureLevels Make(const Bitmap& picture, std::uint64_t source, std::string* file) {
        const int width = std::max(picture.Width(), 1), height = std::max(picture.Height(), 1);
        const std::size_t count = TexelCount(width, height);
        const std::shared_ptr<Pixel> memory = AllocatePixels(count);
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
        if (file) *file = Pack({reinterpret_cast<const char*>(first), count * sizeof(Pixel)}, source, width, height);
        return Over(memory, first, width, height);
    }

    // Nothing when the file is missing, or does not hold exactly what it should.
    static std::optional<TextureLevels> Load(const Path& path, std::uint64_t source, int width, int height) {
        const std::optional<std::string> file = TryReadFile(path);
        if (!file || file->size() < sizeof(Header)) return std::nullopt;
        const std::size_t count = TexelCount(width, height), bytes = count * sizeof(Pixel);
        const std::size_t parts = PartCount(bytes);
        Header header{};
        std::memcpy(&header, file->data(), sizeof(Header));
        if (header.magic != MAGIC || header.source != source || header.width != width || header.height != height ||
            header.levels != LEVEL_COUNT || std::size_t(header.parts) != parts ||
            file->size() < sizeof(Header) + parts * sizeof(Part)) {
            return std::nullopt;
        }
        std::vector<Part> table(parts);
        std::memcpy(table.data(), file->data() + sizeof(Header), parts * sizeof(Part));
        std::vector<std::string_view> packed;
        std::size_t at = sizeof(Header) + parts * sizeof(Part);
        for (const Part& part : table) {
            if (part.packedSize > file->size() - at) return std::nullopt;
            packed.push_back(std::string_view(*file).substr(at, part.packedSize));
            at += part.packedSize;
        }
        if (at != file->size()) return std::nullopt;

        const std::shared_ptr<Pixel> memory = AllocatePixels(count);
        char* const pixels = reinterpret_cast<char*>(memory.get());
        std::vector<char> isSound(parts, false);
        ForEachPart(parts, [&](std::size_t part) {
            const std::span<char> into = PartOf(pixels, bytes, part);
            isSound[part] = QuickUnpack(packed[part], into) &&
                            QuickHash({into.data(), into.size()}, FORMAT) == table[part].checksum;
        });
        if (std::ranges::find(isSound, false) != isSound.end()) return std::nullopt;
        return Over(memory, memory.get(), width, height);
    }

private:
    static std::size_t PartCount(std::size_t bytes) {
        return std::max<std::size_t>((bytes + PART_BYTES - 1) / PART_BYTES, 1);
    }

    static std::span<char> PartOf(char* pixels, std::size_t bytes, std::size_t part) {
        const std::size_t begin = part * PART_BYTES;
        return {pixels + begin, std::min(bytes, begin + PART_BYTES) - begin};
    }

    static std::string Pack(std::string_view pixels, std::uint64_t source, int width, int height) {
        const std::size_t parts = PartCount(pixels.size());
        std::vector<Part> table(parts);
        std::vector<std::string> packed(parts);
        ForEachPart(parts, [&](std::size_t part) {
            const std::span<char> bytes = PartOf(const_cast<char*>(pixels.data()), pixels.size(), part);
            packed[part] = QuickPack({bytes.data(), bytes.size()});
            table[part] = {.packedSize = packed[part].size(),
                           .checksum = QuickHash({bytes.data(), bytes.size()}, FORMAT)};
        });
        const Header header{.magic = MAGIC,
                            .source = source,
                            .width = width,
                            .height = height,
                            .levels = LEVEL_COUNT,
                            .parts = std::int32_t(parts)};
        std::string file(reinterpret_cast<const char*>(&header), sizeof(Header));
        file.append(reinterpret_cast<const char*>(table.data()), parts * sizeof(Part));
        for (const std::string& bytes : packed) file += bytes;
        return file;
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
    std::string kept;
    TextureLevels levels = LevelsBuilder::Make(*picture, source, &kept);
    WriteCacheFile(path, kept);
    return levels;
}

TextureLevels TextureLevels::Of(const Bitmap& picture) {
    return LevelsBuilder::Make(picture, 0, nullptr);
}

}  // namespace quillby::engine
