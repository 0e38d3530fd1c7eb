#pragma once

#include <filesystem>

namespace quillby::test {

// The root of the repository, for tests that read content or fixture files.
std::filesystem::path SourceFolder();

// An empty folder that is removed, with all it holds, when this object goes.
class TemporaryFolder {
public:
    TemporaryFolder();
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    const std::filesystem::path& Path() const { return m_path; }
    std::filesystem::path operator/(const std::filesystem::path& name) const { return m_path / name; }

private:
    std::filesystem::path m_path;
};

// How many rounds a soak test runs: `shortForm`, or `longForm` when QUILLBY_LONG_TESTS is set.
int Rounds(int shortForm, int longForm);

}  // namespace quillby::test
