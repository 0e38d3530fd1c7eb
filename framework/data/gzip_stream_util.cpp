/*
 * Reads a stream to its end in small chunks, collects the bytes in memory and hands them to Gzip
 * in one piece. The async variant runs the same code on another thread and owns the stream until
 * it is done.
 */
#include "framework/data/gzip_stream_util.h"

#include "base/archive.h"

namespace quillby::korvel::GZipStreamUtil {
namespace {

constexpr std::streamsize CHUNK_SIZE = 512;

// What is left to read, which is the whole only for a stream at its start; 0 when the stream cannot tell.
std::streamoff RemainingLength(std::istream& input) {
    const std::streampos start = input.tellg();
    if (start < 0) return 0;
    const std::streampos end = input.seekg(0, std::ios::end).tellg();
    // A failed seek leaves failbit set, and the seek back would then do nothing.
    input.clear();
    input.seekg(start);
    return end < 0 ? 0 : end - start;
}

}  // namespace

std::string Compress(std::istream& input, const ProgressCallback& onProgress) {
    const std::streamoff total = onProgress ? RemainingLength(input) : 0;
    std::string bytes;
    char chunk[CHUNK_SIZE];
    // A short last read sets failbit but still counts its bytes: 1300 bytes arrive as 512, 512 and
    // 276, then 0 ends the loop.
    while (input.read(chunk, CHUNK_SIZE).gcount() > 0) {
        bytes.append(chunk, static_cast<std::size_t>(input.gcount()));
        if (total > 0) onProgress(static_cast<float>(bytes.size()) / static_cast<float>(total));
    }
    // The end of input sets failbit as well, so only badbit tells a real read error.
    if (input.bad()) throw std::ios::failure("The stream to compress cannot be read");
    return Gzip(bytes);
}

std::future<std::string> CompressAsync(std::unique_ptr<std::istream> input, ProgressCallback onProgress) {
    return std::async(std::launch::async, [input = std::move(input), onProgress = std::move(onProgress)] {
        return Compress(*input, onProgress);
    });
}

}  // namespace quillby::korvel::GZipStreamUtil
