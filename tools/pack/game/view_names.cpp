/*
 * Holds the names that game code passes as literals to SetTagContent, RunCallback and GetContent
 * against what templates, content and code give. The scanners of code work on text without parsing
 * it, so they accept a few simple shapes and pass over the rest. FindUnknownViewNames first
 * gathers class bases and given keys from the whole set of files, then checks the calls file by
 * file. ViewNameSurvey feeds it: visits to templates fill the table of tags by view class, and
 * Finish, which has to come after them, turns the problems into build errors.
 */
#include "tools/pack/game/view_names.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <string_view>

#include <fmt/format.h>

#include "engine/scene/reflection.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "framework/ui/ui_view.h"
#include "tools/pack/core/content_build.h"
#include "tools/pack/core/content_check.h"
#include "tools/pack/game/code_text.h"

namespace quillby::pack {
namespace {

std::string_view WordBefore(std::string_view text, size_t end) {
    size_t start = end;
    while (start > 0 && IsWordCharacter(text[start - 1])) --start;
    return text.substr(start, end - start);
}

// The string literal that opens at `at` (after spaces), if it is a plain name.
std::optional<std::string_view> LiteralName(std::string_view text, size_t at) {
    at = SkipSpaces(text, at);
    if (at >= text.size() || text[at] != '"') return std::nullopt;
    const size_t end = text.find('"', at + 1);
    if (end == std::string_view::npos) return std::nullopt;
    const std::string_view name = text.substr(at + 1, end - at - 1);
    // Only word characters pass, so a literal with a space or a backslash in it is left unchecked
    // rather than half read.
    if (name.empty() || !std::all_of(name.begin(), name.end(), IsWordCharacter)) return std::nullopt;
    return name;
}

// For each class declared with bases, those bases, without their namespaces and template arguments.
using Bases = std::map<std::string, std::vector<std::string>, std::less<>>;

// Finds declarations by keyword and cuts the head at the first brace, semicolon or parenthesis.
// Only a head that runs up to an opening brace counts: "class Popup;" ends at its semicolon and
// adds nothing. Results add up in `bases` from file to file.
void ReadBases(std::string_view text, Bases& bases) {
    for (const std::string_view keyword : {"class ", "struct "}) {
        for (size_t at = text.find(keyword); at != std::string_view::npos; at = text.find(keyword, at + 1)) {
            if (at > 0 && IsWordCharacter(text[at - 1])) continue;
            const size_t head = text.find_first_of("{;()", at);
            if (head == std::string_view::npos || text[head] != '{') continue;
            const std::string_view declaration = text.substr(at + keyword.size(), head - at - keyword.size());
            const size_t colon = declaration.find(':');
            if (colon == std::string_view::npos || declaration.substr(colon).starts_with("::")) continue;
            size_t nameEnd = 0;
            while (nameEnd < colon && IsWordCharacter(declaration[nameEnd])) ++nameEnd;
            const std::string name(declaration.substr(0, nameEnd));
            if (name.empty()) continue;

            // The bases, with template arguments left out: "public Popup, public SingletonBehaviour<A, B>".
            std::string list;
            int depth = 0;
            // A comma inside angle brackets would split one base in two, so what stands at a depth
            // above zero is dropped. The example shrinks to "public Popup, public
            // SingletonBehaviour", which yields Popup and SingletonBehaviour.
            for (const char c : declaration.substr(colon + 1)) {
                if (c == '<')
                    ++depth;
                else if (c == '>')
                    --depth;
                else if (depth == 0)
                    list += c;
            }
            size_t start = 0;
            while (start <= list.size()) {
                const size_t end = std::min(list.find(',', start), list.size());
                std::string_view base = std::string_view(list).substr(start, end - start);
                while (!base.empty() && !IsWordCharacter(base.back())) base.remove_suffix(1);
                const std::string_view word = WordBefore(base, base.size());
                if (!word.empty()) bases[name].emplace_back(word);
                start = end + 1;
            }
        }
    }
}

// The class whose member holds each offset: the last method defined at the start of a line in a .cpp
// ("Steps WorldScene::CoEntryFlow() {"), or the last class opened in a header.
class Enclosing {
public:
    Enclosing(std::string_view text, bool isHeader) {
        size_t lineStart = 0;
        while (lineStart < text.size()) {
            const size_t lineEnd = std::min(text.find('\n', lineStart), text.size());
            const std::string_view line = text.substr(lineStart, lineEnd - lineStart);
            if (const std::optional<std::string_view> name = isHeader ? ClassOpened(line) : MethodDefined(line))
                m_starts.emplace_back(lineStart, std::string(*name));
            lineStart = lineEnd + 1;
        }
    }

