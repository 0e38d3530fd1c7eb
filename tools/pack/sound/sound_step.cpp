/*
 * Turns YAML sound sources into audio files with a catalogue, and checks the sound names that
 * other files use. BuildSounds reads the entries into Source records, lets a few threads fill in
 * their SoundInfo and make their files through MakeAll, then writes the catalogue and removes
 * files it no longer needs. File names carry a digest of the source, so a file that exists counts
 * as up to date and an edited source gets a new one. FindMissingSounds only scans text and needs a
 * finished catalogue to compare with.
 */
#include "tools/pack/sound/sound_step.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <future>
#include <set>
#include <thread>

#include <yaml-cpp/yaml.h>

#include "base/crypto.h"
#include "tools/pack/sound/recipe.h"
#include "tools/pack/sound/score.h"

namespace quillby::pack {
namespace {

namespace fs = std::filesystem;

// Part of every cached file's name: raise it when a change to the code makes the same source sound different.
constexpr int SYNTHESIS_VERSION = 2;
constexpr unsigned MOST_THREADS = 4;

// A recipe or a lead sheet.
struct Source {
    std::string name;
    std::string place;
    YAML::Node node;
    engine::SoundInfo info;
};

std::vector<Source> ReadSources(const Path& folder) {
    std::vector<Source> sources;
    for (const Path& file : ListFiles(folder, ".yaml")) {
        try {
            for (const auto& entry : YAML::LoadFile(file)) {
                // yaml-cpp counts lines from 0, hence the 1 added here and in the error below.
                const std::string place = fmt::format("{}:{}", file.string(), entry.first.Mark().line + 1);
                // Cloned, because the nodes of one document cannot be read from several threads.
                sources.push_back({entry.first.as<std::string>(), place, YAML::Clone(entry.second), {}});
            }
        } catch (const YAML::Exception& error) {
            throw std::runtime_error(fmt::format("{}:{}: {}", file.string(), error.mark.line + 1, error.msg));
        }
    }
    return sources;
}

// Fills in `source.info` and renders only if neither `output` nor `cache` has the file. A scalar
// node is a recipe and becomes a ".wav"; any other node is taken as a lead sheet, becomes an
// ".ogg" and keeps the default `vary` and `voices`.
void Make(Source& source, const Path& output, const Path& cache) {
    std::optional<Recipe> recipe;
    if (source.node.IsScalar()) {
        recipe.emplace(source.node.Scalar());
        source.info.vary = recipe->Vary();
        source.info.voices = recipe->Voices();
    }
    const std::string digest = ToHex(Md5(fmt::format("{} {}", SYNTHESIS_VERSION, YAML::Dump(source.node))));
    // Only the last part of the name is used: "sfx/pop" gives "pop-", twelve hex digits and
    // ".wav". Save chooses the encoding by this extension, so the temporary name below puts its
    // random part in front.
    source.info.file =
        fmt::format("{}-{}.{}", Path(source.name).filename().string(), digest.substr(0, 12), recipe ? "wav" : "ogg");

    const Path built = output / source.info.file;
    const Path cached = cache / source.info.file;
    if (!fs::exists(built)) {
        if (!fs::exists(cached)) {
            // Other builds may be reading the cache, so a file appears there whole or not at all.
            const Path temporary = cache / (ToHex(RandomBytes(8)) + source.info.file);
            (recipe ? recipe->Render() : RenderScore(source.node)).Save(temporary);
            RenameFile(temporary, cached);
        }
        // A copy that is cut short leaves a ".tmp", which the next attempt overwrites, and not
        // half a file under the name that the check above looks for.
        const Path partial = Path(built).concat(".tmp");
        fs::copy_file(cached, partial, fs::copy_options::overwrite_existing);
        RenameFile(partial, built);
    }
    // Read back from the file, so that a sound that was not rendered this time gets its length
    // too.
    source.info.seconds = static_cast<float>(Waveform::SecondsInFile(built));
}

// The counter gives each index to one worker, so the workers write to separate elements and need
// no lock. The vector must keep its size meanwhile.
void MakeAll(std::vector<Source>& sources, const Path& output, const Path& cache) {
    std::atomic<size_t> next = 0;
    const auto work = [&] {
        for (size_t index = next++; index < sources.size(); index = next++) {
            try {
                Make(sources[index], output, cache);
            } catch (const std::exception& error) {
                // Ends the loops of the other workers once each has finished the sound it is on.
                next = sources.size();
                throw std::runtime_error(fmt::format("{}: {}", sources[index].place, error.what()));
            }
        }
    };
    // hardware_concurrency() may return 0 when it cannot tell, and the lower bound still leaves
    // one worker.
    std::vector<std::future<void>> workers(std::clamp(std::thread::hardware_concurrency(), 1u, MOST_THREADS));
    for (auto& worker : workers) worker = std::async(std::launch::async, work);
    // A worker's error is rethrown here. The destructors of the remaining futures then wait for
    // their threads, so no worker outlives `next`.
    for (auto& worker : workers) worker.get();
}

void RemoveAllBut(const std::set<Path>& kept, const Path& folder) {
    for (const Path& file : ListFiles(folder)) {
        if (!kept.contains(file.filename())) fs::remove(file);
    }
}

bool IsNameCharacter(char character) {
    // std::isalnum is undefined for negative values, which a plain char can have.
    return std::isalnum(static_cast<unsigned char>(character)) || character == '_' || character == '/';
}

// Where `text` has a whole sound name with that prefix: in quotes in code, as a word in YAML. A name that ends in "/"
// or "_" is only the start of one.
void FindNames(std::string_view text, std::string_view prefix, bool isCode, std::vector<std::string_view>& names) {
    for (size_t start = text.find(prefix); start != std::string_view::npos; start = text.find(prefix, start + 1)) {
        const char before = start > 0 ? text[start - 1] : ' ';
        // For "sfx/", the text "old/sfx/pop" is passed over in both modes: the character before
        // the prefix is a slash, which is no quote and is part of a longer word.
        if (isCode ? before != '"' : IsNameCharacter(before)) continue;
        const std::string_view name(text.begin() + start,
                                    std::find_if_not(text.begin() + start, text.end(), IsNameCharacter));
        // These are views into `text`, which has to outlive `names`.
        if (!name.ends_with('/') && !name.ends_with('_')) names.push_back(name);
    }
}

}  // namespace

engine::SoundCatalog BuildSounds(const Path& sources, const Path& output, const Path& cache) {
    std::vector<Source> sounds = ReadSources(sources);
    fs::create_directories(output);
    fs::create_directories(cache);
    // Has to run before the loop below, which copies the info that it fills in.
    MakeAll(sounds, output, cache);

    engine::SoundCatalog catalog;
    // The catalogue lies in the same folder, so without its own name here RemoveAllBut would
    // delete it.
    std::set<Path> files = {engine::SOUND_CATALOG_FILE};
    for (const Source& sound : sounds) {
        if (!catalog.emplace(sound.name, sound.info).second) {
            throw std::runtime_error(fmt::format("{}: there is a sound '{}' already", sound.place, sound.name));
        }
        files.insert(sound.info.file);
    }
    const Path catalogFile = output / engine::SOUND_CATALOG_FILE;
    if (const std::string text = ToJson(catalog); TryReadFile(catalogFile) != text)
        WriteFileAtomically(catalogFile, text);
    // Comes last, so that an error in an earlier step leaves the files of the previous catalogue
    // in place.
    RemoveAllBut(files, output);
    return catalog;
}

Path DefaultSoundCache() {
    // A variable that is set but empty counts as unset and falls through to the next choice.
    if (const char* cache = std::getenv("XDG_CACHE_HOME"); cache && *cache) return Path(cache) / "quillby-pack";
    if (const char* home = std::getenv("HOME"); home && *home) return Path(home) / ".cache" / "quillby-pack";
    return ProgramFolder() / "sound-cache";
}

std::vector<std::string> FindMissingSounds(std::span<const Path> folders, const engine::SoundCatalog& catalog) {
    std::vector<std::string> problems;
    for (const Path& folder : folders) {
        for (const Path& file : ListFiles(folder)) {
            const bool isCode = file.extension() == ".cpp" || file.extension() == ".h";
            if (!isCode && file.extension() != ".yaml") continue;
            const std::string text = ReadFile(file);
            std::vector<std::string_view> names;
            for (const char* prefix : {"sfx/", "music/", "mirlo/"}) FindNames(text, prefix, isCode, names);
            for (const std::string_view name : names) {
                if (catalog.contains(name)) continue;
                const auto line = std::count(text.data(), name.data(), '\n') + 1;
                problems.push_back(fmt::format("{}:{}: there is no sound '{}'", file.string(), line, name));
            }
        }
    }
    return problems;
}

}  // namespace quillby::pack
