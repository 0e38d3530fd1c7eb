#include "engine/render/texture_levels.h"

#include <lz4.h>
#include <sys/mman.h>

#include <array>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <mutex>
#include <optional>
#include <thread>

#include "base/crypto.h"
#include "engine/application.h"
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

// Memory mapped with all its pages at once, which is quicker than the fault at each page that unpacking would meet.
std::shared_ptr<void> MapPages(std::size_t bytes) {
    int flags = MAP_PRIVATE | MAP_ANONYMOUS;
#ifdef MAP_POPULATE
    flags |= MAP_POPULATE;
#endif
    void* const mapped = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, flags, -1, 0);
    if (mapped == MAP_FAILED) return nullptr;
    return {mapped, [bytes](void* at) { munmap(at, bytes); }};
}

// Room to unpack a cached picture into on its way to the graphics library. The pictures that one frame sends, such as
// the splash's first or one under a loading screen, are unpacked one after the other into the same pages, which the
// kernel so clears once rather than for each picture; they go back at the end of the frame.
class UnpackingRoom {
public:
    // Room that nothing else holds.
    std::shared_ptr<void> Take(std::size_t bytes) {
        if (m_memory.use_count() == 1 && m_bytes >= bytes) return m_memory;
        std::shared_ptr<void> made = MapPages(bytes);
        if (made && m_memory.use_count() <= 1 && bytes > m_bytes) {
            m_memory = made;
            m_bytes = bytes;
            if (!std::exchange(m_isLettingGo, true)) AtEndOfFrame({this, &UnpackingRoom::LetGo});
        }
        return made;
    }

private:
    void LetGo() {
        m_memory.reset();
        m_bytes = 0;
        m_isLettingGo = false;
    }

    std::shared_ptr<void> m_memory;
    std::size_t m_bytes = 0;
    bool m_isLettingGo = false;
};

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

    static TextureLevels Make(const Bitmap& picture) {
        const int width = std::max(picture.Width(), 1), height = std::max(picture.Height(), 1);
        // Every texel is written below, so the memory is not cleared first.
        const std::shared_ptr<std::byte[]> memory =
            std::make_shared_for_overwrite<std::byte[]>(TexelCount(width, height) * sizeof(Pixel));
        Pixel* const first = reinterpret_cast<Pixel*>(memory.get());
        if (picture.Pixels().empty()) {
            std::fill_n(first, std::size_t(width) * height, Pixel{});
        } else {
            Premultiply(picture, first);
        }
        Pixel* level = first;
        for (int index = 1; index < LEVEL_COUNT; ++index) {
            const int largeWidth = TextureLevels::Side(width, index - 1);
            const int largeHeight = TextureLevels::Side(height, index - 1);
            Pixel* const next = level + std::size_t(largeWidth) * largeHeight;
            const int levelWidth = TextureLevels::Side(width, index), levelHeight = TextureLevels::Side(height, index);
            Shrink(level, largeWidth, largeHeight, levelWidth, levelHeight, next);
            level = next;
        }

        return Over(memory, first, width, height);
    }

    // The whole cached file, header and all.
    static std::string Pack(const TextureLevels& levels, std::uint64_t source) {
        const int width = levels.m_levels.front().width, height = levels.m_levels.front().height;
        const std::size_t bytes = TexelCount(width, height) * sizeof(Pixel);
        // Packed into room that is not cleared first: most of the bound is never written, and clearing it would cost
        // as much as the packing.
        const int bound = LZ4_compressBound(int(bytes));
        const std::unique_ptr<char[]> room(new char[std::size_t(bound)]);
        const int packed = LZ4_compress_default(reinterpret_cast<const char*>(levels.m_levels.front().pixels.data()),
                                                room.get(), int(bytes), bound);
        std::string file(sizeof(Header), '\0');
        file.append(room.get(), std::size_t(std::max(packed, 0)));
        const Header header{.magic = MAGIC,
                            .source = source,
                            .width = width,
                            .height = height,
                            .levels = LEVEL_COUNT,
                            .packed = packed,
                            .checksum = QuickHash(std::string_view(file).substr(sizeof(Header)), FORMAT)};
        std::memcpy(file.data(), &header, sizeof(Header));
        return file;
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
        const std::size_t bytes = TexelCount(width, height) * sizeof(Pixel);
        const std::shared_ptr<void> memory = Service<UnpackingRoom>().Take(bytes);
        if (!memory) return std::nullopt;
        if (LZ4_decompress_safe(packed.data(), static_cast<char*>(memory.get()), int(packed.size()), int(bytes)) !=
            int(bytes)) {
            return std::nullopt;
        }
        return Over(memory, static_cast<const Pixel*>(memory.get()), width, height);
    }
};

