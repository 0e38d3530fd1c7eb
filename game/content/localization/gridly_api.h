#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/files.h"
#include "base/record/record.h"
#include "engine/platform/web_request.h"

namespace quillby::game {

// A client of the translation service, for tools that export and import texts. Every call blocks until it is
// answered, and throws a `GridlyException` if that is a failure.
class GridlyAPI {
public:
    NESTED_ENUMERATION(DependencyStatus, None = 0, Unset = 1, UpToDate = 2, OutOfDate = 3);

    class GridlyException : public std::runtime_error {
    public:
        using runtime_error::runtime_error;
    };

    struct Cell {
        template <class T>
        T GetValue() const {
            return FromJsonValue<T>(rawValue);
        }
        template <class T>
        std::vector<T> GetArray() const {
            return GetValue<std::vector<T>>();
        }

        std::string columnId;
        Json rawValue;
        DependencyStatus dependencyStatus = DependencyStatus::None;
    };

    struct Record {
        static void Describe(Fields<Record>& fields);

        std::string id;
        std::string path;
        std::vector<Cell> cells;
    };

    struct Page {
        static void Describe(Fields<Page>& fields);

        int offset = 0;
        int limit = 0;
    };

    struct BinaryFileInfo {
        static void Describe(Fields<BinaryFileInfo>& fields);

        std::string id;
        std::string originalName;
        std::string contentType;
        int64_t size = 0;
    };

    using Records = std::vector<Record>;
    using Ids = std::vector<std::string>;
    // Is given the fraction done, and answers true to give up.
    using ProgressCallback = std::function<bool(float)>;
    // Is given what went wrong, and answers true to try again.
    using RetryCallback = std::function<bool(const std::string&)>;

    static constexpr int FULL_DOWNLOAD_BATCH_SIZE = 1000;
    static constexpr size_t FULL_UPLOAD_BATCH_SIZE = 1000;

    // `host` is the service's address without a path: "https://texts.example".
    GridlyAPI(const std::string& host, std::string apiKey) : m_baseUrl(host + "/v1"), m_apiKey(std::move(apiKey)) {}

    Records GetView(const std::string& viewId, const Ids& columnIds, std::optional<Page> page) const;
    // Nothing when the callback gave up. A null query selects everything.
    std::optional<Records> GetFullView(const std::string& viewId, const Ids& columnIds, const Json& query = {},
                                       const ProgressCallback& onProgress = {}) const;
    void PostRecords(const std::string& viewId, std::span<const Record> records,
                     const ProgressCallback& onProgress = {}, const RetryCallback& checkRetry = {}) const;
    void DeleteRecords(const std::string& viewId, const Ids& ids) const;
    BinaryFileInfo PostBinaryFile(const std::string& viewId, const std::string& recordId, const std::string& columnId,
                                  const std::string& fileName, const Path& filePath, const std::string& mimeType) const;

private:
    using Response = std::shared_ptr<engine::WebRequest>;

    std::string ViewUrl(const std::string& viewId) const;
    Response Send(engine::WebRequestOptions request, const std::string& contentType = "application/json") const;
    Response GetPage(const std::string& viewId, const Ids& columnIds, const Json& query,
                     std::optional<Page> page) const;
    void PostRecordsBatch(const std::string& viewId, const Records& batch, const RetryCallback& checkRetry) const;

    std::string m_baseUrl;
    std::string m_apiKey;
};

}  // namespace quillby::game

// The service calls the value "value", and begins the names of its states in lower case.
template <>
struct quillby::Codec<quillby::game::GridlyAPI::Cell> {
    static void Read(game::GridlyAPI::Cell& cell, const Json& json, const ReadOptions&);
    static Json Write(const game::GridlyAPI::Cell& cell, const WriteOptions&);
};
