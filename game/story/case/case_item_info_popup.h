#pragma once

#include <optional>
#include <vector>

#include "engine/render/sprite.h"
#include "game/prelude.h"
#include "game/widgets/timed_fx.h"
#include "shared/config/story/collection.h"

namespace quillby::game {

class CharacterVisuals;
class CollectionData;
class CollectionItemData;
class SuspectProfileView;

// A piece of evidence up close: its picture, name, kind and number and what it tells; for a suspect their photo and
// profile card; for evidence not yet found a covered picture and a hint to play on. Opened on a tap in the case file,
// and with the reveal's effects, wording and a held-back "tap to continue" when a quest has just revealed it.
//
//     PopupHost::Show<CaseItemInfoPopup>({{"collectionId", int64_t{1001}}, {"justRevealed", true}});
class CaseItemInfoPopup : public Popup {
public:
    static constexpr float TAP_TO_CONTINUE_DELAY = 1;
    static constexpr std::string_view MAJOR_DEVELOPMENT_SOUND = "sfx/ui/ui_case_majordevelopment";

    static void Describe(Fields<CaseItemInfoPopup>& fields);

    void SetContent(ContentTable content) override;
    // Without an override, whether the item is found is asked of the meta game.
    void SetCollectionItem(Ref<CollectionData> collectionData, Ref<CollectionItemData> itemData,
                           std::optional<bool> isFoundOverride = std::nullopt);
    void CloseClicked();

    bool IsTapToContinueDelayed() const { return m_isTapToContinueDelayed; }
    Ref<SuspectProfileView> ProfileView() const { return m_suspectProfileView; }
    Ref<SceneObject> ItemIcon() const { return m_itemIcon; }

private:
    void ShowSuspectImage(const std::string& characterId);
    void ShowSuspectProfile(const CollectionItem& item);
    void ClearShownItem(bool starReveal);
    void ShowFinalItem(const Collection& collection, const CollectionItem& item, Ref<CollectionItemData> itemData,
                       bool starReveal);
    void ShowCaseItemIcon(Ref<CollectionItemData> itemData, CollectionType finalItemCollectionType);
    void ShowCaseItemTemplate(Ref<CollectionItemData> itemData, CollectionType finalItemCollectionType);
    void ShowCaseItemInfo(Ref<CollectionItemData> itemData);
    void SetItemLayout();

    std::vector<TimedFX> m_fx;
    Ref<RectTransform> m_characterContainer;
    Ref<RectTransform> m_profileContainer;
    Ref<RectTransform> m_templateIconContainer;
    Ref<RectTransform> m_starSystemRevealTemplateIconContainer;
    Ref<Sprite> m_lockedItemSprite;
    Ref<SuspectProfileView> m_suspectProfileTemplate;
    bool m_isJustRevealed = false;
    bool m_isTapToContinueDelayed = false;
    Ref<CharacterVisuals> m_characterVisuals;
    Ref<SuspectProfileView> m_suspectProfileView;
    Ref<SceneObject> m_itemIcon;
};

}  // namespace quillby::game
