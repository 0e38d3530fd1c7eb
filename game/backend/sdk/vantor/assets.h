#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/record/record.h"
#include "framework/net/vantor_wrapper.h"
#include "game/backend/sdk/vantor/async_service.h"

namespace quillby::game::Vantor {

// Downloads named files from the cloud and keeps them. A file appears under its name only once it is whole and matches
// its checksum, and is fetched again only when the cloud lists another.
class Assets : public AsyncService {
public:
    NESTED_ENUMERATION(ErrorCode, ErrorAssetNotFound = -1, ErrorOther = -100);

    struct Info {
        static void Describe(Fields<Info>& fields);

        std::string Name;
        std::string Hash;  // MD5, in hex.
        std::string CdnUrl;
        int64_t Size = 0;
        int64_t Modified = 0;
    };

    using Metadata = std::map<std::string, Info>;
    using MetadataCallback = Callback<const Metadata&>;
    using SuccessCallback = AssetDownloadSuccessDelegate;
    using ProgressCallback = AssetDownloadProgressDelegate;
    using ErrorCallback =
        Callback<const AssetNames& /*requested*/, const AssetNames& /*missing*/, ErrorCode, const std::string&>;

    explicit Assets(Session& session);

    // Where the downloaded files are kept, each under its name.
    static Path Folder();

    // With no names, all that the cloud has.
    void LoadMetadata(AssetNames names, MetadataCallback success, ErrorCallback error);
    void Load(AssetNames names, SuccessCallback success, ErrorCallback error, ProgressCallback progress = {});
    void RemoveObsoleteAssets(Callback<const AssetNames& /*removed*/> complete,
                              Callback<ErrorCode, const std::string&> failed);

    // Of the local copy; none without one.
    std::optional<std::string> GetChecksum(const std::string& name) const;
    std::optional<std::string> Get(const std::string& name) const;

private:
    struct Download;

    void FetchMetadata(const AssetNames& names, std::function<void(Metadata)> use, ErrorCallback error);
    void DownloadNext(std::shared_ptr<Download> download);
    void RecordChecksum(const Info& info);
    void SaveChecksums() const;

    Ref<Session> m_session;
    std::map<std::string, std::string> m_checksums;
};

}  // namespace quillby::game::Vantor
