/*
 * Carries out two commands: one builds the content unless a stored fingerprint shows that nothing
 * has changed, the other prints the engine's registered classes with their fields. The fingerprint
 * joins one hash of the sources and one of the output, so a change on either side leads to a new
 * build. The class listing creates a fresh object of each class it prints and reads the defaults
 * from that.
 */
#include "tools/pack/commands.h"

#include <regex>

#include "base/crypto.h"
#include "engine/application.h"
#include "tools/pack/core/content_build.h"

namespace quillby::pack {
namespace {

// Changes with any file in the folders, and with the builder itself.
std::string Fingerprint(std::span<const Path> folders) {
    std::vector<Path> files;
    for (const Path& folder : folders) {
        if (!is_directory(folder)) continue;
        std::vector<Path> inFolder = ListFiles(folder);
        files.insert(files.end(), inFolder.begin(), inFolder.end());
    }
    files.emplace_back("/proc/self/exe");
    std::string facts;
    // Names, sizes and write times stand in for the contents, so merely touching a file changes
    // the result. A folder that does not exist adds nothing.
    for (const Path& file : files) {
        facts +=
            fmt::format("{} {} {}\n", file.string(), file_size(file), last_write_time(file).time_since_epoch().count());
    }
    return ToHex(Md5(facts));
}

void PrintErrors(std::span<const std::string> errors) {
    constexpr size_t MAX_SHOWN = 40;
    // The min is needed because first must not be asked for more than there is. Of 45 errors, 40
    // are shown, then "... and 5 more".
    for (const std::string& error : errors.first(std::min(errors.size(), MAX_SHOWN))) fmt::print(stderr, "{}\n", error);
    if (errors.size() > MAX_SHOWN) fmt::print(stderr, "... and {} more\n", errors.size() - MAX_SHOWN);
}

std::string NameOf(const Type& type) {
    switch (type.kind) {
        case Type::Kind::String: return "text";
        case Type::Kind::List:
        case Type::Kind::Set: return "[" + NameOf(type.element()) + "]";
        case Type::Kind::Map: return "{name: " + NameOf(type.element()) + "}";
        case Type::Kind::Nullable: return NameOf(type.element());
        case Type::Kind::Enum: {
            std::string names;
            for (const EnumTable::Entry& entry : type.names->Entries())
                names += (names.empty() ? "" : "|") + std::string(entry.name);
            return names;
        }
        // Each namespace prefix is cut, inside template arguments too: a::B<c::D> becomes B<D>.
        default: return std::regex_replace(engine::ClassNameOf(*type.id), std::regex(R"(\w+::)"), "");
    }
}

}  // namespace

int BuildContent(const Path& sourceFolder, const Path& outputFolder) {
    if (!is_directory(sourceFolder)) throw std::runtime_error("There is no folder " + sourceFolder.string());
    ContentBuild build(sourceFolder, outputFolder);
    const Path stamp = build.CacheFolder() / "fingerprint.txt";
    // The code is a source too: the build checks the names it uses.
    std::vector<Path> sourceFolders = build.CodeFolders();
    sourceFolders.push_back(sourceFolder);
    // Taken before the run and stored after it, so a source edited during the build no longer
    // matches next time. The output is hashed again after the run, since the build may have
    // changed it.
    const std::string sources = Fingerprint(sourceFolders);
    const Path outputFolders[] = {outputFolder};
    if (TryReadFile(stamp) == sources + Fingerprint(outputFolders)) return 0;

    const bool isSound = build.Run();
    PrintErrors(build.Errors());
    WriteFile(stamp, isSound ? sources + Fingerprint(outputFolders) : "");
    return isSound ? 0 : 1;
}

int DescribeClasses(const std::string& prefix) {
    const engine::Application application;
    for (const engine::ObjectClass* objectClass : engine::ObjectClass::All()) {
        if (!objectClass->name.starts_with(prefix)) continue;
        fmt::print("{}{}\n", objectClass->name, objectClass->isComponent ? "" : " (asset)");
        const std::unique_ptr<engine::Object> fresh = objectClass->create();
        for (const Field& field : objectClass->type().fields) {
            // The cast to void* gives the address of the whole object, whatever base the pointer
            // has, and the field is looked up from there.
            const Json value = WriteValue(field.GetType(), field.In(dynamic_cast<void*>(fresh.get())));
            fmt::print("  {}: {} = {}\n", field.name, NameOf(field.GetType()), value.Dump());
        }
    }
    return 0;
}

}  // namespace quillby::pack