    // Relies on m_starts being in rising order, as the constructor reads lines from the top. An
    // offset before the first start gives an empty name, which the caller takes as no known class.
    // The view points into m_starts, so it must not outlive this object.
    std::string_view At(size_t offset) const {
        std::string_view found;
        for (const auto& [start, name] : m_starts) {
            if (start > offset) break;
            found = name;
        }
        return found;
    }

private:
    // An indented line is taken as part of a body, so a call such as "Service::Get()" inside a
    // method does not change the owner.
    static std::optional<std::string_view> MethodDefined(std::string_view line) {
        if (line.empty() || std::isspace(static_cast<unsigned char>(line[0])) || line[0] == '#' || line[0] == '}')
            return std::nullopt;
        if (line.starts_with("namespace") || line.starts_with("using") || line.starts_with("template"))
            return std::nullopt;
        const size_t open = line.find('(');
        if (open == std::string_view::npos) return std::nullopt;
        // Searches back from the parenthesis, so that a qualified return type is not taken for the
        // owner. In "std::string Capitalized(" the last "::" is followed by "string Capitalized",
        // whose space fails the name test below.
        const size_t scope = line.rfind("::", open);
        if (scope == std::string_view::npos) return std::nullopt;
        const std::string_view method = line.substr(scope + 2, open - scope - 2);
        const bool isName =
            !method.empty() && std::all_of(method.begin() + (method[0] == '~'), method.end(), IsWordCharacter);
        const std::string_view owner = WordBefore(line, scope);
        // The capital sets classes apart from namespaces: "std::sort(" at the start of a line has
        // a plain name, but its owner is std.
        if (!isName || owner.empty() || !std::isupper(static_cast<unsigned char>(owner[0]))) return std::nullopt;
        return owner;
    }

    static std::optional<std::string_view> ClassOpened(std::string_view line) {
        for (const std::string_view keyword : {"class ", "struct "}) {
            const size_t at = line.find(keyword);
            if (at == std::string_view::npos || (at > 0 && IsWordCharacter(line[at - 1]))) continue;
            if (line.find(';') != std::string_view::npos && line.find('{') == std::string_view::npos) continue;
            size_t end = at + keyword.size();
            while (end < line.size() && IsWordCharacter(line[end])) ++end;
            const std::string_view name = line.substr(at + keyword.size(), end - at - keyword.size());
            if (!name.empty() && std::isupper(static_cast<unsigned char>(name[0]))) return name;
        }
        return std::nullopt;
    }

