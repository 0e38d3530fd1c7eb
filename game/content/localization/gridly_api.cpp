/*
 * Talks to the translation service over HTTP, reading, writing and deleting the records of a view
 * and uploading files. Each call builds its address from `ViewUrl` and goes through `Send`, which
 * adds the key and content type and waits for the answer. Record calls then compare the status
 * with the one they expect and turn a mismatch into a `GridlyException`. Full downloads and
 * uploads are cut into batches, with progress reported after each. The codec at the end translates
 * single cells to and from the service's JSON.
 */
#include "game/content/localization/gridly_api.h"

#include "base/log.h"
#include "base/text.h"
#include "base/time.h"
#include "framework/net/www_utils.h"

namespace quillby::game {
namespace {

using engine::EscapeUrl;
using engine::WebRequest;
namespace WWWUtils = korvel::WWWUtils;

// What to throw if the answer has another status, which is then logged.
std::optional<std::string> FindFailure(const WebRequest& response, int expectedStatus, std::string_view call) {
    // The status must match exactly, so 200 is a failure where 201 is expected. The message is
    // returned and not thrown, which lets `PostRecordsBatch` offer it to the retry callback first.
    if (response.ResponseCode() == expectedStatus) return std::nullopt;
    Log::Error("{}", response.Body());
    return fmt::format("GridlyAPI.{} failed: {}", call, response.Error());
}

// An unreadable body is logged, and the `JsonError` goes on to the caller unchanged.
GridlyAPI::Records ReadRecords(const WebRequest& response) {
    try {
        return FromJson<GridlyAPI::Records>(response.Body());
    } catch (const JsonError&) {
        Log::Error("{}", response.Body());
        throw;
    }
}

// 500 of 2000 is reported as 0.25, and a total of 0 as 1, which avoids a division by zero. Without
// a callback the work goes on.
bool GivesUp(const GridlyAPI::ProgressCallback& onProgress, size_t done, size_t total) {
    return onProgress && onProgress(total > 0 ? static_cast<float>(done) / static_cast<float>(total) : 1);
}

// So that it cannot end its line or its quotes.
std::string AsHeaderValue(const std::string& text) {
    return ReplaceAll(ReplaceAll(ReplaceAll(text, "\"", "%22"), "\r", "%0D"), "\n", "%0A");
}

}  // namespace

void GridlyAPI::Record::Describe(Fields<Record>& fields) {
    FIELD(id);
    FIELD(path);
    FIELD(cells);
}

void GridlyAPI::Page::Describe(Fields<Page>& fields) {
    FIELD(offset);
    FIELD(limit);
}

void GridlyAPI::BinaryFileInfo::Describe(Fields<BinaryFileInfo>& fields) {
    FIELD(id);
    FIELD(originalName);
    FIELD(contentType);
    FIELD(size);
}

// The id is escaped so that a slash in it cannot start a new path segment.
std::string GridlyAPI::ViewUrl(const std::string& viewId) const {
    return m_baseUrl + "/views/" + EscapeUrl(viewId);
}

// Takes the request by value, so the headers go onto a copy and the caller can send its own
// request again.
GridlyAPI::Response GridlyAPI::Send(engine::WebRequestOptions request, const std::string& contentType) const {
    WWWUtils::SetHeader(request.headers, "Authorization", "ApiKey " + m_apiKey);
    WWWUtils::SetHeader(request.headers, "Content-Type", contentType);
    return WWWUtils::SendSync(std::move(request));
}

// Parameters that are not given are left out of the address. Columns "a" and "b" alone give
// "/records?columnIds=a,b", and with nothing given the question mark goes too.
GridlyAPI::Response GridlyAPI::GetPage(const std::string& viewId, const Ids& columnIds, const Json& query,
                                       std::optional<Page> page) const {
    std::vector<std::string> parameters;
    if (!columnIds.empty()) parameters.push_back("columnIds=" + Join(columnIds, ","));
    if (!query.IsNull()) parameters.push_back("query=" + EscapeUrl(query.Dump()));
    if (page) parameters.push_back("page=" + EscapeUrl(ToJson(*page)));
    const Response response =
        Send(WWWUtils::Get(ViewUrl(viewId) + "/records" + (parameters.empty() ? "" : "?") + Join(parameters, "&")));
    if (const auto failure = FindFailure(*response, 200, "GetView")) throw GridlyException(*failure);
    return response;
}

GridlyAPI::Records GridlyAPI::GetView(const std::string& viewId, const Ids& columnIds, std::optional<Page> page) const {
    return ReadRecords(*GetPage(viewId, columnIds, {}, page));
}

// The offset is the number of records received so far, so a page shorter than asked for skips
// nothing. With 2500 records and full pages the offsets are 0, 1000 and 2000.
std::optional<GridlyAPI::Records> GridlyAPI::GetFullView(const std::string& viewId, const Ids& columnIds,
                                                         const Json& query, const ProgressCallback& onProgress) const {
    if (onProgress) onProgress(0);
    Records records;
    std::optional<size_t> total;
    while (!total || records.size() < *total) {
        const Response response =
            GetPage(viewId, columnIds, query, Page{static_cast<int>(records.size()), FULL_DOWNLOAD_BATCH_SIZE});
        Records page = ReadRecords(*response);
        // An empty page would leave the offset where it is, and the same request would repeat
        // forever if the total promised more.
        if (page.empty()) break;
        std::ranges::move(page, std::back_inserter(records));
        // The total comes from the first page and is then kept. A total of 0 ends the loop after
        // this page, with progress reported as 1.
        if (!total) total = ParseNumber<size_t>(response->ResponseHeader("X-Total-Count").value_or("")).value_or(0);
        // Giving up discards what was downloaded, even if this was the last page.
        if (GivesUp(onProgress, records.size(), *total)) return std::nullopt;
    }
    Log::Info("Total strings downloaded: {}", records.size());
    return records;
}

// Sends the batches one after another: 2500 records go as 1000, 1000 and 500, with progress 0.4,
// 0.8 and 1. Giving up or a failure leaves the earlier batches posted, as nothing here takes them
// back. An empty span sends no request.
void GridlyAPI::PostRecords(const std::string& viewId, std::span<const Record> records,
                            const ProgressCallback& onProgress, const RetryCallback& checkRetry) const {
    if (onProgress) onProgress(0);
    for (size_t posted = 0; posted < records.size();) {
        const auto batch = records.subspan(posted, std::min(FULL_UPLOAD_BATCH_SIZE, records.size() - posted));
        PostRecordsBatch(viewId, {batch.begin(), batch.end()}, checkRetry);
        posted += batch.size();
        if (GivesUp(onProgress, posted, records.size())) return;
    }
}

void GridlyAPI::PostRecordsBatch(const std::string& viewId, const Records& batch,
                                 const RetryCallback& checkRetry) const {
    // Serialized once, so each retry sends the same text.
    const engine::WebRequestOptions request = WWWUtils::Post(ViewUrl(viewId) + "/records", ToJson(batch));
    // There is no limit or pause of its own here: `checkRetry` decides how often to try and may
    // wait before it answers. Without it the first failure throws.
    while (const auto failure = FindFailure(*Send(request), 201, "PostRecordsBatch")) {
        if (!checkRetry || !checkRetry(*failure)) throw GridlyException(*failure);
    }
}

void GridlyAPI::DeleteRecords(const std::string& viewId, const Ids& ids) const {
    const Json body = Json::MakeObject({{"ids", ToJsonValue(ids)}});
    const Response response = Send(WWWUtils::Delete(ViewUrl(viewId) + "/records", body.Dump()));
    if (const auto failure = FindFailure(*response, 204, "DeleteRecords")) throw GridlyException(*failure);
}

GridlyAPI::BinaryFileInfo GridlyAPI::PostBinaryFile(const std::string& viewId, const std::string& recordId,
                                                    const std::string& columnId, const std::string& fileName,
                                                    const Path& filePath, const std::string& mimeType) const {
    // The body and the content type header must carry the same boundary. In the body two more
    // dashes precede it, and two after the last one close the form.
    const std::string boundary = fmt::format("---------------------------{:x}", SystemClock().LocalNow().Ticks());
    // The file is read whole into memory. Its content is passed as an argument, so braces in it
    // are not taken for placeholders.
    const std::string body = fmt::format(
        "\r\n--{0}\r\nContent-Disposition: form-data; name=\"file\"; filename=\"{1}\"\r\nContent-Type: {2}\r\n\r\n"
        "{3}\r\n--{0}--\r\n",
        boundary, AsHeaderValue(fileName), AsHeaderValue(mimeType), ReadFile(filePath));
    const std::string url =
        fmt::format("{}/files?recordId={}&columnId={}", ViewUrl(viewId), EscapeUrl(recordId), EscapeUrl(columnId));
    const Response response = Send(WWWUtils::Post(url, body), "multipart/form-data; boundary=" + boundary);
    // Success is judged by the error text and not by one expected status, unlike in the record
    // calls.
    if (!response->Error().empty()) throw GridlyException("GridlyAPI.PostBinaryFile failed: " + response->Error());
    return FromJson<BinaryFileInfo>(response->Body());
}

}  // namespace quillby::game

