#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/asset.h"
#include "game/prelude.h"
#include "shared/config/client/tutorial.h"

namespace quillby::game {

class FTUETutorial;

// One tutorial, and when it shows.
struct FTUEConfig {
    static void Describe(Fields<FTUEConfig>& fields);

    FTUETrigger trigger;
    Ref<FTUETutorial> tutorial;
};

// The built-in tutorials, the views that their steps use, and the steps of the analytics funnel.
class FTUEData : public Asset {
public:
    using FTUEConfig = game::FTUEConfig;

    struct FTUEStepInfo {
        static void Describe(Fields<FTUEStepInfo>& fields);

        FTUEStep step = FTUEStep::None;
        int index = 0;
        bool isOptional = false;
    };

    struct TemplateMapping {
        static void Describe(Fields<TemplateMapping>& fields);

        FTUETemplate type = FTUETemplate::None;
        Ref<SceneObject> view;
    };

    struct InfoGraphicMapping {
        static void Describe(Fields<InfoGraphicMapping>& fields);

        FTUEInfoGraphic type = FTUEInfoGraphic::None;
        Ref<Sprite> sprite;
    };

    static void Describe(Fields<FTUEData>& fields);

    // The key of a step among the client configuration's step indices: "SPL", "S12", "CC3".
    static std::optional<std::string> GetFTUEStepIndexKey(FTUEStep step, int level);
    // The path by which a trigger names a level's file.
    static std::string GetTutorialLevelPath(std::string_view levelAssetPath);

    const std::vector<FTUEConfig>& Configs() const { return m_configs; }
    // Null for a step that is not listed.
    const FTUEStepInfo* FindStep(FTUEStep step) const;
    Ref<SceneObject> FindTemplate(FTUETemplate type) const;
    Ref<Sprite> FindInfoGraphic(FTUEInfoGraphic type) const;

private:
    std::vector<FTUEConfig> m_configs;
    std::vector<FTUEStepInfo> m_ftueSteps;
    std::vector<TemplateMapping> m_templateMapping;
    std::vector<InfoGraphicMapping> m_infoGraphicMapping;
};

}  // namespace quillby::game