    std::vector<std::pair<size_t, std::string>> m_starts;
};

// The class and its subclasses, near and far.
std::set<std::string, std::less<>> WithSubclasses(std::string_view name, const Bases& bases) {
    std::set<std::string, std::less<>> found = {std::string(name)};
    for (bool grew = true; grew;) {
        grew = false;
        for (const auto& [subclass, its] : bases) {
            if (found.contains(subclass)) continue;
            if (std::any_of(its.begin(), its.end(), [&](const std::string& base) { return found.contains(base); }))
                grew = found.insert(subclass).second;
        }
    }
    return found;
}

// Content table keys written in code: `{"name", ...}` and `["name"] =`.
void ReadGivenKeys(std::string_view text, std::set<std::string, std::less<>>& keys) {
    for (size_t at = text.find('"'); at != std::string_view::npos; at = text.find('"', at + 1)) {
        const std::optional<std::string_view> name = LiteralName(text, at);
        if (!name) continue;
        const size_t after = SkipSpaces(text, at + name->size() + 2);
        size_t before = at;
        while (before > 0 && std::isspace(static_cast<unsigned char>(text[before - 1]))) --before;
        const char opener = before > 0 ? text[before - 1] : ' ';
        const char closer = after < text.size() ? text[after] : ' ';
        // The characters on both sides decide: `{"coins", 5}` gives coins, while `{"coins"}` and
        // `f("coins", 5)` give nothing.
        if ((opener == '{' && closer == ',') || (opener == '[' && closer == ']')) keys.emplace(*name);
        at += name->size() + 1;
    }
}

// Takes in words wherever they stand, in keys, values or comments alike, so a name counts as given
// once a content file holds it as a whole word.
void ReadContentWords(std::string_view text, std::set<std::string, std::less<>>& words) {
    for (size_t at = 0; at < text.size();) {
        if (!IsWordCharacter(text[at])) {
            ++at;
            continue;
        }
        const size_t start = at;
        while (at < text.size() && IsWordCharacter(text[at])) ++at;
        words.emplace(text.substr(start, at - start));
    }
}

struct Call {
    enum class Kind { Tag, Callback, Content } kind;
    std::string_view name;
    size_t offset;
    bool onItself;  // No object before it: the view calls on itself.
};

std::vector<Call> FindCalls(std::string_view text) {
    std::vector<Call> calls;
    const struct {
        std::string_view method;
        Call::Kind kind;
    } methods[] = {
        {"SetTagContent", Call::Kind::Tag},
        {"RunCallback", Call::Kind::Callback},
        {"GetContent", Call::Kind::Content},
    };
    for (const auto& [method, kind] : methods) {
        for (size_t at = text.find(method); at != std::string_view::npos; at = text.find(method, at + 1)) {
            if ((at > 0 && IsWordCharacter(text[at - 1])) ||
                (at + method.size() < text.size() && IsWordCharacter(text[at + method.size()])))
                continue;
            size_t open = at + method.size();
            if (kind == Call::Kind::Content) {
                // GetContent<std::vector<Thing>>("name")
                if (open >= text.size() || text[open] != '<') continue;
                int depth = 0;
                // Follows nested brackets to the one that closes the first: for
                // "<std::vector<Thing>>" the depth goes 1, 2, 1, 0. A semicolon or brace on the
                // way means that the "<" opened no argument list, and the place is passed over.
                for (; open < text.size(); ++open) {
                    if (text[open] == '<')
                        ++depth;
                    else if (text[open] == '>' && --depth == 0)
                        break;
                    else if (text[open] == ';' || text[open] == '{')
                        break;
                }
                if (open >= text.size() || text[open] != '>') continue;
                ++open;
            }
            if (open >= text.size() || text[open] != '(') continue;
            // A name held in a variable cannot be told from the text, so such a call is left out,
            // as is a declaration of the method itself.
            const std::optional<std::string_view> name = LiteralName(text, open + 1);
            if (!name) continue;
            size_t before = at;
            while (before > 0 && std::isspace(static_cast<unsigned char>(text[before - 1]))) --before;
            // A dot or an arrow before the name means another object: "popup->SetTagContent(" is
            // not on itself, while "return SetTagContent(" and "this->SetTagContent(" are.
            const bool onObject = before > 0 && (text[before - 1] == '.' ||
                                                 (text[before - 1] == '>' && before > 1 && text[before - 2] == '-'));
            const bool onThis = onObject && text.substr(0, before).ends_with("this->");
            calls.push_back({kind, *name, at, !onObject || onThis});
        }
    }
    std::sort(calls.begin(), calls.end(), [](const Call& a, const Call& b) { return a.offset < b.offset; });
    return calls;
}

}  // namespace

std::vector<std::string> FindUnknownViewNames(std::span<const Path> codeFolders, std::span<const Path> contentFolders,
                                              const ViewTemplates& templates) {
    std::vector<CodeFile> files;
    for (const Path& folder : codeFolders) {
        for (const Path& file : ListFiles(folder)) {
            if (file.extension() == ".cpp" || file.extension() == ".h")
                files.push_back({file, WithoutComments(ReadFile(file))});
        }
    }
    // Bases and keys are gathered from all the files before the first call is checked, since a
    // subclass or a key may stand in a later file than the call that needs it.
    Bases bases;
    std::set<std::string, std::less<>> given;
    for (const CodeFile& file : files) {
        ReadBases(file.text, bases);
        ReadGivenKeys(file.text, given);
    }
    for (const Path& folder : contentFolders) {
        for (const Path& file : ListFiles(folder, ".yaml")) ReadContentWords(ReadFile(file), given);
    }

    std::vector<std::string> problems;
    for (const CodeFile& file : files) {
        const std::vector<Call> calls = FindCalls(file.text);
        if (calls.empty()) continue;
        const Enclosing enclosing(file.text, file.path.extension() == ".h");
        for (const Call& call : calls) {
            // The count runs over the text without comments, so the line is right only as long as
            // WithoutComments keeps the line breaks.
            const auto line = std::count(file.text.begin(), file.text.begin() + call.offset, '\n') + 1;
            const auto report = [&](const std::string& message) {
                problems.push_back(fmt::format("{}:{}: {}", file.path.string(), line, message));
            };
            // Callbacks and contents are matched by name alone, whatever the class, against one
            // shared set, so a key given in one place is enough for either kind.
            if (call.kind != Call::Kind::Tag) {
                if (!given.contains(call.name)) {
                    report(fmt::format("nothing gives the {} \"{}\"",
                                       call.kind == Call::Kind::Callback ? "callback" : "content", call.name));
                }
                continue;
            }
            // Another object's tags, or those of a view that no template holds, cannot be told from here.
            const std::string_view owner = call.onItself ? enclosing.At(call.offset) : std::string_view();
            if (owner.empty()) continue;
            std::set<std::string, std::less<>> tags;
            bool isTemplated = false;
            // A base class may set a tag that only the templates of its subclasses hold, so their
            // tags are pooled, and one template with the tag is enough.
            for (const std::string& name : WithSubclasses(owner, bases)) {
                if (const auto found = templates.tagsByClass.find(name); found != templates.tagsByClass.end()) {
                    isTemplated = true;
                    tags.insert(found->second.begin(), found->second.end());
                }
            }
            if (isTemplated && !tags.contains(call.name))
                report(fmt::format("no template of {} has a tag \"{}\"", owner, call.name));
        }
    }
    return problems;
}

namespace {

// Gathers the tags under each view of every template, then holds the game's code against them.
class ViewNameSurvey final : public TemplateSurvey {
public:
    void Visit(const engine::SceneObject& root) override { Collect(root); }