namespace quillby {

// The assignment resets the whole cell, so nothing of an earlier value survives. Without a "value"
// the raw value keeps its default, and an absent or unknown state leaves `None`.
void Codec<game::GridlyAPI::Cell>::Read(game::GridlyAPI::Cell& cell, const Json& json, const ReadOptions&) {
    cell = {.columnId = json.At("columnId").AsString()};
    if (const Json* value = json.Find("value")) cell.rawValue = *value;
    const Json* status = json.Find("dependencyStatus");
    if (!status || !status->IsString()) return;
    // Ignoring case lets "upToDate" find `UpToDate`. The table's own spelling is then what gets
    // read into the field.
    for (const EnumTable::Entry& entry : DescribeEnum(cell.dependencyStatus).Entries()) {
        if (EqualsIgnoringCase(entry.name, status->AsString())) ReadInto(cell.dependencyStatus, entry.name);
    }
}

// The value is written even when null, while the state is left out when it is `None`.
Json Codec<game::GridlyAPI::Cell>::Write(const game::GridlyAPI::Cell& cell, const WriteOptions&) {
    Json json = Json::MakeObject({{"columnId", cell.columnId}, {"value", cell.rawValue}});
    if (cell.dependencyStatus != game::GridlyAPI::DependencyStatus::None) {
        const std::string name(NameOf(cell.dependencyStatus));
        // Only the first letter is lowered, so `OutOfDate` becomes "outOfDate".
        json["dependencyStatus"] = ToLower(name.substr(0, 1)) + name.substr(1);
    }
    return json;
}

}  // namespace quillby
