#include "tools/pack/commands.h"

#include <regex>

#include "base/crypto.h"
#include "engine/application.h"
#include "tools/pack/core/content_build.h"

namespace quillby::pack {
namespace {

// Changes with any of the files.
std::string Fingerprint(std::vector<Path> files) {
    std::string facts;
    for (const Path& file : files) {
        facts +=
            fmt::format("{} {} {}\n", file.string(), file_size(file), last_write_time(file).time_since_epoch().count());
    }
    return ToHex(Md5(facts));
}

// What the game's code tells the builder: every class that content can name, with its fields and their defaults. A
// change elsewhere in the game's code leaves the content as it was.
std::string FingerprintClasses() {
    const engine::Application application;
    std::string facts;
    for (const engine::ObjectClass* objectClass : engine::ObjectClass::All()) {
        facts += fmt::format("{} {}\n", objectClass->name, objectClass->isComponent);
        const std::unique_ptr<engine::Object> fresh = objectClass->create();
        for (const Field& field : objectClass->type().fields) {
            const Json value = WriteValue(field.GetType(), field.In(dynamic_cast<void*>(fresh.get())));
            facts += fmt::format(" {} {} {}\n", field.name, field.GetType().id->name(), value.Dump());
        }
    }
    return ToHex(Md5(facts));
}

void PrintErrors(std::span<const std::string> errors) {
    constexpr size_t MAX_SHOWN = 40;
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
        default: return std::regex_replace(engine::ClassNameOf(*type.id), std::regex(R"(\w+::)"), "");
    }
}

}  // namespace

int BuildContent(const Path& sourceFolder, const Path& outputFolder, std::vector<Path> builder) {
    if (!is_directory(sourceFolder)) throw std::runtime_error("There is no folder " + sourceFolder.string());
    ContentBuild build(sourceFolder, outputFolder);
    const Path stamp = build.CacheFolder() / "fingerprint.txt";
    if (builder.empty()) builder.emplace_back("/proc/self/exe");
    const std::string inputs = Fingerprint(ListFiles(sourceFolder)) + Fingerprint(builder) + FingerprintClasses();
    if (TryReadFile(stamp) == inputs + Fingerprint(ListFiles(outputFolder))) return 0;

    const bool isSound = build.Run();
    PrintErrors(build.Errors());
    WriteFile(stamp, isSound ? inputs + Fingerprint(ListFiles(outputFolder)) : "");
    return isSound ? 0 : 1;
}

int DescribeClasses(const std::string& prefix) {
    const engine::Application application;
    for (const engine::ObjectClass* objectClass : engine::ObjectClass::All()) {
        if (!objectClass->name.starts_with(prefix)) continue;
        fmt::print("{}{}\n", objectClass->name, objectClass->isComponent ? "" : " (asset)");
        const std::unique_ptr<engine::Object> fresh = objectClass->create();
        for (const Field& field : objectClass->type().fields) {
            const Json value = WriteValue(field.GetType(), field.In(dynamic_cast<void*>(fresh.get())));
            fmt::print("  {}: {} = {}\n", field.name, NameOf(field.GetType()), value.Dump());
        }
    }
    return 0;
}

}  // namespace quillby::pack
