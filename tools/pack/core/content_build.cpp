/*
 * Runs one build: steps registered by other files fill built-in groups and bundles in memory, and
 * the passes after them turn these into files below the output folder. Run fixes the order,
 * because a pass reads what earlier ones left. Work goes through Try, which turns a standard
 * exception into an entry in m_errors and lets the run go on, so that one run reports as much as
 * it can. WriteOutput and Cached note the files they touch, and from those notes RemoveLeftovers
 * knows what an earlier run made and this one did not. The mutex is held for the shared
 * collections, not during slow work.
 */
#include "tools/pack/core/content_build.h"

#include <algorithm>
#include <atomic>
#include <thread>

#include "base/crypto.h"
#include "base/ordered_map.h"
#include "base/record/record.h"
#include "base/text.h"
#include "engine/render/texture_levels.h"
#include "engine/text/font.h"
#include "tools/pack/core/content_check.h"
#include "tools/pack/core/sources_step.h"

namespace quillby::pack {
namespace {

using engine::AssetBundle;

// The manifest is a bundle too, named for the platform; the desktop shares this one.
constexpr std::string_view MANIFEST_BUNDLE = "iOS";
// Kept in the cache folder with one output path to a line, so that the next run knows what this
// one made.
constexpr std::string_view OUTPUT_LIST = "outputs.txt";

// Steps are added while static variables are initialised, in no fixed order between files, so the
// map is made by the first call that needs it. The pair sorts by stage and then by name. The names
// are views and must outlive the map, as the literals from PACK_STEP do.
std::map<std::pair<Stage, std::string_view>, ContentBuild::Step>& Steps() {
    static std::map<std::pair<Stage, std::string_view>, ContentBuild::Step> steps;
    return steps;
}

// Goes depth first and adds a bundle after what it needs. If A needs B and C, and both of them
// need D, the result is D, B, C, A.
void AddWithDependencies(const std::map<std::string, ContentBuild::Bundle>& bundles, const std::string& name,
                         std::set<std::string>& seen, std::vector<std::string>& ordered) {
    // The name is marked before its needs are walked, so a cycle of dependencies ends here instead
    // of recursing without end.
    if (!seen.insert(name).second) return;
    for (const std::string& needed : bundles.at(name).dependencies) {
        if (!bundles.contains(needed))
            throw SourceError(0, fmt::format("The bundle {} needs {}, which is missing", name, needed));
        AddWithDependencies(bundles, needed, seen, ordered);
    }
    ordered.push_back(name);
}

}  // namespace

std::vector<std::string> WithDependencies(const std::map<std::string, ContentBuild::Bundle>& bundles,
                                          const std::string& name) {
    std::set<std::string> seen;
    std::vector<std::string> ordered;
    AddWithDependencies(bundles, name, seen, ordered);
    return ordered;
}

std::vector<Path> ContentBuild::CodeFolders() const {
    std::vector<Path> folders;
    for (const char* name : {"apps", "base", "engine", "framework", "game", "shared", "standins", "tools"}) {
        // Normalised as text, so "content/../game" becomes "game" without a look at the disk.
        const Path folder = (m_sourceFolder / ".." / name).lexically_normal();
        if (is_directory(folder)) folders.push_back(folder);
    }
    return folders;
}

// False if the stage already has a step of that name; the first one stays.
bool ContentBuild::AddStep(std::string_view name, Stage stage, Step step) {
    return Steps().emplace(std::pair(stage, name), step).second;
}

// Adding an empty part and taking the parent drops a slash at the end, so "out" and "out/" both
// become "out". CacheFolder appends to this text and would otherwise give "out/-cache".
ContentBuild::ContentBuild(Path sourceFolder, Path outputFolder)
    : m_sourceFolder(std::move(sourceFolder)), m_outputFolder((outputFolder / "").lexically_normal().parent_path()) {}

bool ContentBuild::Run() {
    Try([&] { AddSources(*this); });
    RunStage(Stage::Make);
    RunStage(Stage::Derive);
    // Comes before Publish so that its steps can read the hashes and built names. Entries put into
    // a bundle after this no longer reach its file, while built-in groups stay open until the next
    // pass.
    Try([&] { WriteBundles(); });
    RunStage(Stage::Publish);
    Try([&] { WriteBuiltIn(); });
    Try([&] { WritePictureLevels(); });
    Try([&] { WriteGlyphFields(); });
    Try([&] { CheckContent(*this); });
    // Has to be last: an output not yet recorded by WriteOutput would be removed as a leftover.
    Try([&] { RemoveLeftovers(); });
    return m_errors.empty();
}

void ContentBuild::RunStage(Stage stage) {
    for (const auto& [key, step] : Steps()) {
        if (key.first == stage) Try([&] { step(*this); });
    }
}

// Takes two passes over the bundles, because the manifest lists dependencies by built name, and
// that name holds a hash known only once the bundle's bytes are made.
void ContentBuild::WriteBundles() {
    Json included = Json::MakeArray({MANIFEST_BUNDLE});
    for (auto& [name, bundle] : m_bundles) {
        bundle.bytes = AssetBundle::Write(name, bundle.entries);
        bundle.hash = ToHex(Md5(bundle.bytes));
        bundle.builtName = name + "_" + bundle.hash;
        // A bundle that does not ship gets no file here, but keeps its bytes and hash in memory
        // for the Publish steps and is still listed in the manifest.
        if (!bundle.isIncluded) continue;
        WriteOutput(Path("Bundles") / bundle.builtName, bundle.bytes);
        included.Push(bundle.builtName);
    }
    AddText("bundles", "IncludedAssetBundles", Json::MakeObject({{"included", included}}).Dump());

    engine::AssetBundleManifest manifest;
    for (const auto& [name, bundle] : m_bundles) {
        auto& listed = manifest.bundles[bundle.builtName] = {bundle.hash};
        for (const std::string& needed : WithDependencies(m_bundles, name)) {
            if (needed != name) listed.dependencies.push_back(m_bundles.at(needed).builtName);
        }
    }
    const Entries entries = {{"AssetBundleManifest", "AssetBundleManifest", ToJsonValue(manifest)}};
    WriteOutput(Path("Bundles") / MANIFEST_BUNDLE, AssetBundle::Write(MANIFEST_BUNDLE, entries));
}

void ContentBuild::WriteBuiltIn() {
    for (const auto& [group, entries] : m_builtIn) {
        // Each group has a Try of its own, so one that fails does not hold up the rest.
        Try([&] { WriteOutput(Path("builtin") / (group + ".bundle"), AssetBundle::Write(group, entries)); });
    }
}

// The levels of every built-in picture, as the game's cache keeps them, so that its first start reads them as a later
// one does.
void ContentBuild::WritePictureLevels() {
    // Two pictures alike are one file.
    std::map<std::string, const engine::BundleEntry*> pictures;
    for (const auto& [group, entries] : m_builtIn) {
        for (const engine::BundleEntry& entry : entries) {
            if (entry.type != "Texture") continue;
            const int width = FromJsonValue<int>(entry.fields.At("width"));
            const int height = FromJsonValue<int>(entry.fields.At("height"));
            pictures.try_emplace(engine::TextureLevels::FileNameOf(entry.bytes, width, height), &entry);
        }
    }
    InParallel(pictures.size(), [&](size_t index) {
        const auto& [name, picture] = *std::next(pictures.begin(), static_cast<ptrdiff_t>(index));
        const int width = FromJsonValue<int>(picture->fields.At("width"));
        const int height = FromJsonValue<int>(picture->fields.At("height"));
        const std::string levels = Cached(fmt::format("picture levels {}", name), [&] {
            // Cached deals in strings, so an empty one stands for a picture that cannot be
            // decoded. The test below then reports it whether the result is new or was read from
            // the cache.
            return engine::TextureLevels::FileOf(picture->bytes, width, height).value_or("");
        });
        if (levels.empty()) throw std::runtime_error(fmt::format("The picture {} cannot be decoded", picture->name));
        WriteOutput(Path(engine::TextureLevels::MADE_AHEAD) / name, levels);
    });
}

// The fields of the common characters of every built-in font, as the game's cache keeps them.
void ContentBuild::WriteGlyphFields() {
    // Two fonts alike are one file.
    std::map<std::string, const engine::BundleEntry*> fonts;
    for (const auto& [group, entries] : m_builtIn) {
        for (const engine::BundleEntry& entry : entries) {
            if (entry.type == "Font") fonts.try_emplace(Md5(entry.bytes), &entry);
        }
    }
    InParallel(fonts.size(), [&](size_t index) {
        const auto& [digest, font] = *std::next(fonts.begin(), static_cast<ptrdiff_t>(index));
        // Its name, a line break and the file.
        const std::string made = Cached(fmt::format("glyph fields {}", ToHex(digest)), [&] {
            const std::optional<engine::Font::FieldsFile> file = engine::Font::FieldsMadeAhead(font->bytes);
            return file ? file->name + "\n" + file->bytes : std::string();
        });
        // The first line break ends the name, so the bytes after it may hold line breaks of their
        // own. No line break at all means that no fields could be made.
        const std::size_t lineBreak = made.find('\n');
        if (lineBreak == std::string::npos)
            throw std::runtime_error(fmt::format("The font {} cannot be read", font->name));
        WriteOutput(Path(engine::Font::MADE_AHEAD) / made.substr(0, lineBreak),
                    std::string_view(made).substr(lineBreak + 1));
    });
}

// After a failed run the cache stays whole, since the mended content will want it.
void ContentBuild::RemoveLeftovers() {
    const Path list = CacheFolder() / OUTPUT_LIST;
    for (const std::string& output : Split(TryReadFile(list).value_or(""), '\n')) {
        if (IsContainedPath(output) && !m_outputs.contains(output)) std::filesystem::remove(Output(output));
    }
    // Replaced only after the removals: if one of them throws, the old list stays and the next run
    // tries again.
    WriteFile(list, Join(std::vector(m_outputs.begin(), m_outputs.end()), "\n"));
    if (!m_errors.empty()) return;
    for (const Path& file : ListFiles(CacheFolder(), ".cached")) {
        if (!m_usedCacheFiles.contains(file)) std::filesystem::remove(file);
    }
}

void ContentBuild::AddAssets(const std::string& group, Entries entries) {
    const std::scoped_lock lock(m_mutex);
    std::ranges::move(entries, std::back_inserter(m_builtIn[group]));
}

// Searches all groups, not just the one named; `group` only decides where a new asset goes. A lock
// would not help, as the caller uses the reference after the return.
Json& ContentBuild::EditAsset(const std::string& group, const std::string& type, const std::string& name) {
    for (auto& [groupName, entries] : m_builtIn) {
        for (engine::BundleEntry& entry : entries) {
            if (entry.name == name && entry.type == type) return entry.fields;
        }
    }
    return m_builtIn[group].emplace_back(type, name, Json::MakeObject()).fields;
}

void ContentBuild::AddText(const std::string& group, std::string name, std::string bytes) {
    AddAssets(group, {{.type = "TextAsset", .name = std::move(name), .bytes = std::move(bytes)}});
}

void ContentBuild::WriteOutput(const Path& relative, std::string_view bytes) {
    // A file that already holds these bytes is left untouched. It is recorded below all the same,
    // or RemoveLeftovers would delete it.
    if (TryReadFile(Output(relative)) != bytes) WriteFileAtomically(Output(relative), bytes);
    const std::scoped_lock lock(m_mutex);
    m_outputs.insert(relative.generic_string());
}

ContentBuild::Bundle& ContentBuild::GetBundle(const std::string& name) {
    const std::scoped_lock lock(m_mutex);
    // A map does not move its elements, so the reference stays good while other bundles are added.
    return m_bundles[name];
}

void ContentBuild::Provide(const std::string& kind, std::string name) {
    const std::scoped_lock lock(m_mutex);
    m_provided[kind].insert(std::move(name));
}

bool ContentBuild::Lacks(std::string_view kind, std::string_view name) const {
    const std::scoped_lock lock(m_mutex);
    const auto* names = FindValue(m_provided, kind);
    return names && !names->contains(name);
}

std::string ContentBuild::Cached(std::string_view inputs, const std::function<std::string()>& make) {
    const Path file = CacheFolder() / (ToHex(Md5(inputs)) + ".cached");
    bool isFirstUse = false;
    {
        const std::scoped_lock lock(m_mutex);
        // Only the first caller with these inputs writes the file, so two threads never write the
        // same one, though both may run `make`. The lock is released before that, since `make` can
        // be slow and may itself call methods that lock.
        isFirstUse = m_usedCacheFiles.insert(file).second;
    }
    if (std::optional<std::string> cached = TryReadFile(file)) return std::move(*cached);
    std::string made = make();
    if (isFirstUse) WriteFileAtomically(file, made);
    return made;
}

void ContentBuild::Error(std::string message) {
    const std::scoped_lock lock(m_mutex);
    if (std::ranges::find(m_errors, message) == m_errors.end()) m_errors.push_back(std::move(message));
}

bool ContentBuild::Try(const std::function<void()>& work) {
    try {
        work();
        return true;
    } catch (const RecordError& error) {
        Error(SourceError(error.Origin(), error.what()).what());
    } catch (const std::exception& error) {
        Error(error.what());
    }
    return false;
}

// Returns when all the work is done, because the threads are joined as the vector is destroyed.
// The counter is declared before them and so outlives them.
void ContentBuild::InParallel(size_t count, const std::function<void(size_t)>& work) {
    std::atomic<size_t> next = 0;
    // Uses half the hardware threads, but no more than there are jobs: with 16 of them, 100 jobs
    // get 8 workers and 3 jobs get 3. The hardware count may be given as 0, hence the lower bound
    // of 1.
    std::vector<std::jthread> workers(std::min<size_t>(count, std::max(1u, std::thread::hardware_concurrency() / 2)));
    for (std::jthread& worker : workers) {
        worker = std::jthread([&] {
            for (size_t index = next++; index < count; index = next++) Try([&] { work(index); });
        });
    }
}

}  // namespace quillby::pack
