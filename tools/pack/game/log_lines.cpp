/*
 * Checks that a log message which opens with a name, such as "[Loader] ..." or "Loader: ...", uses
 * one that the code defines. It strips the comments from the source files, collects defined names
 * from all of them, and then tests the start of each literal log message against that set. The
 * reading is by pattern and not by a real parser. Each misfit comes back as a line of text, which
 * the build step reports as an error.
 */
#include "tools/pack/game/log_lines.h"

#include <algorithm>
#include <regex>
#include <set>

#include <fmt/format.h>

#include "tools/pack/core/content_build.h"
#include "tools/pack/game/code_text.h"

namespace quillby::pack {
namespace {

// The names that the code gives a class, a namespace or a function: those after a keyword that opens one, every word
// that a scope follows with "::", and every word that a call or a definition follows with "(".
void ReadDefinedNames(std::string_view text, std::set<std::string, std::less<>>& names) {
    // The last word seen, whatever signs stood between. In `enum class Color` it is `class` by the
    // time `Color` is read.
    std::string_view previous;
    for (size_t at = 0; at < text.size();) {
        // Words inside quotes name nothing in the code, so the literal is skipped. One that never
        // closes ends the scan.
        if (text[at] == '"') {
            at = text.find('"', at + 1);
            at = at == std::string_view::npos ? text.size() : at + 1;
            continue;
        }
        if (!IsWordCharacter(text[at])) {
            ++at;
            continue;
        }
        const size_t start = at;
        while (at < text.size() && IsWordCharacter(text[at])) ++at;
        const std::string_view word = text.substr(start, at - start);
        const bool afterKeyword = previous == "class" || previous == "struct" || previous == "namespace" ||
                                  previous == "enum" || previous == "using";
        // Spaces are skipped first, so `Load (` and `Loader ::` count like `Load(` and `Loader::`.
        const size_t next = SkipSpaces(text, at);
        const bool isScope = text.substr(next).starts_with("::");
        // The set stores its own copy of the word, so it does not depend on `text` living on.
        if (afterKeyword || isScope || (next < text.size() && text[next] == '(')) names.emplace(word);
        previous = word;
    }
}

// The message is a view into the text that was searched, so that text must outlive the result.
struct LogLine {
    size_t offset;
    std::string_view message;
};

std::vector<LogLine> FindLogLines(std::string_view text) {
    std::vector<LogLine> lines;
    for (const std::string_view call : {"Log::Info(", "Log::Warning(", "Log::Error("}) {
        for (size_t at = text.find(call); at != std::string_view::npos; at = text.find(call, at + 1)) {
            const size_t open = SkipSpaces(text, at + call.size());
            // Only a message that begins with a literal can be checked, so a call such as
            // Log::Info(message) is passed over.
            if (open >= text.size() || text[open] != '"') continue;
            size_t close = open + 1;
            // An escape counts as two characters, so \" does not close the message. That step may
            // go past the end, which is why the size is tested first below.
            while (close < text.size() && text[close] != '"' && text[close] != '\n')
                close += text[close] == '\\' ? 2 : 1;
            if (close >= text.size() || text[close] != '"') continue;
            lines.push_back({at, text.substr(open + 1, close - open - 1)});
        }
    }
    // Each kind of call was searched on its own, so the lines must be sorted to stand in the order
    // of the file.
    std::sort(lines.begin(), lines.end(), [](const LogLine& a, const LogLine& b) { return a.offset < b.offset; });
    return lines;
}

}  // namespace

std::vector<std::string> FindNamelessLogPrefixes(std::span<const Path> codeFolders) {
    std::vector<CodeFile> files;
    for (const Path& folder : codeFolders) {
        for (const Path& file : ListFiles(folder)) {
            // Blanking the comments keeps every offset, so the line numbers counted later fit the
            // file on disk.
            if (file.extension() == ".cpp" || file.extension() == ".h")
                files.push_back({file, WithoutComments(ReadFile(file))});
        }
    }
    std::set<std::string, std::less<>> defined;
    // All files are read for names before the first message is checked, because a message may name
    // a class from another file.
    for (const CodeFile& file : files) ReadDefinedNames(file.text, defined);

    // "[Name] ...", or one name or a path of names ("A.B", "A::B", "A :: B") closed by ":", " ::" or " -".
    static const std::regex bracketed(R"(^\[([^\]]*)\])");
    static const std::regex named(R"(^(\{\}|[A-Za-z_]\w*(?:(?:\.|::| :: )[A-Za-z_]\w*)*)(?::| ::| -)(?:\s|$))");
    static const std::regex word(R"([A-Za-z_]\w*)");

    std::vector<std::string> problems;
    for (const CodeFile& file : files) {
        for (const auto& [offset, message] : FindLogLines(file.text)) {
            std::match_results<std::string_view::const_iterator> match;
            if (!std::regex_search(message.begin(), message.end(), match, bracketed) &&
                !std::regex_search(message.begin(), message.end(), match, named))
                continue;
            // Both patterns keep the name in group 1. It is copied into a variable because the
            // iterator below points into it and needs it alive.
            const std::string prefix = match[1].str();
            // Neither "{}" nor an empty "[]" holds a word that the loop could reject, so they are
            // ruled out here.
            bool namesOnlyWhatIsDefined = prefix != "{}" && !prefix.empty();
            for (auto name = std::sregex_iterator(prefix.begin(), prefix.end(), word); name != std::sregex_iterator();
                 ++name) {
                // Each part of a path has to be defined: "Loader.Cache" needs both `Loader` and
                // `Cache`.
                namesOnlyWhatIsDefined = namesOnlyWhatIsDefined && defined.contains(name->str());
            }
            if (namesOnlyWhatIsDefined) continue;
            // Counts the newlines before the call, so the line is that of the `Log::` and not of a
            // message that begins further down.
            const auto line = std::count(file.text.begin(), file.text.begin() + offset, '\n') + 1;
            problems.push_back(fmt::format(
                "{}:{}: the log line opens with \"{}\", which names nothing in the code: say what happened, and the "
                "log tells where",
                file.path.string(), line, prefix));
        }
    }
    return problems;
}

PACK_STEP(LogLines, Make) {
    const std::vector<Path> folders = build.CodeFolders();
    for (std::string& problem : FindNamelessLogPrefixes(folders)) build.Error(std::move(problem));
}

}  // namespace quillby::pack
