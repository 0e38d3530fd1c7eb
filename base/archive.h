#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace quillby {

// Compressed data that is damaged, cut short or too large.
class ArchiveError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

inline constexpr size_t MAX_UNPACKED_BYTES = 256 << 20;

std::string Gzip(std::string_view bytes);
std::string Gunzip(std::string_view bytes);

struct ZipEntry {
    std::string name;
    std::string bytes;
    bool compress = true;
};

// The same entries always give the same bytes, so an archive's digest changes only when its content does.
std::string WriteZip(std::span<const ZipEntry> entries);

// A zip archive held in memory, or read from its file as its entries are asked for. Entry names are whatever the
// archive says: test them before using one as a path.
class ZipReader {
public:
    explicit ZipReader(std::string bytes);
    // Keeps the file open, so that it may be replaced or removed meanwhile; throws an ArchiveError if it cannot be
    // read or is no archive.
    static ZipReader OpenFile(const std::filesystem::path& path);
    ZipReader(ZipReader&&) noexcept;
    ZipReader& operator=(ZipReader&&) noexcept;
    ~ZipReader();

    // In the archive's order.
    const std::vector<std::string>& Names() const;
    bool Contains(std::string_view name) const;
    // Nothing when there is no such entry; throws an ArchiveError when it is damaged.
    std::optional<std::string> Read(std::string_view name) const;

private:
    struct Archive;
    explicit ZipReader(std::unique_ptr<Archive> archive);
    void ListNames();

    std::unique_ptr<Archive> m_archive;
};

}  // namespace quillby
