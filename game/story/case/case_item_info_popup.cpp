/*
 * Fills a card with one item of a board, mostly by setting tags. SetContent reads the ids from the
 * content table, finds the board and item and passes them to SetCollectionItem, which matches them
 * with the progression configuration. That method clears the card and then shows a found final
 * item, another found item or the locked look. The icon, character picture and suspect profile
 * made for an item are kept in members until the next clearing destroys them.
 */
#include "game/story/case/case_item_info_popup.h"

#include "game/audio/audio_wrapper.h"
#include "game/audio/music_director_events.h"
#include "game/backend/player.h"
#include "game/common/developer_hooks.h"
#include "game/content/content_database.h"
#include "game/content/game_data.h"
#include "game/content/story/character_data.h"
#include "game/content/story/collection_data.h"
#include "game/story/case/suspect_profile_view.h"
#include "game/story/story_visuals.h"
#include "shared/config/master_configuration.h"
#include "shared/meta/meta_game.h"

namespace quillby::game {
namespace {

constexpr std::string_view LOCKED_DESCRIPTION = "COLLECTION/completeQuestsItemDescription";

}  // namespace

COMPONENT(CaseItemInfoPopup);

void CaseItemInfoPopup::Describe(Fields<CaseItemInfoPopup>& fields) {
    fields.Base<Popup>();
    FIELD(m_fx);
    FIELD(m_characterContainer);
    FIELD(m_profileContainer);
    FIELD(m_templateIconContainer);
    FIELD(m_starSystemRevealTemplateIconContainer);
    FIELD(m_lockedItemSprite);
    FIELD(m_suspectProfileTemplate);
    METHOD(CloseClicked);
}

void CaseItemInfoPopup::SetContent(ContentTable content) {
    // The table is moved into the base class here, so the parameter must not be read below; the
    // values come through GetContentValue.
    Popup::SetContent(std::move(content));
    if (GetContentValue<bool>("showParticleFx")) TimedFX::Run(GetSceneObject(), m_fx);
    // Must be set before SetCollectionItem runs, which chooses texts and containers by it.
    m_isJustRevealed = GetContentValue<bool>("justRevealed");
    const int collectionId = static_cast<int>(GetContentValue<int64_t>("collectionId", -1));
    if (collectionId >= 0) {
        const Ref<CollectionData> collection = ContentDatabase::FindCollection(collectionId);
        int itemId = static_cast<int>(GetContentValue<int64_t>("itemId", -1));
        // Without an item id the board's last item is shown. Without a collection id this whole
        // block is skipped and no item is set.
        if (itemId == -1 && collection && !collection->Items().empty()) itemId = collection->Items().back()->Id();
        Ref<CollectionItemData> item;
        if (collection) {
            for (const Ref<CollectionItemData>& each : collection->Items()) {
                if (each && each->Id() == itemId) item = each;
            }
        }
        // Also called when the board or item was not found; the null references then lead to the
        // locked look.
        SetCollectionItem(collection, item);
    }
    // While the flag is set the prompt is hidden and CloseClicked does nothing. The delayed
    // callback undoes both together.
    m_isTapToContinueDelayed = GetContentValue<bool>("delayTapToContinue");
    SetTagContent("tapToContinueVisible", !m_isTapToContinueDelayed);
    if (m_isTapToContinueDelayed) {
        Invoke(this,
               {this,
                [this] {
                    m_isTapToContinueDelayed = false;
                    SetTagContent("tapToContinueVisible", true);
                }},
               TAP_TO_CONTINUE_DELAY, GameTimeManager::DefaultClock());
    }
    // The place the case stands in shows behind the card, blurred as the stage keeps it.
    if (const Ref<Texture> background = StageBlurredBackground()) SetTagContent("background", background);
    if (const Ref<Material> material = StageBackgroundMaterial()) SetTagContent("backgroundMaterial", material);
    SetTagContent("isPrologue", Player::Instance()->IsPrologue());
    if (const Ref<IAutomation> automation = DeveloperHooks::Get().automation) {
        automation->TakeScreenshot(TobbinScreenshotType::ItemInfo, 1.0f, 0);
    }
}

// An item has two sides here: the configuration's entry gives its quest, type and character, the
// content data its icon. Both are matched by id, and an item missing from the configuration counts
// as not found.
void CaseItemInfoPopup::SetCollectionItem(Ref<CollectionData> collectionData, Ref<CollectionItemData> itemData,
                                          std::optional<bool> isFoundOverride) {
    const ProgressionConfiguration& progression = Player::Instance()->MasterConfiguration()->progressionConfig;
    const Collection* collection = collectionData ? progression.FindCollection(collectionData->Id()) : nullptr;
    const CollectionItem* item = nullptr;
    if (collection && itemData) {
        const auto at = std::ranges::find(collection->items, itemData->Id(), &CollectionItem::id);
        if (at != collection->items.end()) item = &*at;
    }
    // The override replaces the quest check only. Even when it is true, an item without a
    // configuration entry ends in the locked branch below.
    const bool found = isFoundOverride ? *isFoundOverride : item && CurrentMetaGame().HasCompletedQuest(item->questId);
    const bool starReveal = CurrentMetaGame().IsStarSystem() && m_isJustRevealed;

    // Has to come before the branches, which rely on its defaults and mostly switch on just the
    // parts they need.
    ClearShownItem(starReveal);

    // A set item implies a set collection, as it was found in that collection's list.
    if (found && item && collection->IsFinalItem(item->id)) {
        ShowFinalItem(*collection, *item, itemData, starReveal);
        return;
    }
    // The two tags are opposites, so the item appears either in the ordinary area or in the star
    // system's reveal area.
    SetTagContent("itemVisible", !starReveal);
    SetTagContent("starSystemItemVisible", starReveal);
    if (!found || !item) {
        // Null data is what selects the locked sprite and the locked description in these two
        // methods.
        ShowCaseItemIcon(nullptr, CollectionType::None);
        ShowCaseItemInfo(nullptr);
        SetTagContent("header", std::string());
        SetTagContent("itemTypeVisible", false);
        return;
    }
    SetTagContent("header", CollectionItemData::GetLocalizationName(item->id));
    // The item's own type wins; None falls back to the type of its board.
    const CollectionItemType type = item->itemType != CollectionItemType::None ? item->itemType : collection->itemType;
    // The header for a fresh reveal is kept from items of secret reports, which show their plain
    // type even when just revealed.
    SetTagContent("itemTypeText", m_isJustRevealed && !StoryId::IsSecrets(item->id)
                                      ? CollectionItemData::GetLocalizationItemHeader(type)
                                      : CollectionItemData::GetLocalizationItemType(type));
    SetTagContent("itemTypeNumber", int64_t{CurrentMetaGame().GetCollectionItemNumber(item->id)});
    ShowCaseItemIcon(itemData, CollectionType::None);
    ShowCaseItemInfo(itemData);
}

// Hides every part of the page and drops the pictures of the item shown before.
void CaseItemInfoPopup::ClearShownItem(bool starReveal) {
    for (const char* tag : {"itemIconVisible", "itemInfoVisible", "itemTemplateVisible", "suspectPhotoVisible",
                            "suspectProfileVisible", "starSystemItemVisible"}) {
        SetTagContent(tag, false);
    }
    SetTagContent("itemVisible", true);
    SetTagContent("itemTypeVisible", true);
    SetTagContent("isStarSystemItemReveal", starReveal);
    // The old objects go at once, before new ones are put into the same containers later in the
    // same call. The members are then cleared so that the next call doesn't destroy them a second
    // time.
    if (m_characterVisuals) DestroyImmediate(m_characterVisuals->GetSceneObject());
    if (m_suspectProfileView) DestroyImmediate(m_suspectProfileView->GetSceneObject());
    if (m_itemIcon) DestroyImmediate(m_itemIcon);
    m_characterVisuals = nullptr;
    m_suspectProfileView = nullptr;
    m_itemIcon = nullptr;
}

// A collection's final item is a major development: it sounds, and a suspect shows their picture.
void CaseItemInfoPopup::ShowFinalItem(const Collection& collection, const CollectionItem& item,
                                      Ref<CollectionItemData> itemData, bool starReveal) {
    SetTagContent("itemTypeText", m_isJustRevealed ? CollectionItemData::GetLocalizationFinalItemHeader(collection.type)
                                                   : CollectionItemData::GetLocalizationFinalItemType(collection.type));
    SetTagContent("itemTypeNumber", int64_t{CurrentMetaGame().GetCollectionItemNumber(item.id)});
    // The sound and the music event go out each time a found final item is shown, not just at its
    // first reveal.
    if (const Ref<IAudioWrapper> audio = AudioWrapper::Instance()) audio->PostEvent(MAJOR_DEVELOPMENT_SOUND, this);
    MusicDirectorEvents::AnnounceGameEvent(MusicDirectorEvents::GameEventType::MAJOR_DEVELOPMENT, 0, {});
    // A suspect profile shows the photo with the item's icon, a suspect the photo with the profile
    // and the character's name as header. Both stay in the ordinary area that ClearShownItem made
    // visible, even during a star system reveal; the other types may move to the reveal area.
    switch (collection.type) {
        case CollectionType::SuspectProfile:
            SetTagContent("header", CollectionItemData::GetLocalizationName(item.id));
            ShowSuspectImage(item.characterId);
            ShowCaseItemIcon(itemData, CollectionType::SuspectProfile);
            return;
        case CollectionType::Suspect:
            SetTagContent("header", CharacterData::GetLocalizationName(item.characterId));
            ShowSuspectImage(item.characterId);
            ShowSuspectProfile(item);
            return;
        default:
            SetTagContent("itemVisible", !starReveal);
            SetTagContent("starSystemItemVisible", starReveal);
            SetTagContent("header", CollectionItemData::GetLocalizationName(item.id));
            ShowCaseItemIcon(itemData, collection.type);
            ShowCaseItemInfo(itemData);
            return;
    }
}

// An icon template comes first, then the item's own sprite, then the general placeholder. The
// locked sprite serves only for null data.
void CaseItemInfoPopup::ShowCaseItemIcon(Ref<CollectionItemData> itemData, CollectionType finalItemCollectionType) {
    if (itemData && itemData->HasIconTemplate()) {
        ShowCaseItemTemplate(itemData, finalItemCollectionType);
        return;
    }
    SetTagContent("itemIconVisible", true);
    Ref<Sprite> icon = m_lockedItemSprite;
    if (itemData) icon = itemData->Icon() ? itemData->Icon() : GameData::Get()->collectionItemPlaceholderIcon;
    if (icon) SetTagContent("itemIconImage", icon);
}

void CaseItemInfoPopup::ShowCaseItemTemplate(Ref<CollectionItemData> itemData, CollectionType finalItemCollectionType) {
    // The popup holds the icon object in m_itemIcon, and ClearShownItem destroys it. If none comes
    // back, the icon area stays hidden as the clearing left it.
    m_itemIcon = CollectionItemData::GetInterrogationReactionIcon(itemData);
    if (!m_itemIcon) {
        Log::Warning("Item icon template {} not found!", itemData->Id());
        return;
    }
    SetTagContent("itemIconVisible", false);
    SetTagContent("itemTemplateVisible", true);
    // The container must match the area that is visible. A suspect profile is excluded because
    // ShowFinalItem leaves it in the ordinary area, so its icon would not show in the reveal
    // container.
    const bool reveal = CurrentMetaGame().IsStarSystem() && finalItemCollectionType != CollectionType::SuspectProfile &&
                        m_isJustRevealed;
    m_itemIcon->GetTransform()->SetParent(reveal ? m_starSystemRevealTemplateIconContainer : m_templateIconContainer,
                                          Keep::Local);
}

void CaseItemInfoPopup::ShowCaseItemInfo(Ref<CollectionItemData> itemData) {
    SetTagContent("itemInfoText", itemData ? CollectionItemData::GetLocalizationDescription(itemData->Id())
                                           : std::string(LOCKED_DESCRIPTION));
    SetTagContent("itemInfoVisible", true);
}

void CaseItemInfoPopup::ShowSuspectImage(const std::string& characterId) {
    SetTagContent("suspectPhotoVisible", !characterId.empty());
    // An empty character id leaves the photo hidden and m_characterVisuals null.
    if (characterId.empty()) return;
    m_characterVisuals = CreateCharacterVisuals(characterId, m_characterContainer).second;
}

void CaseItemInfoPopup::ShowSuspectProfile(const CollectionItem& item) {
    if (!m_suspectProfileTemplate) return;
    m_suspectProfileView = Instantiate(m_suspectProfileTemplate, m_profileContainer);
    // The view gets the address of the configuration's own entry, since the item is passed by
    // reference from SetCollectionItem onwards.
    if (m_suspectProfileView) m_suspectProfileView->SetSuspect(&item);
}

void CaseItemInfoPopup::CloseClicked() {
    // A tap during the delay is dropped, not remembered, so the player has to tap again once the
    // prompt shows.
    if (!m_isTapToContinueDelayed) Close();
}

}  // namespace quillby::game
