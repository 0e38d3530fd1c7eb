/*
 * Finds the source tree, makes throwaway folders and picks round counts for tests.
 */
#include "tests/support/folders.h"

#include <cstdlib>

#include "base/files.h"

namespace quillby::test {

std::filesystem::path SourceFolder() {
    return (ProgramFolder() / SOURCE_FROM_PROGRAMS).lexically_normal();
}

TemporaryFolder::TemporaryFolder() {
    std::string pattern = std::filesystem::temp_directory_path() / "quillby-XXXXXX";
    // mkdtemp writes the unique name over the X's in `pattern`, so the path can be taken from it
    // only afterwards.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("Cannot create " + pattern);
    m_path = pattern;
}

TemporaryFolder::~TemporaryFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(m_path, ignored);
}

int Rounds(int shortForm, int longForm) {
    return std::getenv("QUILLBY_LONG_TESTS") ? longForm : shortForm;
}

}  // namespace quillby::test
