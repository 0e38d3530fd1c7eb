/*
 * Packs and unpacks gzip data with zlib, and writes and reads zip archives with libzip. Gzip and
 * Gunzip prepare a stream and let Pump drive it, with AppendBounded limiting what comes out.
 * WriteZip builds its archive in a memory source and reads the bytes back from there. ZipReader
 * opens an archive once and lists its names, and a name's place in that list is the index by which
 * Read opens the entry. Library handles are held by smart pointers, so an ArchiveError thrown
 * halfway still frees them.
 */
#include "base/archive.h"

#include <algorithm>
#include <mutex>

#define ZLIB_CONST
#include <fmt/format.h>
#include <zip.h>
#include <zlib.h>

namespace quillby {
namespace {

// Adding 16 to the window bits makes zlib use the gzip header and trailer instead of its own.
constexpr int GZIP_WINDOW_BITS = MAX_WBITS + 16;
constexpr size_t CHUNK_BYTES = 1 << 16;
// A DOS date keeps the years since 1980 from bit 9 up, the month from bit 5 and the day below: 0
// << 9 | 1 << 5 | 1 is 0x21.
constexpr uint16_t DOS_DATE_1980_01_01 = 0x21;

template <auto Free>
struct FreeWith {
    void operator()(auto* handle) const { Free(handle); }
};
using ZipHandle = std::unique_ptr<zip_t, FreeWith<zip_discard>>;
using ZipSource = std::unique_ptr<zip_source_t, FreeWith<zip_source_free>>;
using ZipFile = std::unique_ptr<zip_file_t, FreeWith<zip_fclose>>;

// The size is tested before the bytes are added, so the string never grows past the limit;
// reaching it exactly is allowed.
void AppendBounded(std::string& bytes, const char* chunk, size_t count) {
    if (bytes.size() + count > MAX_UNPACKED_BYTES) throw ArchiveError("The unpacked data is too large");
    bytes.append(chunk, count);
}

// Runs all of `input` through an initialised deflate or inflate stream.
std::string Pump(z_stream& stream, std::string_view input, int (*step)(z_stream*, int), int flush) {
    stream.next_in = reinterpret_cast<const Bytef*>(input.data());
    stream.avail_in = static_cast<uInt>(input.size());
    std::string output;
    char chunk[CHUNK_BYTES];
    // Each turn offers an empty chunk of 64 KiB and keeps the part that was filled, so 150,000
    // bytes of output take three turns. If the input runs out before the stream's end, the step
    // can make no progress and returns Z_BUF_ERROR, which is how data cut short is noticed.
    for (int status = Z_OK; status != Z_STREAM_END;) {
        stream.next_out = reinterpret_cast<Bytef*>(chunk);
        stream.avail_out = sizeof chunk;
        status = step(&stream, flush);
        if (status != Z_OK && status != Z_STREAM_END) {
            throw ArchiveError(fmt::format("Damaged gzip data: {}", stream.msg ? stream.msg : "it ends early"));
        }
        AppendBounded(output, chunk, sizeof chunk - stream.avail_out);
    }
    return output;
}

// The archive takes its own reference to the source.
ZipHandle OpenZip(const ZipSource& source, int flags) {
    zip_error_t error;
    zip_error_init(&error);
    ZipHandle archive(zip_open_from_source(source.get(), flags, &error));
    // The text is copied first because it may belong to the error, which the next call clears.
    const std::string reason = zip_error_strerror(&error);
    zip_error_fini(&error);
    if (!archive) throw ArchiveError("Damaged zip archive: " + reason);
    // On success libzip takes over the reference that the caller held. This one makes up for it,
    // so that the caller's ZipSource can still free its own; after a failure nothing was taken,
    // hence the place behind the check.
    zip_source_keep(source.get());
    return archive;
}

void AddEntry(zip_t* archive, const ZipEntry& entry) {
    // The source only points at the entry's bytes, so the entries must stay alive and unchanged
    // until zip_close has written them.
    zip_source_t* source = zip_source_buffer(archive, entry.bytes.data(), entry.bytes.size(), 0);
    const zip_int64_t index = zip_file_add(archive, entry.name.c_str(), source, ZIP_FL_ENC_UTF_8);
    // Once added, the source belongs to the archive; only after a failure is it still ours to
    // free.
    if (index < 0) {
        zip_source_free(source);
        throw ArchiveError(fmt::format("Cannot add {}: {}", entry.name, zip_strerror(archive)));
    }
    zip_set_file_compression(archive, index, entry.compress ? ZIP_CM_DEFLATE : ZIP_CM_STORE, entry.compress ? 6 : 0);
    // Without a set time the entry would carry the time of writing, and equal entries would give
    // different archives.
    zip_file_set_dostime(archive, index, 0, DOS_DATE_1980_01_01, 0);
}

}  // namespace

std::string Gzip(std::string_view bytes) {
    z_stream stream{};
    deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, GZIP_WINDOW_BITS, 8, Z_DEFAULT_STRATEGY);
    // Only zlib's inner state is freed through this pointer; the stream itself lies on the stack.
    const std::unique_ptr<z_stream, FreeWith<deflateEnd>> cleanUp(&stream);
    return Pump(stream, bytes, deflate, Z_FINISH);
}

