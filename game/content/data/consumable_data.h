/*
 * Declares the authored assets for consumables and for fixers, along with the icon lookup for
 * consumables. The static methods take an id and need no asset in hand, while the others read the
 * fields that Describe fills.
 */
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/assets/asset.h"
#include "engine/render/sprite.h"
#include "game/prelude.h"
#include "shared/config/static_configuration.h"

namespace quillby::game {

// Something that the player holds an amount of, named "Consumables/<id>". `ContentDatabase` finds it by id.
class ConsumableData : public Asset {
public:
    static void Describe(Fields<ConsumableData>& fields);

    static std::string GetLocalizationName(std::string_view id);
    static std::string GetLocalizationDescription(std::string_view id);
    static std::string GetLocalizationQuestDescription(std::string_view id);
    static std::string GetLocalizationQuestCompletion(std::string_view id);
    // Throws for a type that the economy lacks.
    static bool IsCurrency(std::string_view type);

    const std::string& Id() const { return m_id; }
    const std::string& AnalyticsAlias() const { return m_analyticsAlias; }
    Ref<Sprite> Icon() const { return m_newIcon; }
    Ref<Sprite> LegacyIcon() const { return m_icon; }
    // The accessor has the same name as the enum and hides it within this class, which is why the
    // type is written with its namespace here and at the field.
    quillby::InventoryGroup InventoryGroup() const { return m_group; }

    ConsumableConfig BuildConfig() const;
    void CheckContent(ContentCheck& check) override;

private:
    // Goes into the text keys and becomes the type of the built record, so changing it also
    // changes which texts are found.
    std::string m_id;
    std::string m_analyticsAlias;
    // The legacy picture, returned by LegacyIcon. It may be unset.
    Ref<Sprite> m_icon;
    // The picture that Icon returns. CheckContent reports an error when it is unset.
    Ref<Sprite> m_newIcon;
    // A consumable whose data gives no group counts as a booster, and so not as a currency.
    quillby::InventoryGroup m_group = quillby::InventoryGroup::Booster;
    std::optional<InstantEffectConfig> m_instantEffect;
    std::optional<TemporaryEffectConfig> m_temporaryEffect;
};

namespace ConsumableSprites {

// Null, with an error logged, for an unknown consumable.
Ref<Sprite> Get(const std::string& type, bool legacy = false);

}  // namespace ConsumableSprites

// What a grind quest collects.
class FixerData : public Asset {
public:
    static constexpr char FIXED_FIXER_TYPE[] = "FIX_Conclusion";

    static void Describe(Fields<FixerData>& fields);

    static std::string GetLocalizationName(std::string_view id);
    static std::string GetLocalizationDescription(std::string_view id);
    static Ref<Sprite> GetIcon(std::string_view id);

    const std::string& Id() const { return m_id; }
    Ref<Sprite> Icon() const { return m_icon; }

    FixerConfig GetConfig() const;

private:
    std::string m_id;
    Ref<Sprite> m_icon;
};

}  // namespace quillby::game
