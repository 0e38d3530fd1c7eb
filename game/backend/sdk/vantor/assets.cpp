/*
 * Turns the cloud's list of assets into files on disk. The list comes through FetchMetadata, whose
 * `use` step runs as part of the answer. Load sorts the listed files into ready and waiting, and
 * DownloadNext starts itself again after each stored file until none is waiting. The checksums in
 * memory mirror a small file in the storage folder, which is written again when they change.
 */
#include "game/backend/sdk/vantor/assets.h"

#include <deque>
#include <stdexcept>

#include "engine/platform/folders.h"
#include "framework/util/string_utils.h"
#include "game/backend/sdk/vantor/application.h"
#include "game/backend/sdk/vantor/session.h"

namespace quillby::game::Vantor {
namespace {

constexpr double DOWNLOAD_TIMEOUT_SECONDS = 600;

Path ChecksumFile() {
    return NimbexSDK::StorageFolder() / "asset_checksums.bin";
}

// Hashes the file on disk and does not rely on the recorded checksum, so a damaged copy counts as
// out of date and is fetched again. A missing file gives false.
bool HasCurrentCopy(const Assets::Info& info) {
    const std::optional<std::string> bytes = TryReadFile(Assets::Folder() / info.Name);
    return bytes && StringUtils::MD5(*bytes) == info.Hash;
}

Assets::Metadata ReadMetadata(const std::string& text) {
    Assets::Metadata metadata;
    for (Assets::Info& info : FromJsonValue<std::vector<Assets::Info>>(Json::Parse(text).At("assets"))) {
        // The name becomes a path, and the address is opened: neither may lead to the player's files.
        const bool isWebAddress = info.CdnUrl.starts_with("https://") || info.CdnUrl.starts_with("http://");
        // An entry that fails the test is left out without an error; if it was asked for by name,
        // FetchMetadata then reports it as missing.
        if (IsPlainFileName(info.Name) && isWebAddress) metadata[info.Name] = info;
    }
    return metadata;
}

}  // namespace

Path Assets::Folder() {
    return Folders::PersistentData() / "assets_service";
}

// One call of `Load`, which fetches its files one after the other.
struct Assets::Download {
    // The names not yet stored. The one being fetched is at the front, since an entry leaves
    // `waiting` only after its file is written.
    AssetNames Remaining() const {
        AssetNames names;
        for (const Info& info : waiting) names.push_back(info.Name);
        return names;
    }

