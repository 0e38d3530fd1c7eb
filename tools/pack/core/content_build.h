#pragma once

#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/files.h"
#include "engine/assets/asset_bundle.h"
#include "tools/pack/core/source.h"

// Adds a step to the builder, from any .cpp of the pack library:
//
//     PACK_STEP(Levels, Make) {
//         for (const Path& file : ListFiles(build.Source("levels"), ".json")) ...
//         build.AddText("levels", "LevelHashes", hashes);
//     }
//
// The steps of a stage run in order of name. What a step throws is reported as an error of the content.
#define PACK_STEP(Name, stage)                                                                         \
    static void Run##Name##Step(::quillby::pack::ContentBuild& build);                                 \
    [[maybe_unused]] static const bool is##Name##StepAdded =                                           \
        ::quillby::pack::ContentBuild::AddStep(#Name, ::quillby::pack::Stage::stage, Run##Name##Step); \
    static void Run##Name##Step(::quillby::pack::ContentBuild& build)

namespace quillby::pack {

enum class Stage {
    Make,     // turns sources into assets and files
    Derive,   // makes more from what the first stage made
    Publish,  // the bundles are written and their hashes known; built-in assets and files can still be added
};

// One run of the content builder: what its steps read, make and complain of. Its calls are safe from any thread.
class ContentBuild {
public:
    using Step = void (*)(ContentBuild&);
    using Entries = std::vector<engine::BundleEntry>;

    // Content that is loaded by name and may be downloaded.
    struct Bundle {
        Entries entries;
        // Plain names.
        std::vector<std::string> dependencies;
        // Whether the game ships with it.
        bool isIncluded = true;
        // Known from the Publish stage on.
        std::string builtName;
        std::string hash;
        std::string bytes;
    };

    static bool AddStep(std::string_view name, Stage stage, Step step);

    ContentBuild(Path sourceFolder, Path outputFolder);
    // Writes all that it can, and tells whether there were no errors.
    bool Run();
    const std::vector<std::string>& Errors() const { return m_errors; }

    Path Source(const Path& relative = {}) const { return m_sourceFolder / relative; }
    // The game's code beside the content, whose names of views, tags and content the build holds against it.
    Path CodeFolder() const { return (m_sourceFolder / "../game").lexically_normal(); }
    // All the code beside the content that is there, the game's among it, for checks that read the whole program.
    std::vector<Path> CodeFolders() const;
    Path Output(const Path& relative = {}) const { return m_outputFolder / relative; }
    Path CacheFolder() const { return m_outputFolder.string() + "-cache"; }

    // Built-in assets, found by Assets::Load. A group is one file, rewritten only when something in it changes.
    void AddAssets(const std::string& group, Entries entries);
    void AddText(const std::string& group, std::string name, std::string bytes);
    // The fields of a built-in data asset, for a step to complete; it is added to the group if no source has it.
    // Good until the next asset is added, and not for use on several threads.
    Json& EditAsset(const std::string& group, const std::string& type, const std::string& name);
    // A loose file below the output folder. It is removed by the first run that no longer makes it.
    void WriteOutput(const Path& relative, std::string_view bytes);
    // Makes the bundle if need be. Not while other threads use the same one.
    Bundle& GetBundle(const std::string& name);
    const std::map<std::string, Bundle>& Bundles() const { return m_bundles; }
    const std::map<std::string, Entries>& BuiltInGroups() const { return m_builtIn; }

    // Lets ContentCheck::Expect pass for that name. A kind of which nothing is provided is not checked.
    void Provide(const std::string& kind, std::string name);
    bool Lacks(std::string_view kind, std::string_view name) const;

    // What `make` gave the last time that the inputs were the same, or else what it gives now. Put everything that
    // decides the result into the inputs, with a word to change when the code does.
    std::string Cached(std::string_view inputs, const std::function<std::string()>& make);

    void Error(std::string message);
    // Reports what the work throws, and tells whether it went well.
    bool Try(const std::function<void()>& work);
    // Tries work(0) to work(count - 1) on several threads. The work must not make engine objects.
    void InParallel(size_t count, const std::function<void(size_t)>& work);

private:
    void RunStage(Stage stage);
    void WriteBundles();
    void WriteBuiltIn();
    void WritePictureLevels();
    void WriteGlyphFields();
    void RemoveLeftovers();

    Path m_sourceFolder;
    Path m_outputFolder;
    mutable std::mutex m_mutex;
    std::map<std::string, Entries> m_builtIn;
    std::map<std::string, Bundle> m_bundles;
    std::map<std::string, std::set<std::string, std::less<>>, std::less<>> m_provided;
    std::set<std::string> m_outputs;
    std::set<Path> m_usedCacheFiles;
    std::vector<std::string> m_errors;
};

// The bundle and all that it needs, directly or not, by plain name: what is needed comes first.
std::vector<std::string> WithDependencies(const std::map<std::string, ContentBuild::Bundle>& bundles,
                                          const std::string& name);

}  // namespace quillby::pack