std::string Gunzip(std::string_view bytes) {
    z_stream stream{};
    inflateInit2(&stream, GZIP_WINDOW_BITS);
    const std::unique_ptr<z_stream, FreeWith<inflateEnd>> cleanUp(&stream);
    // The data may hold several members one after another, and each is unpacked in turn; bytes after the last member
    // that are not one are damage.
    std::string output = Pump(stream, bytes, inflate, Z_NO_FLUSH);
    // Pump stops at the end of a member and leaves the count of unread bytes in avail_in. With 40
    // of 100 bytes unread, the next member starts at byte 60. The reset keeps the gzip setting,
    // and the limit holds for all the members together.
    while (stream.avail_in > 0) {
        inflateReset(&stream);
        const std::string member = Pump(stream, bytes.substr(bytes.size() - stream.avail_in), inflate, Z_NO_FLUSH);
        AppendBounded(output, member.data(), member.size());
    }
    return output;
}

std::string WriteZip(std::span<const ZipEntry> entries) {
    // The library writes nothing at all for an archive without entries; this is its end record alone.
    if (entries.empty()) return std::string("PK\5\6").append(18, '\0');

    const ZipSource target(zip_source_buffer_create(nullptr, 0, 0, nullptr));
    ZipHandle archive = OpenZip(target, ZIP_TRUNCATE);
    for (const ZipEntry& entry : entries) AddEntry(archive.get(), entry);
    // Entries are compressed and written only here. Success frees the handle, so it is released
    // below without being discarded; after a failure it still exists, and the smart pointer
    // discards it.
    if (zip_close(archive.get()) != 0) throw ArchiveError(zip_strerror(archive.get()));
    std::ignore = archive.release();

    std::string bytes;
    char chunk[CHUNK_BYTES];
    zip_source_open(target.get());
    for (zip_int64_t count; (count = zip_source_read(target.get(), chunk, sizeof chunk)) > 0;)
        bytes.append(chunk, count);
    zip_source_close(target.get());
    return bytes;
}

// The handle may read straight from `bytes`, so it is declared after them and destroyed before
// them. The struct lives on the heap so that moving a ZipReader moves neither the bytes nor the
// mutex.
struct ZipReader::Archive {
    std::string bytes;  // Empty for an archive read from its file.
    ZipHandle handle;
    std::vector<std::string> names;
    std::mutex mutex;  // A handle serves one thread at a time.
};

ZipReader::ZipReader(std::string bytes) : m_archive(std::make_unique<Archive>(std::move(bytes))) {
    if (m_archive->bytes.empty()) throw ArchiveError("Damaged zip archive: it is empty");
    // The buffer is not copied, so the source has to be made from the bytes in their final place,
    // not from the parameter.
    const ZipSource source(zip_source_buffer_create(m_archive->bytes.data(), m_archive->bytes.size(), 0, nullptr));
    m_archive->handle = OpenZip(source, ZIP_RDONLY);
    ListNames();
}

ZipReader::ZipReader(std::unique_ptr<Archive> archive) : m_archive(std::move(archive)) {
    ListNames();
}

ZipReader ZipReader::OpenFile(const std::filesystem::path& path) {
    zip_error_t error;
    zip_error_init(&error);
    // Offset 0 and length -1 take in the whole file.
    const ZipSource source(zip_source_file_create(path.c_str(), 0, -1, &error));
    const std::string reason = zip_error_strerror(&error);
    zip_error_fini(&error);
    if (!source) throw ArchiveError(fmt::format("Cannot read {}: {}", path.string(), reason));
    auto archive = std::make_unique<Archive>();
    archive->handle = OpenZip(source, ZIP_RDONLY);
    return ZipReader(std::move(archive));
}

// An entry without a readable name is listed as an empty one, not skipped, since every later name
// would otherwise stand at the wrong index for Read.
void ZipReader::ListNames() {
    for (zip_int64_t index = 0; index < zip_get_num_entries(m_archive->handle.get(), 0); ++index) {
        const char* name = zip_get_name(m_archive->handle.get(), index, 0);
        m_archive->names.emplace_back(name ? name : "");
    }
}

// These are defined here because the header only declares Archive, and destroying one needs its
// full type. A reader that was moved from has no archive left and may only be assigned to or
// destroyed.
ZipReader::ZipReader(ZipReader&&) noexcept = default;
ZipReader& ZipReader::operator=(ZipReader&&) noexcept = default;
ZipReader::~ZipReader() = default;

const std::vector<std::string>& ZipReader::Names() const {
    return m_archive->names;
}

bool ZipReader::Contains(std::string_view name) const {
    return std::ranges::find(Names(), name) != Names().end();
}

// If several entries share a name, the first is read.
std::optional<std::string> ZipReader::Read(std::string_view name) const {
    const auto found = std::ranges::find(Names(), name);
    if (found == Names().end()) return std::nullopt;

    const auto damaged = [&](const char* reason) {
        return ArchiveError(fmt::format("Damaged zip entry {}: {}", name, reason));
    };
    // The lock is declared before the file, so the file is closed before another thread gets the
    // handle.
    const std::lock_guard lock(m_archive->mutex);
    const ZipFile file(zip_fopen_index(m_archive->handle.get(), found - Names().begin(), 0));
    if (!file) throw damaged(zip_strerror(m_archive->handle.get()));

    std::string bytes;
    char chunk[CHUNK_BYTES];
    // Zero ends the entry, while a negative count is an error, such as a checksum that does not
    // match.
    while (const zip_int64_t count = zip_fread(file.get(), chunk, sizeof chunk)) {
        if (count < 0) throw damaged(zip_file_strerror(file.get()));
        AppendBounded(bytes, chunk, count);
    }
    return bytes;
}

}  // namespace quillby
