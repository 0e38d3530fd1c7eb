#pragma once

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "base/time.h"
#include "engine/assets/asset.h"
#include "game/prelude.h"

namespace quillby::game {

// What a text field must look like.
struct RegexAttribute {
    // Adds a message if the value does not match.
    void Validate(std::string_view fieldName, const std::string& value, std::set<std::string>& messages) const;

    const char* pattern;
    const char* helpMessage;
};

// The base set of levels and the experiments on it, with the tags under which each is published.
class LevelABTestData : public Asset {
public:
    struct BaseLevelData {
        static void Describe(Fields<BaseLevelData>& fields);

        std::string GetLevelTag() const;
        void SetLevelTag(int newVersion, DateTime newDate);

        int version = 0;
        std::string date;
    };

    struct ABTestVariant {
        static void Describe(Fields<ABTestVariant>& fields);

        std::string name;
        std::string description;
        std::string levelVariant;
        int version = 0;
        std::string date;
    };

    struct ABTestExperimentData {
        static void Describe(Fields<ABTestExperimentData>& fields);

        std::string GetAssetTag(const ABTestVariant& variant) const;
        std::string GetLevelTag(const ABTestVariant& variant) const;

        std::string name;
        std::string baseVersion;
        std::vector<ABTestVariant> variants;
    };

    static void Describe(Fields<LevelABTestData>& fields);

    const BaseLevelData& BaseLevel() const { return m_baseLevel; }
    const std::vector<ABTestExperimentData>& ABTestExperiments() const { return m_abTestExperiments; }

    // A message for each name, version and date that is malformed.
    std::set<std::string> Validate() const;
    void CheckContent(ContentCheck& check) override;

private:
    BaseLevelData m_baseLevel;
    std::vector<ABTestExperimentData> m_abTestExperiments;
};

}  // namespace quillby::game