    AssetNames requested;
    SuccessCallback success;
    ErrorCallback error;
    ProgressCallback progress;
    std::deque<Info> waiting;
    AssetPaths paths;
    // Both sums count only the files that need fetching, not the copies already present.
    double totalBytes = 0;
    double storedBytes = 0;
};

void Assets::Info::Describe(Fields<Info>& fields) {
    fields.Add("name", &Info::Name);
    fields.Add("hash", &Info::Hash);
    fields.Add("url", &Info::CdnUrl);
    fields.Add("size", &Info::Size);
    fields.Add("modified", &Info::Modified);
}

Assets::Assets(Session& session) : m_session(&session) {
    try {
        // No file yet means an empty map. If the text cannot be read as JSON the map stays empty
        // too, and Load fills it again from the files on disk without downloading them.
        m_checksums = FromJson<decltype(m_checksums)>(TryReadFile(ChecksumFile()).value_or("{}"));
    } catch (const JsonError& error) {
        Log::Warning("The checksums of downloaded assets are lost: {}", error.what());
    }
}

void Assets::LoadMetadata(AssetNames names, MetadataCallback success, ErrorCallback error) {
    FetchMetadata(names, [success](Metadata metadata) { Deliver(success, std::move(metadata)); }, std::move(error));
}

void Assets::FetchMetadata(const AssetNames& names, std::function<void(Metadata)> use, ErrorCallback error) {
    const auto onAnswer = [names, use, error](const std::string& text) {
        Metadata metadata = ReadMetadata(text);
        AssetNames missing = names;
        // With no names nothing can be missing, so `use` gets the whole list. Otherwise one absent
        // name fails the whole request, and `use` is not run.
        std::erase_if(missing, [&](const std::string& name) { return metadata.contains(name); });
        if (missing.empty()) return use(std::move(metadata));
        Deliver(error, names, missing, ErrorCode::ErrorAssetNotFound, std::string("Assets not found"));
    };
    Json body = m_session ? m_session->ProfileRequest() : Json();
    body["names"] = ToJsonValue(names);
    SendForPlayer(m_session, {.method = "POST", .service = "assets", .version = 2, .path = "assets", .body = body},
                  onAnswer, [names, error](const Failure& failure) {
                      Deliver(error, names, names, ErrorCode::ErrorOther, failure.message);
                  });
}

void Assets::Load(AssetNames names, SuccessCallback success, ErrorCallback error, ProgressCallback progress) {
    if (names.empty()) return Deliver(success, AssetPaths());

    const auto download = std::make_shared<Download>(Download{names, success, error, progress});
    const auto start = [this, download](Metadata metadata) {
        for (const auto& [name, info] : metadata) {
            // The answer may list more than was asked for. A name requested twice is still fetched
            // once, because the metadata is keyed by name.
            if (std::ranges::count(download->requested, name) == 0) continue;
            if (HasCurrentCopy(info)) {
                RecordChecksum(info);
                download->paths[name] = Assets::Folder() / name;
            } else {
                download->waiting.push_back(info);
                download->totalBytes += static_cast<double>(info.Size);
            }
        }
        DownloadNext(download);
    };
    FetchMetadata(names, start, std::move(error));
}

void Assets::DownloadNext(std::shared_ptr<Download> download) {
    const auto report = [download](int64_t arrivingBytes) {
        Deliver(download->progress, download->paths, download->Remaining(), download->totalBytes,
                download->storedBytes + static_cast<double>(arrivingBytes));
    };
    // If all copies are current the total is 0 and no progress is reported. With a file of 300
    // bytes and then one of 100, the reports start at 0 of 400, and 50 bytes into the second file
    // they say 350 of 400.
    if (download->totalBytes > 0) report(0);
    if (download->waiting.empty()) return Deliver(download->success, download->paths);

    const Info info = download->waiting.front();
    const auto onAnswer = [this, download, info](const std::string& bytes) {
        // A throw here ends in onFailure with the file still in `waiting`, so the error lists it
        // as missing. Files stored earlier in the same call stay on disk.
        if (StringUtils::MD5(bytes) != info.Hash) throw std::runtime_error("Checksum mismatch: " + info.Name);
        WriteFileAtomically(Assets::Folder() / info.Name, bytes);
        RecordChecksum(info);
        download->paths[info.Name] = Assets::Folder() / info.Name;
        download->storedBytes += static_cast<double>(info.Size);
        download->waiting.pop_front();
        DownloadNext(download);
    };
    const auto onFailure = [download](const Failure& failure) {
        Deliver(download->error, download->requested, download->Remaining(), ErrorCode::ErrorOther, failure.message);
    };
    Send({.url = info.CdnUrl, .timeoutSeconds = DOWNLOAD_TIMEOUT_SECONDS}, onAnswer, onFailure, report);
}

void Assets::RecordChecksum(const Info& info) {
    // Puts the new hash in and compares the old one with it, so the file is written only on a
    // change. A name seen for the first time starts as an empty entry and is therefore saved.
    if (std::exchange(m_checksums[info.Name], info.Hash) != info.Hash) SaveChecksums();
}

void Assets::SaveChecksums() const {
    WriteFileAtomically(ChecksumFile(), ToJson(m_checksums));
}

void Assets::RemoveObsoleteAssets(Callback<const AssetNames&> complete,
                                  Callback<ErrorCode, const std::string&> failed) {
    const auto removeUnlisted = [this, complete](Metadata listed) {
        AssetNames removed;
        for (const Path& file : ListFiles(Assets::Folder())) {
            const std::string name = file.filename();
            if (listed.contains(name)) continue;
            std::filesystem::remove(file);
            m_checksums.erase(name);
            removed.push_back(name);
        }
        if (!removed.empty()) SaveChecksums();
        Deliver(complete, removed);
    };
    // Passing no names asks for the full list; with a partial one, files that are still in use
    // would look obsolete.
    FetchMetadata({}, removeUnlisted,
                  [failed](const AssetNames&, const AssetNames&, ErrorCode code, const std::string& message) {
                      // This already runs from the queue, so the call needs no Deliver.
                      failed(code, message);
                  });
}

std::optional<std::string> Assets::GetChecksum(const std::string& name) const {
    const std::string* checksum = FindValue(m_checksums, name);
    // A recorded checksum alone is not enough, as the file may have gone since.
    return checksum && Get(name) ? std::optional(*checksum) : std::nullopt;
}

std::optional<std::string> Assets::Get(const std::string& name) const {
    std::error_code ignored;
    if (!IsPlainFileName(name) || !std::filesystem::exists(Assets::Folder() / name, ignored)) return std::nullopt;
    return Assets::Folder() / name;
}

}  // namespace quillby::game::Vantor
