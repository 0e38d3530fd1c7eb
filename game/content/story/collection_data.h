#pragma once

#include <string>
#include <vector>

#include "engine/assets/asset.h"
#include "engine/render/sprite.h"
#include "game/prelude.h"
#include "shared/config/story/collection.h"

namespace quillby::game {

class EvidenceVisuals;
class QuestData;
class ValidationReport;
class CollectionItemData;

// A view on an item's icon template that shows the item in more than its picture. Each icon made from the template
// hands it its item, so that the evidence fills it in without knowing the story's views.
class ICollectionItemIcon {
public:
    virtual ~ICollectionItemIcon() = default;

    virtual void SetCollectionItem(Ref<CollectionItemData> itemData) = 0;
};

// A piece of evidence as it is authored, with its pictures.
class CollectionItemData : public Asset {
public:
    static void Describe(Fields<CollectionItemData>& fields);

    static std::string GetLocalizationName(int id);
    static std::string GetLocalizationDescription(int id);
    static std::string GetLocalizationRelationToVictim(int id);
    static std::string GetLocalizationInterrogationReactionSummary(int id);
    static std::string GetLocalizationItemType(CollectionItemType type);
    static std::string GetLocalizationItemHeader(CollectionItemType type);
    static std::string GetLocalizationFinalItemType(CollectionType type);
    static std::string GetLocalizationFinalItemHeader(CollectionType type);
    static std::string GetLocalizationTag(CollectionItemTag tag);
    // A new object that belongs to the caller; null for an item without an icon template.
    static Ref<SceneObject> GetInterrogationReactionIcon(Ref<CollectionItemData> item);

    int Id() const { return m_id; }
    Ref<Sprite> Icon() const { return m_icon; }
    void SetIcon(Ref<Sprite> icon) { m_icon = icon; }
    Ref<SceneObject> IconTemplate() const { return m_iconTemplate; }
    const std::string& GenericIconTemplateType() const { return m_genericIconTemplateType; }
    bool HasIconTemplate() const { return m_iconTemplate || !m_genericIconTemplateType.empty(); }
    // The close-up with the spots of its quests.
    Ref<game::EvidenceVisuals> EvidenceVisuals() const { return m_evidenceVisuals; }
    void SetEvidenceVisuals(Ref<game::EvidenceVisuals> visuals) { m_evidenceVisuals = visuals; }
    CollectionItemTag Tag() const { return m_tag; }
    const std::string& CharacterId() const { return m_characterId; }
    CollectionItemType ItemType() const { return m_itemType; }

    CollectionItem BuildConfig() const;
    void CheckContent(ContentCheck& check) override;

private:
    int m_id = 0;
    Ref<Sprite> m_icon;
    Ref<SceneObject> m_iconTemplate;
    std::string m_genericIconTemplateType;
    Ref<game::EvidenceVisuals> m_evidenceVisuals;
    Ref<QuestData> m_sourceQuest;
    CollectionItemTag m_tag = CollectionItemTag::None;
    std::string m_characterId;
    MusicMood m_musicMood = MusicMood::None;
    CollectionItemType m_itemType = CollectionItemType::None;
    std::vector<std::string> m_arrests;  // One blank entry says that nobody is arrested.
};

// An evidence board as it is authored.
class CollectionData : public Asset {
public:
    static void Describe(Fields<CollectionData>& fields);

    static std::string GetLocalizationName(int id);

    int Id() const { return m_id; }
    CollectionType Type() const { return m_type; }
    int PhaseIndex() const { return m_phaseIndex; }
    const std::string& Location() const { return m_location; }
    const std::vector<Ref<CollectionItemData>>& Items() const { return m_items; }

    Collection BuildConfig() const;

private:
    int m_id = 0;
    CollectionType m_type = CollectionType::None;
    CollectionItemType m_itemType = CollectionItemType::None;
    int m_phaseIndex = -1;
    std::string m_location;
    MusicMood m_musicMood = MusicMood::None;
    std::vector<Ref<CollectionItemData>> m_items;
    std::vector<int> m_keyEvidenceItems;
    PhaseResultType m_phaseResultType = PhaseResultType::None;
};

// The evidence boards of one case or secret report.
class CollectionBundle : public Asset {
public:
    static void Describe(Fields<CollectionBundle>& fields);

    static std::string GetChapterBundleId(int chapterId);
    static std::string GetSecretReportBundleId(int chapterId);
    static std::string GetStoryBundleId(int firstItemId);

    const std::string& Id() const { return m_id; }
    const std::vector<Ref<CollectionData>>& Collections() const { return m_collections; }
    void SetCollections(std::vector<Ref<CollectionData>> collections) { m_collections = std::move(collections); }

    void BundleLoaded();
    void BundleUnloading();
    void Validate(ValidationReport& report) const;

private:
    std::string m_id;
    std::vector<Ref<CollectionData>> m_collections;
};

}  // namespace quillby::game
