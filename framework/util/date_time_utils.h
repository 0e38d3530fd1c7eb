#pragma once

#include <cstdint>
#include <string>

#include "base/time.h"

namespace quillby::korvel::DateTimeUtils {

DateTime FromMillisSinceEpoch(std::int64_t timeStamp);
std::int64_t ToMillisSinceEpoch(DateTime dateTime);  // To the nearest, halves to even.
std::string ToDateString(DateTime dateTime);         // "2026-01-31"

}  // namespace quillby::korvel::DateTimeUtils
