#pragma once

#include <string>
#include <string_view>

namespace quillby::engine {

// Small values kept by key from one run to the next. Changes are written at the end of their frame.
// A key that is missing, or holds another kind of value, gives the fallback.
class Preferences {
public:
    static int GetInt(std::string_view key, int fallback = 0);
    static float GetFloat(std::string_view key, float fallback = 0);
    static std::string GetString(std::string_view key, std::string_view fallback = {});
    static void SetInt(std::string_view key, int value);
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, std::string_view value);

    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    // Writes now.
    static void Save();
};

}  // namespace quillby::engine
