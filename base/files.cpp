#include "base/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <mutex>

#include <fmt/format.h>

#include "base/text.h"

namespace quillby {
namespace {

using Step = FileFaults::Step;

std::mutex faultsMutex;
FileFaults::Predicate injectedFaults;
int injectedError = ENOSPC;

bool IsFaultInjected(Step step, const Path& path) {
    const std::lock_guard lock(faultsMutex);
    return injectedFaults && injectedFaults(step, path);
}

[[noreturn]] void Fail(std::string_view action, const Path& path, int code = errno) {
    throw FileError(action, path, std::error_code(code, std::generic_category()));
}

class OpenFile {
public:
    OpenFile(const Path& path, int flags) : m_path(path), m_descriptor(open(path.c_str(), flags | O_CLOEXEC, 0666)) {
        if (m_descriptor < 0) Fail("open", path);
    }
    ~OpenFile() { close(m_descriptor); }
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;

    static OpenFile ForWriting(const Path& path, int flags) {
        if (IsFaultInjected(Step::Open, path)) Fail("open", path, injectedError);
        std::error_code reportedByOpen;
        std::filesystem::create_directories(path.parent_path(), reportedByOpen);
        return {path, O_WRONLY | O_CREAT | flags};
    }

    // Straight into a string of the file's size, rather than into one grown and copied again and again, and then on
    // to the end, for a file that grew meanwhile or whose size is not known ahead.
    std::string ReadAll() const {
        std::string bytes;
        struct stat status{};
        if (fstat(m_descriptor, &status) == 0 && S_ISREG(status.st_mode) && status.st_size > 0)
            bytes.resize(std::size_t(status.st_size));
        std::size_t filled = 0;
        while (filled < bytes.size()) {
            const ssize_t count = read(m_descriptor, bytes.data() + filled, bytes.size() - filled);
            if (count == 0) break;
            if (count < 0 && errno != EINTR) Fail("read", m_path);
            if (count > 0) filled += std::size_t(count);
        }
        bytes.resize(filled);
        char buffer[1 << 16];
        while (const ssize_t count = read(m_descriptor, buffer, sizeof buffer)) {
            if (count < 0 && errno != EINTR) Fail("read", m_path);
            if (count > 0) bytes.append(buffer, count);
        }
        return bytes;
    }

    void Write(std::string_view bytes) const {
        const bool failsHalfway = IsFaultInjected(Step::Write, m_path);
        if (failsHalfway) bytes.remove_suffix(bytes.size() / 2);
        while (!bytes.empty()) {
            const ssize_t count = write(m_descriptor, bytes.data(), bytes.size());
            if (count < 0 && errno != EINTR) Fail("write", m_path);
            if (count > 0) bytes.remove_prefix(count);
        }
        if (failsHalfway) Fail("write", m_path, injectedError);
    }

    void Flush() const {
        if (IsFaultInjected(Step::Flush, m_path)) Fail("flush", m_path, injectedError);
        if (fsync(m_descriptor) != 0) Fail("flush", m_path);
    }

private:
    Path m_path;
    int m_descriptor;
};

// Makes a rename survive a power cut. Not every file system can, and the rename has happened either way.
void FlushFolderOf(const Path& path) {
    const int folder = open(path.has_parent_path() ? path.parent_path().c_str() : ".", O_RDONLY | O_CLOEXEC);
    if (folder < 0) return;
    fsync(folder);
    close(folder);
}

}  // namespace

FileError::FileError(std::string_view action, const Path& path, std::error_code code)
    : std::runtime_error(fmt::format("Cannot {} {}: {}", action, path.string(), code.message())), m_code(code) {}

std::string ReadFile(const Path& path) {
    return OpenFile(path, O_RDONLY).ReadAll();
}

std::optional<std::string> TryReadFile(const Path& path) {
    try {
        return ReadFile(path);
    } catch (const FileError&) {
        return std::nullopt;
    }
}

void WriteFile(const Path& path, std::string_view bytes) {
    OpenFile::ForWriting(path, O_TRUNC).Write(bytes);
}

void AppendToFile(const Path& path, std::string_view bytes) {
    OpenFile::ForWriting(path, O_APPEND).Write(bytes);
}

void WriteFileAtomically(const Path& path, std::string_view bytes, const Path& temporary) {
    const Path draft = temporary.empty() ? Path(path.string() + ".tmp") : temporary;
    const OpenFile file = OpenFile::ForWriting(draft, O_TRUNC);
    try {
        file.Write(bytes);
        file.Flush();
    } catch (const FileError&) {
        unlink(draft.c_str());
        throw;
    }
    RenameFile(draft, path);
    FlushFolderOf(path);
}

void RenameFile(const Path& from, const Path& to) {
    if (IsFaultInjected(Step::Rename, to)) Fail("replace", to, injectedError);
    if (std::rename(from.c_str(), to.c_str()) != 0) Fail("replace", to);
}

bool FileFaults::Refuses(const Path& path) {
    return IsFaultInjected(Step::Open, path);
}

Path SetAside(const Path& path) {
    Path aside = path.string() + ".damaged";
    for (int number = 2; std::filesystem::exists(aside); ++number) {
        aside = path.string() + ".damaged" + std::to_string(number);
    }
    RenameFile(path, aside);
    return aside;
}

std::vector<Path> ListFiles(const Path& folder, std::string_view extension) {
    namespace fs = std::filesystem;
    std::vector<Path> files;
    // What cannot be looked at, a folder without the right to read it or a link in a circle, is left out as a missing
    // folder is.
    std::error_code error;
    for (fs::recursive_directory_iterator entry(folder, fs::directory_options::skip_permission_denied, error), end;
         !error && entry != end; entry.increment(error)) {
        std::error_code unknown;
        if (entry->is_regular_file(unknown) && entry->path().string().ends_with(extension))
            files.push_back(entry->path());
    }
    std::ranges::sort(files);
    return files;
}

bool IsPlainFileName(std::string_view name) {
    const auto isForbidden = [](unsigned char c) { return c < ' ' || c == '/' || c == '\\'; };
    return !name.empty() && name != "." && name != ".." && std::ranges::none_of(name, isForbidden);
}

bool IsContainedPath(std::string_view relative) {
    return std::ranges::all_of(Split(relative, '/'), IsPlainFileName);
}

bool KeepsRoom(const Path& path, std::uintmax_t bytes) {
    if (IsFaultInjected(Step::Room, path)) return false;
    Path folder = path;
    std::error_code error;
    while (folder.has_relative_path() && !std::filesystem::exists(folder, error)) folder = folder.parent_path();
    const std::filesystem::space_info space = std::filesystem::space(folder, error);
    return error || space.available >= bytes;
}

Path ProgramFolder() {
    return std::filesystem::read_symlink("/proc/self/exe").parent_path();
}

FileFaults::FileFaults(Predicate shouldFail, int error) {
    const std::lock_guard lock(faultsMutex);
    injectedFaults = std::move(shouldFail);
    injectedError = error;
}

FileFaults::~FileFaults() {
    const std::lock_guard lock(faultsMutex);
    injectedFaults = nullptr;
}

}  // namespace quillby
