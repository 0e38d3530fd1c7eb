#pragma once

#include <functional>
#include <future>
#include <istream>
#include <memory>
#include <string>

// Compression of streams. For bytes in memory there are `Gzip` and `Gunzip` in base/archive.h.
namespace quillby::korvel::GZipStreamUtil {

// Gets the fraction read so far. It is not called for a stream that cannot tell its length.
using ProgressCallback = std::function<void(float)>;

std::string Compress(std::istream& input, const ProgressCallback& onProgress = {});

// `onProgress` is called on the background thread.
std::future<std::string> CompressAsync(std::unique_ptr<std::istream> input, ProgressCallback onProgress = {});

}  // namespace quillby::korvel::GZipStreamUtil
