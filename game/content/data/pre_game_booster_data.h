#pragma once

#include <string>
#include <vector>

#include "engine/assets/asset.h"
#include "engine/render/sprite.h"
#include "game/prelude.h"
#include "shared/config/static_configuration.h"

namespace quillby::game {

class ConsumableData;
class PreGameBoosterActivation;
class ValidationReport;

// A booster that the player takes into a level. The asset's name is its id.
class PreGameBoosterData : public Asset {
public:
    struct RandomBoosterSet {
        static void Describe(Fields<RandomBoosterSet>& fields);

        std::vector<TileType> randomBoosters;
    };

    static void Describe(Fields<PreGameBoosterData>& fields);

    const std::string& Id() const { return Name(); }
    Ref<Sprite> Icon() const { return m_newIcon; }
    Ref<Sprite> LegacyIcon() const { return m_icon; }
    // Null for one that is only ever given.
    Ref<ConsumableData> Consumable() const { return m_consumable; }
    const std::vector<TileType>& Boosters() const { return m_boosters; }
    int Count() const { return static_cast<int>(m_boosters.size()); }
    std::vector<std::vector<TileType>> GetRandomBoosterMultiArray() const;
    // Whether the configuration in force lets it be given as a reward.
    bool IsReward() const;
    Ref<PreGameBoosterActivation> ActivationTemplate() const { return m_activationTemplate; }
    bool InPlace() const { return m_inPlace; }
    float Duration() const { return m_duration; }

    PreGameBoosterConfig GetConfig() const;
    void Validate(ValidationReport& report) const;

private:
    Ref<Sprite> m_icon;
    Ref<Sprite> m_newIcon;
    Ref<ConsumableData> m_consumable;
    std::vector<TileType> m_boosters;
    std::vector<RandomBoosterSet> m_randomBoosterSets;
    bool m_spawnAdjacent = false;
    bool m_isReward = false;
    int m_butterflyMultiplier = 0;
    Ref<PreGameBoosterActivation> m_activationTemplate;
    bool m_inPlace = false;
    float m_duration = 0;
};

}  // namespace quillby::game