namespace {

// Packs and writes the levels of the pictures made, one after the other, on a thread of its own, so that the frame that
// first draws a picture waits only for its decoding. At the end of the application what was made is all written.
class CacheWriter {
public:
    ~CacheWriter() {
        Finish();
        {
            const std::scoped_lock lock(m_mutex);
            m_isEnding = true;
        }
        m_changed.notify_all();
        if (m_thread.joinable()) m_thread.join();
    }

    void Add(TextureLevels levels, std::uint64_t source, Path path) {
        {
            const std::scoped_lock lock(m_mutex);
            m_waiting.push_back({std::move(levels), source, std::move(path)});
        }
        m_changed.notify_all();
        if (!m_thread.joinable()) m_thread = std::thread([this] { Work(); });
    }

    // Until every file added is written.
    void Finish() {
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [this] { return m_waiting.empty() && !m_isWriting; });
    }

private:
    struct Made {
        TextureLevels levels;
        std::uint64_t source;
        Path path;
    };

    void Work() {
        std::unique_lock lock(m_mutex);
        while (true) {
            m_changed.wait(lock, [this] { return m_isEnding || !m_waiting.empty(); });
            if (m_waiting.empty()) return;
            const Made made = std::move(m_waiting.front());
            m_waiting.pop_front();
            m_isWriting = true;
            lock.unlock();
            WriteCacheFile(made.path, LevelsBuilder::Pack(made.levels, made.source));
            lock.lock();
            m_isWriting = false;
            m_changed.notify_all();
        }
    }

    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<Made> m_waiting;
    bool m_isWriting = false;
    bool m_isEnding = false;
    std::thread m_thread;
};

std::uint64_t SourceOf(std::string_view picture, int width, int height) {
    return QuickHash(picture, FORMAT ^ (std::uint64_t(width) << 32 | std::uint32_t(height)));
}

std::string FileNameFor(std::uint64_t source) {
    return fmt::format("{:016x}.levels", source);
}

}  // namespace

TextureLevels TextureLevels::Of(const Texture& texture) {
    if (!texture.MatchesFile()) return Of(texture.Pixels());
    const std::string file = texture.ReadBytes();
    const int width = texture.Width(), height = texture.Height();
    const std::uint64_t source = SourceOf(file, width, height);
    const std::string name = FileNameFor(source);
    if (std::optional<TextureLevels> madeAhead =
            LevelsBuilder::Load(Folders::Content() / MADE_AHEAD / name, source, width, height)) {
        return *madeAhead;
    }
    const Path path = Folders::TemporaryCache() / PICTURE_CACHE / name;
    if (std::optional<TextureLevels> cached = LevelsBuilder::Load(path, source, width, height)) {
        TouchCacheFile(path);
        return *cached;
    }

    const std::optional<Bitmap> picture = Bitmap::Decode(file);
    // The texture logs what is wrong, and stands in a clear picture of its size.
    if (!picture || picture->Width() != width || picture->Height() != height) return Of(texture.Pixels());
    TextureLevels levels = LevelsBuilder::Make(*picture);
    Service<CacheWriter>().Add(levels, source, path);
    return levels;
}

TextureLevels TextureLevels::Of(const Bitmap& picture) {
    return LevelsBuilder::Make(picture);
}

std::string TextureLevels::FileNameOf(std::string_view picture, int width, int height) {
    return FileNameFor(SourceOf(picture, width, height));
}

std::optional<std::string> TextureLevels::FileOf(std::string_view picture, int width, int height) {
    const std::optional<Bitmap> decoded = Bitmap::Decode(picture);
    if (!decoded || decoded->Width() != width || decoded->Height() != height) return std::nullopt;
    return LevelsBuilder::Pack(LevelsBuilder::Make(*decoded), SourceOf(picture, width, height));
}

void TextureLevels::FinishWriting() {
    if (CacheWriter* writer = FindService<CacheWriter>()) writer->Finish();
}

}  // namespace quillby::engine
