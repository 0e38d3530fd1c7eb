/*
 * Fills the banner and the row of cards for a completed phase, then slides them in, waits for the
 * player and slides them out. Init starts each showing: it throws away the earlier row, chooses
 * the cards from the collections it is given and leaves them hidden. Appear, WaitConfirmation and
 * Disappear then each start a routine, to be awaited in that order. Both slides work on the list
 * of cards that Init built, so their order in that list is the order in which they move.
 */
#include "game/story/case/case_phase_completed_view.h"

#include <algorithm>

#include "engine/animation/animation.h"
#include "engine/ui/image.h"
#include "engine/ui/layout/layout_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "framework/util/transform_extensions.h"
#include "game/audio/audio_wrapper.h"
#include "game/backend/player.h"
#include "game/common/developer_hooks.h"
#include "game/content/content_database.h"
#include "game/content/localization/localized_text.h"
#include "game/content/localization/localizer.h"
#include "game/content/story/character_data.h"
#include "game/content/story/collection_data.h"
#include "game/content/story/story_data.h"
#include "game/story/case/case_phase_view.h"
#include "game/story/story_visuals.h"
#include "shared/config/master_configuration.h"
#include "shared/meta/meta_game.h"

namespace quillby::game {
namespace {

// Taken off a card's y: a card enters from this far below its place and leaves towards a point
// this far below it.
constexpr float ITEM_DROP = 1000;

// Found means that the item's quest is completed, read from the player's progress at the time of
// the call.
bool IsFound(const CollectionItem& item) {
    return Player::Instance()->MetaGame()->HasCompletedQuest(item.questId);
}

// The victim's card is a thing of the case (a cold lamp, an empty box) that stands for whoever was wronged; where the
// case's words name them ("victim" beside the card's name), the banner names them, not the card.
std::string TaggedItemName(const CollectionItem& item) {
    // Works on localization keys, not on words. A key "a/b/name" loses its last four characters,
    // which leaves "a/b/", and becomes "a/b/victim".
    std::string name = CollectionItemData::GetLocalizationName(item.id);
    if (item.tag != CollectionItemTag::Victim || !name.ends_with("/name")) return name;
    std::string victim = name.substr(0, name.size() - 4) + "victim";
    // Not every victim's card has such an entry, so the card's own name stands in where there is
    // none.
    return Localizer::HasLocalization(victim) ? victim : name;
}

}  // namespace

COMPONENT(CasePhaseCompletedView);

void CasePhaseCompletedView::Templates::Describe(Fields<Templates>& fields) {
    FIELD(phase);
    FIELD(type);
    FIELD(finalItem);
}

void CasePhaseCompletedView::Animations::Describe(Fields<Animations>& fields) {
    FIELD(appear);
    FIELD(disappear);
}

void CasePhaseCompletedView::Describe(Fields<CasePhaseCompletedView>& fields) {
    fields.Base<UIView>();
    FIELD(m_titleLabel);
    FIELD(m_bannerLabel);
    FIELD(m_finalItemLayout);
    FIELD(m_finalItemContainer);
    FIELD(m_templates);
    FIELD(m_defaultFinalItemTemplate);
    FIELD(m_animator);
    FIELD(m_animations);
    METHOD(ConfirmCompletionFlow);
    METHOD(AnimateItemAppear);
    METHOD(AnimateItemDisappear);
}

void CasePhaseCompletedView::OnStart() {
    UIView::OnStart();
    // When Init has come first the view is already in use and must stay on; only a view that
    // nobody has filled hides itself here.
    if (!m_isInitialized) SetActive(false);
}

// May be called again for each completed phase. With an intro or a conclusion the first collection
// stands for the whole case; for any other phase each board with a result gives at most one card.
void CasePhaseCompletedView::Init(PhaseType phaseType, PhaseResultType resultType,
                                  std::span<const Collection> collections, PhaseType /*nextPhaseType*/) {
    for (const Ref<UIView>& item : m_items) {
        if (item) Destroy(item->GetSceneObject());
    }
    m_items.clear();
    // Without this, a character shown for an earlier phase would be missing from the new row.
    m_characterIds.clear();
    const Ref<LinearLayout> linear = m_finalItemLayout.As<LinearLayout>();
    // Read on the first call only, since the layout's spacing is overwritten further down. With a
    // spacing of 20, a row of four boards sets 40; reading it again then would turn the next wide
    // row into 80.
    if (linear && !m_isInitialized) m_layoutSpacing = linear->Spacing();
    // Raised before the view is switched on, so that an OnStart that comes later leaves it on.
    m_isInitialized = true;
    SetActive(true);

    if (m_titleLabel) m_titleLabel->SetText(CasePhaseView::GetLocalizationPhaseName(phaseType));
    // A prologue closes its case in its one phase.
    ShowCaseEndBackdrop(phaseType == PhaseType::Conclusion || resultType == PhaseResultType::CaseClosed);
    if (m_bannerLabel) m_bannerLabel->SetText(CasePhaseView::GetLocalizationPhaseResultName(resultType));

    int count = 0;
    // An intro or conclusion without collections takes the other branch, where there is nothing to
    // loop over, and ends with an empty row.
    if ((phaseType == PhaseType::Intro || phaseType == PhaseType::Conclusion) && !collections.empty()) {
        CreateKeyItems(collections.front(), phaseType);
        count = 1;
        if (phaseType == PhaseType::Intro && m_bannerLabel) {
            // The full collection id tells whether it belongs to a report or to a chapter, which
            // decides whose name the banner takes.
            const int id = StoryId::ChapterFromId(collections.front().id);
            // Replaces the plain result set above with a sentence that takes the result and the
            // case's name as arguments.
            m_bannerLabel->SetText("COLLECTION/introPhaseCompletedBanner");
            SetTagContent("bannerPhaseResult", CasePhaseView::GetLocalizationPhaseResultName(resultType));
            SetTagContent("bannerCaseName", StoryId::IsSecrets(collections.front().id)
                                                ? SecretReportData::GetLocalizationName(id)
                                                : ChapterData::GetLocalizationName(id));
        }
    } else {
        for (const Collection& collection : collections) {
            if (collection.phaseResultType != PhaseResultType::None) CreateFinalItem(collection);
        }
        count = static_cast<int>(collections.size());
    }
    MatchItemWordSizes();

    if (m_finalItemLayout) {
        // The deferred call below switches the layout off after each Init, so it has to come on
        // again to place new cards. The refresh is forced at once because AnimateItemAppear reads
        // the cards' positions as their final places.
        m_finalItemLayout->SetEnabled(true);
        // Spacing doubles from four boards on. Key items count as one, so they keep the plain
        // spacing however many there are.
        if (linear) linear->SetSpacing(count > 3 ? 2 * m_layoutSpacing : m_layoutSpacing);
        TransformExtensions::ForceRefreshLayout(m_finalItemLayout);
        // The items keep their places while they slide.
        Invoke(this, {this, [this] { m_finalItemLayout->SetEnabled(false); }}, 0);
    }
    // The cards stay hidden until AnimateItemAppear shows them one by one. An appear clip
    // therefore has to call it, or SetItemsVisible's work is left undone.
    SetItemsVisible(false);
}

// The cards' words stand at one size, the least that any of them needs to fit its card, so that no card's words read
// larger than its neighbour's.
void CasePhaseCompletedView::MatchItemWordSizes() {
    std::vector<Ref<Text>> labels;
    for (const Ref<UIView>& item : m_items) {
        // Both the name and the tag count towards the common size. A missing card or tag gives an
        // empty list and is passed over.
        for (const char* words : {"itemNameFormat", "itemTag"}) {
            for (const Ref<ContentTag>& tag : item ? item->FindTags(words) : std::vector<Ref<ContentTag>>()) {
                const Ref<Text> text = tag ? tag->GetComponent<Text>() : nullptr;
                // Labels that are switched off or empty are left out, so that words nobody sees
                // don't set the size for the others.
                if (text && text->GetSceneObject()->IsActiveSelf() && !text->GetText().empty()) labels.push_back(text);
            }
        }
    }
    // The least of an empty list is undefined, so a row without words ends here.
    if (labels.empty()) return;
    const auto least = std::ranges::min(labels, {}, [](const Ref<Text>& text) { return text->FittedSize(); });
    // Read once, before any size is set, as setting one may change what FittedSize answers. Labels
    // that fit at 30, 24 and 28 all get 24.
    const float size = least->FittedSize();
    for (const Ref<Text>& text : labels) text->SetFontSize(size);
}

// The case's end plays where the page stood: the case's place shows behind it, as it does behind a card's close-up.
void CasePhaseCompletedView::ShowCaseEndBackdrop(bool caseEnd) {
    // Written for false as well, so that a view used for a case's end and then for an ordinary
    // phase drops the backdrop.
    SetTagContent("caseEnd", caseEnd);
    if (!caseEnd) return;
    if (const Ref<Texture> background = StageBlurredBackground()) SetTagContent("background", background);
    if (const Ref<Material> material = StageBackgroundMaterial()) SetTagContent("backgroundMaterial", material);
}

// The case's key items: for each tag, the last found item that carries it, else its first.
void CasePhaseCompletedView::CreateKeyItems(const Collection& collection, PhaseType phaseType) {
    // Looks through all boards of the case that the collection belongs to, not only through that
    // collection.
    const StoryContent* content = CurrentProgression().FindStoryContent(collection.id);
    if (!content) return;
    std::vector<CollectionItemTag> tags;
    for (const Collection& board : content->Collections()) {
        for (const CollectionItem& item : board.items) {
            // Keeps each tag once, in the order in which the boards first mention it, and that
            // becomes the order of the cards.
            if (item.tag != CollectionItemTag::None && std::ranges::find(tags, item.tag) == tags.end())
                tags.push_back(item.tag);
        }
    }
    for (const CollectionItemTag tag : tags) {
        const std::vector<const CollectionItem*> items = content->FindCollectionItemsByTag(tag);
        if (items.empty()) continue;
        // Searches from the back. Of three items with one tag where the first two are found, the
        // second is shown; where none is found, the first.
        const auto found = std::ranges::find_if(items.rbegin(), items.rend(),
                                                [](const CollectionItem* item) { return IsFound(*item); });
        const CollectionItem& item = found != items.rend() ? **found : *items.front();
        const Collection* board = CurrentProgression().FindCollectionForItem(item.id);
        // With the icon forced, the item takes the plain icon path even if it has a character, and
        // the check for repeated characters does not apply. An item on no known board matches only
        // template entries for any type.
        CreateFinalItem(item, ChooseTemplate(phaseType, board ? board->type : CollectionType::None), true, true);
    }
}

void CasePhaseCompletedView::CreateFinalItem(const Collection& collection) {
    // The board's last item is its final item, so a board without items has none to show.
    if (collection.items.empty()) return;
    const StoryContent* content = CurrentProgression().FindStoryContent(collection.id);
    const ChapterPhase* phase = content ? content->FindPhase(collection.phaseIndex) : nullptr;
    const PhaseType phaseType = phase ? phase->type : PhaseType::None;
    // Evidence and suspect profiles show the item's icon even where the item names a character.
    const bool forceIcon = phase && (phase->resultType == PhaseResultType::Evidence ||
                                     phase->resultType == PhaseResultType::SuspectProfile);
    CreateFinalItem(collection.items.back(), ChooseTemplate(phaseType, collection.type), forceIcon, false);
}

// The first matching entry wins, so specific entries must stand before those that leave phase or
// type at None. A match without a template of its own ends the search too and gives the default.
Ref<UIView> CasePhaseCompletedView::ChooseTemplate(PhaseType phaseType, CollectionType type) const {
    for (const Templates& entry : m_templates) {
        if ((entry.type == CollectionType::None || entry.type == type) &&
            (entry.phase == PhaseType::None || entry.phase == phaseType)) {
            return entry.finalItem ? entry.finalItem : m_defaultFinalItemTemplate;
        }
    }
    return m_defaultFinalItemTemplate;
}

void CasePhaseCompletedView::CreateFinalItem(const CollectionItem& item, Ref<UIView> itemTemplate, bool forceItemIcon,
                                             bool forceNoTemplate) {
    // Reached when neither an entry nor the default offers a template; the item is then left out.
    if (!itemTemplate) return;
    const bool isCharacter = !item.characterId.empty() && !forceItemIcon;
    Ref<CharacterData> character;
    if (isCharacter) {
        character = ContentDatabase::FindCharacter(item.characterId);
        const std::string base = character ? character->BaseCharacterId() : item.characterId;
        // Character ids with the same base count as one, and the insert fails for the second of
        // them. This comes before the card is created, so a repeat leaves nothing behind in the
        // container.
        if (!m_characterIds.insert(base).second) return;
    }

    const Ref<UIView> view = Instantiate(itemTemplate, m_finalItemContainer);
    const Ref<CollectionItemData> data = ContentDatabase::FindCollectionItem(item.id);
    if (isCharacter) {
        const Ref<ContentTag> anchor = view->FindTag("anchor");
        // A standing figure needs the character's data, its visuals and a place to anchor them; if
        // one is missing, the card falls back to the character's sprite.
        if (character && character->Visuals() && anchor) {
            const Ref<CharacterVisuals> visuals = Instantiate(character->Visuals(), anchor);
            if (const Ref<RectTransform> rect = RectTransform::Of(visuals)) rect->SetAnchoredPosition(Vec2::ZERO);
            view->SetTagContent("itemIconVisible", false);
        } else {
            view->SetTagContent("itemIconVisible", true);
            if (character) view->SetTagContent("itemIcon", character->GetSprite());
        }
    } else {
        view->SetTagContent("itemIconVisible", true);
        const Ref<ContentTag> icon = view->FindTag("itemIcon");
        // An item with an icon template gets a reaction icon hung under the tag, and the flat
        // image is removed first so that the two don't overlap.
        if (!forceNoTemplate && data && data->HasIconTemplate() && icon) {
            if (const Ref<Image> image = icon->GetComponent<Image>()) Destroy(image);
            if (const Ref<SceneObject> reaction = CollectionItemData::GetInterrogationReactionIcon(data))
                reaction->GetTransform()->SetParent(icon, Keep::Local);
        } else if (data && data->Icon()) {
            view->SetTagContent("itemIcon", data->Icon());
        }
    }

    view->SetTagContent("isFound", IsFound(item));
    if (item.tag != CollectionItemTag::None) {
        const std::string tag = CollectionItemData::GetLocalizationTag(item.tag);
        // A tag that belongs to someone, as a culprit or a suspect, names them, not the card they left.
        const std::string name =
            item.characterId.empty()
                ? TaggedItemName(item)
                : CharacterData::GetLocalizationName(character ? character->BaseCharacterId() : item.characterId);
        view->SetTagContent("itemNameFormat", std::string("COLLECTION/taggedItemNameFormat"));
        view->SetTagContent("itemTag", tag);
        view->SetTagContent("itemTagArg", tag);
        // Still a key at this point. The check below knows a victim by the ending "/victim", which
        // TaggedItemName puts there.
        view->SetTagContent("itemName", name);
        // Someone's name, a victim's too, stays whole on one line; a card's may break between its words.
        if (item.characterId.empty() && !name.ends_with("/victim"))
            view->SetTagContent("itemNameArg", name);
        else
            view->SetTagContent("itemPersonArg", name);
    } else {
        view->SetTagContent("itemNameFormat", CollectionItemData::GetLocalizationName(item.id));
    }
    // A card's position in this list also sets its delay when the row slides.
    m_items.push_back(view);
}

Routine CasePhaseCompletedView::Appear() {
    if (const Ref<IAudioWrapper> audio = AudioWrapper::Instance()) audio->PostEvent("sfx/ui/ui_case_module_completed");
    SetActive(true);
    return RunRoutine(this, CoAppear());
}

Steps CasePhaseCompletedView::CoAppear() {
    if (m_animator && m_animator->HasClip(m_animations.appear)) {
        m_animator->Play(m_animations.appear);
        // Also ends when the animator is gone, so the caller is not left waiting.
        co_yield Co::WaitUntil([this] { return !m_animator || !m_animator->IsPlaying(m_animations.appear); });
    } else {
        AnimateItemAppear();
        // As long as the first card's slide. Later cards start 0.1 seconds apart, so a fourth card
        // arrives after 0.3 + 0.5 = 0.8 seconds.
        co_yield Co::Wait(0.5f);
    }
    if (const Ref<IAutomation> automation = DeveloperHooks::Get().automation) {
        automation->TakeScreenshot(TobbinScreenshotType::PhaseComplete, std::function<bool()>(), 0);
    }
}

Routine CasePhaseCompletedView::WaitConfirmation() {
    // Raised here and not in the routine, so that a confirmation that comes right after this call
    // cannot be overwritten by the routine's first step.
    m_isWaitingCompletionConfirm = true;
    return RunRoutine(this, CoWaitConfirmation());
}

Steps CasePhaseCompletedView::CoWaitConfirmation() {
    co_yield Co::WaitUntil([this] { return !m_isWaitingCompletionConfirm; });
}

// Only lowers the flag that CoWaitConfirmation watches. A confirmation before WaitConfirmation has
// no effect, since that raises the flag again.
void CasePhaseCompletedView::ConfirmCompletionFlow() {
    m_isWaitingCompletionConfirm = false;
}

Routine CasePhaseCompletedView::Disappear() {
    return RunRoutine(this, CoDisappear());
}

Steps CasePhaseCompletedView::CoDisappear() {
    if (m_animator && m_animator->HasClip(m_animations.disappear)) {
        m_animator->Play(m_animations.disappear);
        co_yield Co::WaitUntil([this] { return !m_animator || !m_animator->IsPlaying(m_animations.disappear); });
    } else {
        AnimateItemDisappear();
        co_yield Co::Wait(0.3f);
    }
    // Hides the cards with the view, including any that are still sliding.
    SetActive(false);
}

void CasePhaseCompletedView::AnimateItemAppear() {
    for (size_t i = 0; i < m_items.size(); ++i) {
        const Ref<RectTransform> rect = m_items[i]->GetComponent<RectTransform>();
        if (!rect) continue;
        // Takes the current position as the final place, so call this once for each Init: a second
        // call in mid-slide would take a halfway point for it.
        const Vec2 place = rect->AnchoredPosition();
        // The card is moved down before it is shown, so it is never seen standing in its place
        // first.
        rect->SetAnchoredPosition({place.x, place.y - ITEM_DROP});
        m_items[i]->SetActive(true);
        // The third card waits 0.2 seconds and arrives after 0.7.
        Tween::MoveAnchoredY(rect, place.y, 0.5f)
            .Delay(0.1f * static_cast<float>(i))
            .Ease(Ease::OutBack)
            .Clock(TimeManager::DefaultClock());
    }
}

void CasePhaseCompletedView::AnimateItemDisappear() {
    for (size_t i = 0; i < m_items.size(); ++i) {
        const Ref<RectTransform> rect = m_items[i]->GetComponent<RectTransform>();
        if (!rect) continue;
        // Aims below wherever the card stands now. Its old place is not restored, as the next Init
        // builds new cards.
        Tween::MoveAnchoredY(rect, rect->AnchoredPosition().y - ITEM_DROP, 0.3f)
            .Delay(0.1f * static_cast<float>(i))
            .Ease(Ease::OutBack)
            .Clock(TimeManager::DefaultClock());
    }
}

void CasePhaseCompletedView::SetItemsVisible(bool visible) {
    for (const Ref<UIView>& item : m_items) {
        if (item) item->SetActive(visible);
    }
}

}  // namespace quillby::game
