// texts/LANGUAGE/*.yaml, with one "KEY/path: text" a line, becomes the language's base table and one for each chapter.

#include <map>

#include "base/archive.h"
#include "base/text.h"
#include "game/content/localization/localization.h"
#include "tools/pack/core/source.h"
#include "tools/pack/game/served.h"

namespace quillby::pack {
namespace {

constexpr std::string_view CHAPTER_GROUP = "CHAPTERS/Chapters/";
constexpr std::string_view BASE_TABLE = "base";

// "de" stands for "de-DE"; "pt-BR" for itself.
std::string LocaleOf(const Path& folder) {
    const std::string name = folder.filename().string();
    return Contains(name, "-") ? name : name + "-" + ToUpper(name);
}

// The part after the group picks the table: "CHAPTERS/Chapters/3/Title" goes to "chapter3", and a
// key outside the group to "base".
std::string TableOf(std::string_view key) {
    if (!key.starts_with(CHAPTER_GROUP)) return std::string(BASE_TABLE);
    return "chapter" + Split(key.substr(CHAPTER_GROUP.size()), '/').front();
}

void AddText(Json& strings, const std::string& key, const Json& text) {
    if (!text.IsString() && !text.IsNumber()) {
        throw SourceError(text, "expected a text; put one that begins with { or [ in quotes");
    }
    // A number becomes text, so the leaves of a table are strings and can be told from groups,
    // which are objects.
    const Json wording = text.IsString() ? text : Json(text.Dump());
    Json* place = &strings;
    for (const std::string& part : Split(key, '/')) {
        // Once "A/B" has a text, "A/B/C" would need it to be a group too; the test after the loop
        // catches the same clash in the other order.
        if (place->IsString()) throw SourceError(text, fmt::format("a part of {} is a text already", key));
        place = &(*place)[part];
    }
    if (place->IsObject()) throw SourceError(text, fmt::format("{} is a group of other texts", key));
    // A key may come twice with the same wording; only a different wording is an error.
    if (place->IsString() && *place != wording) {
        throw SourceError(text, fmt::format("{} is worded otherwise in {}", key, LocationOf(place->Origin())));
    }
    *place = wording;
}

void BuildLanguage(ContentBuild& build, const Path& folder) {
    const std::string locale = LocaleOf(folder);
    // The base table is there from the start, so it is written even when the language has no base
    // texts.
    std::map<std::string, Json> tables = {{std::string(BASE_TABLE), Json::MakeObject()}};
    for (const Path& file : ListFiles(folder, ".yaml")) {
        Json texts;
        if (!build.Try([&] { texts = ReadYaml(file); }) || texts.IsNull()) continue;
        for (const auto& [key, text] : texts.Members()) {
            // Tried text by text, so that one bad line does not stop the rest of the file.
            build.Try([&] { AddText(tables[TableOf(key)], key, text); });
            // Only the "en" folder says which keys exist, so a key found in another language alone
            // is not provided.
            if (folder.filename() == "en") build.Provide("text", key);
        }
    }

    std::vector<ZipEntry> archive;
    for (const auto& [name, strings] : tables) {
        const std::string json = ToJson(game::Localization{name, locale, strings});
        archive.push_back({name + ".json", json});
        // For the folder "de", the base table is served as "localization_de-DE.json" and that of
        // chapter 3 as "localization_chapter3_de-DE.json".
        Serve(build, fmt::format("localization_{}{}.json", name == BASE_TABLE ? "" : name + "_", locale), json);
    }
    build.WriteOutput(fmt::format("Localizations/{}.bytes", locale), WriteZip(archive));
}

}  // namespace

PACK_STEP(Texts, Make) {
    if (!exists(build.Source("texts"))) return;
    for (const auto& folder : std::filesystem::directory_iterator(build.Source("texts"))) {
        if (folder.is_directory()) build.Try([&] { BuildLanguage(build, folder.path()); });
    }
}

}  // namespace quillby::pack
