/*
 * Gathers art, definitions, shaders, plain files and fonts from a source folder into groups of
 * bundle entries. The same routine serves the top folder, whose groups are added as built-in
 * assets, and each folder under bundles/, whose groups are poured into one bundle. The top folder
 * has to come first, because it fills the definitions that the bundles start from. Pieces that may
 * fail are wrapped in the build's Try.
 */
#include "tools/pack/core/sources_step.h"

#include <algorithm>

#include "base/record/record.h"
#include "tools/pack/core/art.h"
#include "tools/pack/core/content_build.h"
#include "tools/pack/core/definitions.h"

namespace quillby::pack {
namespace {

using engine::BundleEntry;
using Entries = ContentBuild::Entries;
using Groups = std::map<std::string, Entries>;

struct BundleSettings {
    static void Describe(Fields<BundleSettings>& fields) {
        FIELD(dependencies);
        FIELD(included);
    }

    std::vector<std::string> dependencies;
    bool included = true;
};

// Each file is an asset named by its path, less the extension.
Entries ReadFiles(const Path& folder, const std::string& type) {
    Entries entries;
    for (const Path& file : ListFiles(folder)) {
        // With the folder "files", "files/a/b.txt" is named "a/b". Only the last extension goes,
        // so "b.min.txt" would end as "b.min".
        const std::string name = file.lexically_relative(folder).replace_extension().generic_string();
        entries.push_back({.type = type, .name = name, .bytes = ReadFile(file)});
    }
    return entries;
}

Entries BuildDefinitions(ContentBuild& build, const Path& folder, Definitions& definitions) {
    std::vector<std::string> names;
    for (const char* subfolder : {"templates", "data"}) {
        for (const Path& file : ListFiles(folder / subfolder, ".yaml")) {
            // Every file is added before the first name is built, so that Build works on the full
            // set whatever the order of the files.
            build.Try([&] { std::ranges::move(definitions.Add(ReadYaml(file)), std::back_inserter(names)); });
        }
    }
    Entries entries;
    for (const std::string& name : names) build.Try([&] { entries.push_back(definitions.Build(name)); });
    return entries;
}

Groups BuildFolder(ContentBuild& build, const Path& folder, const std::string& prefix, Definitions& definitions) {
    // A bundle's art is built with the top art folder at hand as well as its own, and with the
    // bundle's name in the prefix.
    Groups groups = BuildArt(build, folder / "art", build.Source("art"), prefix);
    groups["templates"] = BuildDefinitions(build, folder, definitions);
    groups["shaders"] = ReadFiles(folder / "shaders", "Shader");
    groups["files"] = ReadFiles(folder / "files", "TextAsset");
    // The right side runs before the group is made, so a throw from ReadFonts leaves no empty
    // "fonts" group behind.
    if (exists(folder / "fonts.yaml")) build.Try([&] { groups["fonts"] = ReadFonts(folder / "fonts.yaml"); });
    return groups;
}

void AddBundle(ContentBuild& build, const Path& folder, const Definitions& builtIn) {
    const std::string name = folder.filename().string();
    ContentBuild::Bundle& bundle = build.GetBundle(name);
    // The bundle adds to what Inner returns, while `builtIn` itself is const here and goes on to
    // the next bundle.
    Definitions definitions = builtIn.Inner();
    for (auto& [group, entries] : BuildFolder(build, folder, name + "-", definitions)) {
        // A bundle has one flat list, so the group names are dropped here.
        std::ranges::move(entries, std::back_inserter(bundle.entries));
    }
    // Without a bundle.yaml the bundle keeps the dependencies and the inclusion that it already
    // has.
    if (!exists(folder / "bundle.yaml")) return;
    const auto settings = FromJsonValue<BundleSettings>(ReadYaml(folder / "bundle.yaml"), name, {.strict = true});
    bundle.dependencies = settings.dependencies;
    bundle.isIncluded = settings.included;
}

}  // namespace

void AddSources(ContentBuild& build) {
    const Path presets = build.Source("motions.yaml");
    // Without motions.yaml the definitions start from an empty object.
    Definitions builtIn(exists(presets) ? ReadYaml(presets) : Json::MakeObject());
    for (auto& [group, entries] : BuildFolder(build, build.Source(), "", builtIn))
        build.AddAssets(group, std::move(entries));
    // Pages for the device's browser, such as the terms, ship beside the bundles as they stand.
    for (const Path& file : ListFiles(build.Source("pages"))) {
        // Subfolders are kept: "pages/a/terms.html" goes to "Pages/a/terms.html".
        build.WriteOutput(Path("Pages") / file.lexically_relative(build.Source("pages")), ReadFile(file));
    }
    // The directory iterator throws on a folder that does not exist, so this has to be asked
    // first.
    if (!exists(build.Source("bundles"))) return;
    for (const auto& folder : std::filesystem::directory_iterator(build.Source("bundles"))) {
        if (folder.is_directory()) build.Try([&] { AddBundle(build, folder.path(), builtIn); });
    }
}

std::vector<BundleEntry> ReadFonts(const Path& list) {
    Entries fonts;
    const Json document = ReadYaml(list);
    for (const auto& [name, places] : document.Members()) {
        std::optional<std::string> bytes;
        // A single place is wrapped in a list, so that both forms of the entry take the same path.
        for (const Json& place : places.IsArray() ? places.Items() : std::vector{places}) {
            // The first place that can be read wins, and later ones are not tried. Places are
            // relative to the folder of the list, but an absolute path replaces that folder.
            if (!bytes) bytes = TryReadFile(list.parent_path() / place.AsString());
        }
        if (!bytes) throw SourceError(places, "this font is not installed; see scripts/packages.txt");
        fonts.push_back({.type = "Font", .name = name, .bytes = std::move(*bytes)});
    }
    return fonts;
}

}  // namespace quillby::pack