    void Finish(ContentBuild& build) override {
        const Path code[] = {build.CodeFolder()};
        const Path content[] = {build.Source()};
        for (std::string& problem : FindUnknownViewNames(code, content, m_views)) build.Error(std::move(problem));
    }

private:
    // Gives the tags below each view to the view's class, and returns those of the whole tree.
    std::set<std::string, std::less<>> Collect(const engine::SceneObject& object) {
        std::set<std::string, std::less<>> tags;
        // Children come first, so a view gets the tags of its whole subtree, nested views
        // included: a tag under an inner view counts for the outer one too.
        for (const auto& child : object.GetTransform()->ChildSpan()) tags.merge(Collect(*child->GetSceneObject()));
        for (const std::unique_ptr<engine::Component>& component : object.Components()) {
            const auto* tag = dynamic_cast<const korvel::ContentTag*>(component.get());
            if (tag && !tag->Tag().empty()) tags.insert(tag->Tag());
        }
        // This needs a second loop, because a tag may stand after the view among the components of
        // the same object and still has to count for it.
        for (const std::unique_ptr<engine::Component>& component : object.Components()) {
            if (!dynamic_cast<const korvel::UIView*>(component.get())) continue;
            // The entry is made even when there are no tags. That marks the class as templated, so
            // its unknown tags are reported rather than passed over. Several templates of one
            // class add to the same set.
            m_views.tagsByClass[std::string(engine::ObjectClass::Of(*component)->name)].insert(tags.begin(),
                                                                                               tags.end());
        }
        return tags;
    }

    ViewTemplates m_views;
};

// The initializer registers the survey as the program starts; the variable exists only for that
// and is not read.
[[maybe_unused]] const bool isViewNameSurveyAdded =
    AddTemplateSurvey([] { return std::make_unique<ViewNameSurvey>(); });

}  // namespace

}  // namespace quillby::pack
