#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace quillby {

// The settings of one component, held as text. Reading a missing key is a RulesError; reading a malformed value is
// not, and gives -1, 0 or false.
class PrimitiveHashtable {
public:
    bool Has(std::string_view key) const { return m_values.contains(key); }

    const std::string& GetString(std::string_view key) const;
    int GetInt(std::string_view key) const;
    // Needs a fraction after '.' or ',', which is added to the whole part whatever its sign: "2" is 0, "-1.5" is -0.5.
    float GetFloat(std::string_view key) const;
    bool GetBool(std::string_view key) const;

    void SetString(std::string_view key, std::string_view value);
    void SetInt(std::string_view key, int value);
    void SetBool(std::string_view key, bool value);

private:
    std::map<std::string, std::string, std::less<>> m_values;
};

}  // namespace quillby
