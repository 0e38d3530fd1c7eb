#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/asset.h"
#include "engine/render/sprite.h"
#include "framework/data/build_info.h"
#include "game/prelude.h"
#include "shared/config/master_configuration.h"

// The built-in sources of the client, economy and progression records. They serve until a master configuration is
// loaded, and the builder makes the built-in master configuration from them.
namespace quillby::game {

class ConsumableData;

class ClientData : public Asset {
public:
    // An offer with the services SDK's rules that switch it on.
    struct OfferData : Offer {
        struct VantorRules {
            static void Describe(Fields<VantorRules>& fields);

            // Null for the local environment.
            const std::vector<std::string>* GetRules(BuildInfo::Environment environment) const;

            std::vector<std::string> dev;
            std::vector<std::string> stage;
            std::vector<std::string> prod;
        };

        static void Describe(Fields<OfferData>& fields);

        VantorRules vantorRules;
    };

    static void Describe(Fields<ClientData>& fields);

    // The asset's own record, cleaned.
    std::shared_ptr<const ClientConfiguration> BuildConfig();
    // Drops the triggers that come from the story, and tidies the others.
    void CleanUp();

    std::shared_ptr<ClientConfiguration> data = std::make_shared<ClientConfiguration>();
    std::vector<OfferData> offers;
};

class EconomyData : public Asset {
public:
    static void Describe(Fields<EconomyData>& fields);

    EconomyConfiguration BuildConfig() const;
    int ValidationStepCount() const;

    EconomyConfiguration data;
    std::vector<Ref<ConsumableData>> consumables;
};

class ProgressionData : public Asset {
public:
    static void Describe(Fields<ProgressionData>& fields);

    // "3, 5-7". A bad piece is logged and passed over.
    static std::vector<int> ParseLevelNumbers(std::string_view text);

    const std::vector<XPLevelConfig>& XPLevels() const { return m_xpLevels; }
    const std::vector<int>& ChapterOrder() const { return m_chapterOrder; }
    const std::vector<int>& ABTestChapters() const { return m_abTestChapters; }
    // The highest chapter id whose bundles ship with the game.
    int IncludedChapters() const { return m_includedChapters; }

    // Without the story, which comes in the chapters' own files.
    ProgressionConfiguration BuildConfig() const;

private:
    std::vector<XPLevelConfig> m_xpLevels;
    std::vector<int> m_chapterOrder;
    std::vector<int> m_abTestChapters;
    std::vector<PhaseTypeSettings> m_phaseTypeSettings;
    std::vector<ChapterVariantMapping> m_chapterVariantMapping;
    int m_includedChapters = 0;
    bool m_useStarSystem = false;
};

// A kind of live event.
class EventTypeData : public Asset {
public:
    static void Describe(Fields<EventTypeData>& fields);

    const std::string& Type() const { return m_type; }
    Ref<Sprite> ProgressIcon() const { return m_progressIcon; }

private:
    std::string m_type;
    Ref<Sprite> m_progressIcon;
};

}  // namespace quillby::game
