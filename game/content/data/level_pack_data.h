#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/asset.h"
#include "game/prelude.h"
#include "shared/config/board/board_enums.h"
#include "shared/config/levels/level_pool.h"

namespace quillby {
struct LevelConfiguration;
}

// Levels as an author groups them. The game itself plays from the zipped packs of `FileCache`.
namespace quillby::game {

class ValidationReport;

class LevelPackData : public Asset {
public:
    struct LevelData {
        static void Describe(Fields<LevelData>& fields);
        static LevelDifficultyLabel LevelDifficultyToLabel(LevelDifficulty difficulty);

        LevelData() = default;
        // Takes the label from the level's difficulty.
        explicit LevelData(Ref<TextAsset> level);

        Ref<TextAsset> level;
        LevelDifficultyLabel label = LevelDifficultyLabel::None;
    };

    static void Describe(Fields<LevelPackData>& fields);

    const std::string& Id() const { return Name(); }
    bool IsPlaceholder() const { return m_isPlaceholder; }
    const std::vector<LevelData>& Levels() const { return m_levelData; }
    void SetLevels(std::vector<LevelData> levels) { m_levelData = std::move(levels); }
    int LevelCount() const { return static_cast<int>(m_levelData.size()); }

private:
    std::vector<LevelData> m_levelData;
    bool m_isPlaceholder = false;
};

// Packs in playing order. A variant's order may leave entries empty; the base order may not.
class LevelPackOrderData : public Asset {
public:
    static void Describe(Fields<LevelPackOrderData>& fields);

    int Id() const { return m_id; }
    const std::string& OverrideBase() const { return m_overrideBase; }
    const std::vector<Ref<LevelPackData>>& LevelPacks() const { return m_levelPacks; }
    int LevelCount() const;
    // Counted from 0 over all packs; null past the end.
    Ref<TextAsset> GetLevel(int index) const;

    int ValidationStepCount() const { return static_cast<int>(m_levelPacks.size()); }
    void Validate(ValidationReport& report) const;

private:
    int m_id = 0;
    std::string m_overrideBase;
    std::vector<Ref<LevelPackData>> m_levelPacks;
};

namespace LevelPackModel {

inline constexpr std::string_view BaseLevelPackOrderId = "Base";

std::string GetLevelVariantName(const LevelPackOrderData& order);

}  // namespace LevelPackModel

class LevelPoolData : public Asset {
public:
    using LevelList = std::vector<LevelPackData::LevelData>;

    static void Describe(Fields<LevelPoolData>& fields);

    const std::string& Id() const { return Name(); }
    int LevelCount() const { return static_cast<int>(ftueLevels.size() + levels.size()); }

    // Both are empty, for a tool that knows the levels' ids to fill.
    static LevelPool BuildConfig() { return {}; }
    static LevelDifficultyPool BuildLevelDifficultyConfig();

    LevelList ftueLevels;
    LevelList ftueLevels_20;
    LevelList levels;
};

// The range that a level's move budget should lie in.
class LevelValidationRule : public Asset {
public:
    static void Describe(Fields<LevelValidationRule>& fields);

    // Null unless the content has one, and then the checks pass everything.
    static Ref<LevelValidationRule> LoadAsset();
    // Each logs a warning for a budget outside the range.
    static bool Validate(const LevelConfiguration& level);
    static bool ValidateMove(int moves);

    int MinMove() const { return m_minMove; }
    int MaxMove() const { return m_maxMove; }

private:
    int m_minMove = 18;
    int m_maxMove = 45;
};

}  // namespace quillby::game
