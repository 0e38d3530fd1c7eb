/*
 * Adapts the case page, its boards and its tiles to one onboarding flow, mostly by running the
 * base class and then changing what it produced. The page marks the next item to find, swaps the
 * bottom padding and supplies the delays for closing by itself. The board words unlock levels as
 * beaten or reached and leads from its tooltip to the level start popup. The tile derives its
 * picture's colour from the found state, the collected state and whether its item has research,
 * and recomputes it when either state changes.
 */
#include "game/story/case/case_page_variants.h"

#include <limits>

#include "engine/ui/controls/button.h"
#include "game/backend/player.h"
#include "game/content/content_database.h"
#include "game/content/game_data.h"
#include "game/content/localization/localized_text.h"
#include "game/content/story/collection_data.h"
#include "game/flow_api/game_flow.h"
#include "game/story/case/case_phase_view.h"
#include "game/story/case/case_popup.h"
#include "game/story/case/reward_item_tooltip.h"
#include "game/story/quest_list_view.h"
#include "game/tutorial/hint_arrow.h"
#include "shared/config/client/client_configuration.h"
#include "shared/config/master_configuration.h"
#include "shared/config/story/quest.h"
#include "shared/meta/meta_game.h"

namespace quillby::game {
namespace {

const FTUEv3& Onboarding() {
    return GameData::Get()->GetClientConfiguration()->ftueV3;
}

// A delay of zero or more closes the popup after it; a negative one keeps it open.
bool ClosesAfter(float delay) {
    // The bound lies a hair below zero, so 0 passes and closes at once, while -1 fails and keeps
    // the popup open.
    return delay > -std::numeric_limits<float>::min();
}

constexpr float CONTINUE_HINT_DELAY = 2;

}  // namespace

COMPONENT(NormalCaseViewFTUEv3);
COMPONENT(CaseCollectionViewFTUEv3);
COMPONENT(CaseItemViewFTUEv3);

// The page

void NormalCaseViewFTUEv3::Describe(Fields<NormalCaseViewFTUEv3>& fields) {
    fields.Base<NormalCaseView>();
    FIELD(m_continueInvestigationButton);
    FIELD(m_collectionLayout);
    FIELD(m_collectionBottomPaddingWithActionBar);
    METHOD(OpenLevelStartPopup);
}

void NormalCaseViewFTUEv3::OnAwake() {
    NormalCaseView::OnAwake();
    // Kept because RefreshCollectionLayout overwrites the layout's padding, and a finished phase
    // needs the first value again.
    if (m_collectionLayout) m_originalCollectionBottomPadding = static_cast<int>(m_collectionLayout->Padding().bottom);
}

Ref<CasePhaseView> NormalCaseViewFTUEv3::CreatePhaseView(int number, const ChapterPhase& chapterPhase,
                                                         std::vector<Collection> collections, int unlockLevelNumber) {
    const Ref<CasePhaseView> tab =
        NormalCaseView::CreatePhaseView(number, chapterPhase, std::move(collections), unlockLevelNumber);
    // A level that must be reached is one past the level that must be beaten: unlocking at level 5
    // is worded as beating level 4, with a text key to match.
    if (tab && CaseCollectionViewFTUEv3::UseBeatLevelNumbering()) {
        tab->SetTagContent("phaseLockedText", std::string("COLLECTION/casePhaseLockedBeat"));
        tab->SetTagContent("unlockLevelNumber", int64_t{unlockLevelNumber - 1});
    }
    return tab;
}

void NormalCaseViewFTUEv3::SelectPhase(const CasePhase* phase) {
    // The base selection runs first, so that the mark goes on the tiles of the phase just
    // selected.
    NormalCaseView::SelectPhase(phase);
    MarkNextItem();
}

// At most one tile of the page: the first, board by board, whose item is still to find.
void NormalCaseViewFTUEv3::MarkNextItem() {
    bool marked = false;
    for (const Ref<CaseCollectionView>& board : CollectionViews()) {
        if (!board) continue;
        for (const Ref<CaseItemView>& tile : board->ItemViews()) {
            // Asks the meta game and not the tile, whose picture may lag behind while a gain is
            // played. The tag is written on each tile, false included, so an older mark goes away:
            // found, missing, missing gives false, true, false.
            const bool next = !marked && !CurrentMetaGame().IsCollectionItemFound(tile->Id());
            tile->SetTagContent("isNextItem", next);
            marked = marked || next;
        }
    }
}

void NormalCaseViewFTUEv3::RefreshCollectionLayout(const CasePhase& phase) {
    if (m_collectionLayout) {
        Border padding = m_collectionLayout->Padding();
        // An unfinished phase gets the padding that leaves room for the action bar. It is set
        // before the base refreshes, so the base works with the new value.
        padding.bottom = static_cast<float>(IsFinished(phase) ? m_originalCollectionBottomPadding
                                                              : m_collectionBottomPaddingWithActionBar);
        m_collectionLayout->SetPadding(padding);
    }
    NormalCaseView::RefreshCollectionLayout(phase);
}

Routine NormalCaseViewFTUEv3::StartResearch(int collectionId) {
    // OpenLevelStartPopup reads this flag: after a research start its button only closes the case
    // popup.
    m_isResearchStart = true;
    return NormalCaseView::StartResearch(collectionId);
}

void NormalCaseViewFTUEv3::OnPhaseCompleted(const CasePhase&, const CasePhase&) {
    m_isPhaseComplete = true;
}

float NormalCaseViewFTUEv3::AutoCloseAfterStartResearchDelay() const {
    // A negative value here turns the automatic close off, as ShouldAutoCloseAfterStartResearch
    // tests this same delay; the phase-complete pair below works alike.
    return Onboarding().casePopupAutoCloseDelay;
}

float NormalCaseViewFTUEv3::AutoCloseAfterPhaseCompleteDelay() const {
    return Onboarding().casePopupPhaseCompleteAutoCloseDelay;
}

bool NormalCaseViewFTUEv3::ShouldAutoCloseAfterStartResearch() const {
    return ClosesAfter(AutoCloseAfterStartResearchDelay());
}

bool NormalCaseViewFTUEv3::ShouldAutoCloseAfterPhaseComplete() const {
    return ClosesAfter(AutoCloseAfterPhaseCompleteDelay());
}

void NormalCaseViewFTUEv3::OpenLevelStartPopup() {
    // Right after a research start or a completed phase the button just closes the case popup;
    // otherwise the level start popup is requested first.
    if (!m_isResearchStart && !m_isPhaseComplete) {
        CaseCollectionViewFTUEv3::OpenLevelStartPopup(Analytics::LevelStartPopupOrigin::CasePopup);
    }
    CloseCasePopup();
}

bool NormalCaseViewFTUEv3::TryIndicateContinueButton() {
    // False tells the caller that no hint was scheduled, because the button is missing or hidden.
    if (!m_continueInvestigationButton || !m_continueInvestigationButton->IsActiveInHierarchy()) return false;
    Invoke(this,
           {this,
            [this] {
                // Checked again because the button may have been destroyed during the 2 seconds of
                // delay.
                if (m_continueInvestigationButton) HintArrow::Indicate(m_continueInvestigationButton);
            }},
           CONTINUE_HINT_DELAY, GameTimeManager::DefaultClock());
    return true;
}

// The board

void CaseCollectionViewFTUEv3::Describe(Fields<CaseCollectionViewFTUEv3>& fields) {
    fields.Base<CaseCollectionView>();
    METHOD(TooltipPlayClicked);
}

bool CaseCollectionViewFTUEv3::UseBeatLevelNumbering() {
    const Ref<Player> player = Player::ExistingInstance();
    // Without an existing player the answer is false, which selects the wording for reaching a
    // level.
    return player && Onboarding().ShouldAlwaysShowCollectionInScene(player->ChapterProgress());
}

// The first saga level on the map with a hotspot, and, outside the star system, with levels to play.
void CaseCollectionViewFTUEv3::OpenLevelStartPopup(Analytics::LevelStartPopupOrigin origin) {
    const Ref<IGameFlow> gameFlow = IGameFlow::Current();
    const Ref<IQuestListView> list = gameFlow ? gameFlow->QuestListView() : nullptr;
    if (!list) return;
    const bool starSystem = CurrentMetaGame().IsStarSystem();
    const std::shared_ptr<ILevelFlow> flow =
        gameFlow->GetLevelFlow<ILevelFlow>([&list, starSystem](const ILevelFlow& each) {
            const quillby::Quest* quest = each.SagaQuest();
            return quest && list->GetQuestHotspot(quest->id) && (starSystem || quest->LevelCount() >= 1);
        });
    // With no matching flow nothing opens and the caller isn't told, so TooltipPlayClicked closes
    // its popup either way.
    if (flow) gameFlow->ShowLevelStartPopup(flow, LevelEndReason::None, false, true, origin, false);
}

void CaseCollectionViewFTUEv3::ResearchButtonClicked() {
    if (const Ref<CaseItemView> tile = FinalItemView()) {
        // The null collection and PhaseType::None do no harm here, since the override below
        // ignores both parameters.
        ShowLockedItemTooltip(nullptr, tile->ItemData(), PhaseType::None, RectTransform::Of(tile->GetSceneObject()));
    }
}

void CaseCollectionViewFTUEv3::ShowLockedItemTooltip(Ref<CollectionData>, Ref<CollectionItemData> item, PhaseType,
                                                     Ref<RectTransform> target) {
    const bool beat = UseBeatLevelNumbering();
    // This is the level to reach. In the beat wording one is taken off, so an item unlocked at
    // level 12 asks the player to beat level 11.
    const int unlockLevel =
        item ? GetLockedItemUnlockLevel(Collection(), UnfinishedCollectionStartLevel(), item->Id()) : 0;
    const Ref<SceneObject> tooltip = ShowTooltip(
        LockedItemTooltipTemplate(), target,
        {{"description", beat ? "COLLECTION/caseItemTooltipBeatLevel" : "COLLECTION/caseItemTooltipReachLevel"},
         {"unlockLevel", int64_t{beat ? unlockLevel - 1 : unlockLevel}},
         {"OnPlay", {this, &CaseCollectionViewFTUEv3::TooltipPlayClicked}},
         {"OnClose", {this, &CaseCollectionViewFTUEv3::DisposeTooltip}}});
    // Outside the star system the tooltip stays until it is answered.
    if (tooltip && !CurrentMetaGame().IsStarSystem()) KeepTooltipOnTouch();
}

Ref<RewardItemTooltip> CaseCollectionViewFTUEv3::ShowRewardTooltip(const ProgressionRewardBox& box,
                                                                   Ref<RectTransform> target) {
    const Ref<RewardItemTooltip> tooltip = CaseCollectionView::ShowRewardTooltip(box, target);
    if (!tooltip) return tooltip;
    const bool beat = UseBeatLevelNumbering();
    // Overwrites the text the base tooltip was given. The level number is replaced only for the
    // beat wording, where a tooltip for level 8 shows 7.
    tooltip->SetTagContent("description",
                           std::string(beat ? "PROGRESSION_REWARD/tooltipBeat" : "PROGRESSION_REWARD/tooltip"));
    if (beat) tooltip->SetTagContent("levelNumber", int64_t{tooltip->LevelNumber() - 1});
    return tooltip;
}

void CaseCollectionViewFTUEv3::TooltipPlayClicked() {
    DisposeTooltip();
    // Looked up before the level start popup opens, since it decides the reported origin, and
    // closed last. A board without a hosting popup counts as the collection drawer and leaves
    // nothing to close.
    const Ref<CasePopup> popup = HostingCasePopup();
    OpenLevelStartPopup(popup ? Analytics::LevelStartPopupOrigin::CasePopupTooltip
                              : Analytics::LevelStartPopupOrigin::CollectionDrawerTooltip);
    if (popup) popup->Close();
}

// The tile

void CaseItemViewFTUEv3::TemplateIconSilhouetteConfig::Describe(Fields<TemplateIconSilhouetteConfig>& fields) {
    FIELD(container);
    FIELD(material);
    FIELD(normalColor);
    FIELD(researchColor);
    FIELD(scale);
}

void CaseItemViewFTUEv3::Describe(Fields<CaseItemViewFTUEv3>& fields) {
    fields.Base<CaseItemView>();
    FIELD(m_templateIconSilhouette);
}

void CaseItemViewFTUEv3::SetCollectionItem(Ref<CollectionItemData> itemData) {
    CaseItemView::SetCollectionItem(itemData);
    // A tile given another item would keep the mark of the former one until MarkNextItem next
    // runs.
    SetTagContent("isNextItem", false);
}

void CaseItemViewFTUEv3::SetFinalItem(Ref<CollectionItemData> itemData, const Collection& collection) {
    CaseItemView::SetFinalItem(itemData, collection);
    // The list refers to graphics under the container, so it is emptied together with the
    // container's children.
    m_colorizedTemplateIconSilhouetteGraphics.clear();
    const Ref<RectTransform> container = m_templateIconSilhouette.container;
    if (container) container->DestroyChildren();
    const CollectionItem* item =
        Player::Instance()->MasterConfiguration()->progressionConfig.FindCollectionItem(itemData->Id());
    const Quest* quest = item ? CurrentMetaGame().Progression().TryFindQuest(item->questId) : nullptr;
    // A grind quest with an amount of 0 has no research step, so its silhouette keeps the normal
    // colour even when collected.
    m_hasResearchStep = quest && quest->type == QuestType::Grind && quest->grindAmount > 0;
    if (container && itemData->HasIconTemplate()) {
        if (const Ref<SceneObject> icon = CollectionItemData::GetInterrogationReactionIcon(itemData)) {
            const Ref<RectTransform> iconRect = RectTransform::Of(icon);
            const float height = iconRect ? iconRect->Size().y : 0;
            icon->GetTransform()->SetParent(container, Keep::Local);
            // Multiplies the icon's own local scale, while the container is scaled separately to
            // fit by height. With a configured scale of 0.9 and a container half as high as the
            // icon, an icon at scale 1 ends up at 0.45.
            icon->GetTransform()->SetLocalScale(icon->GetTransform()->LocalScale() * m_templateIconSilhouette.scale);
            if (height > 0) {
                const float h = container->Size().y / height;
                container->SetLocalScale({h, h, 1});
            }
            // Inactive children are included, so a part switched on later has the silhouette's
            // material too. Localized text is disabled instead, and stays out of the list that
            // later colour changes go through.
            for (const Ref<Graphic>& graphic : icon->GetComponentsInChildren<Graphic>(Inactive::Include)) {
                if (graphic.As<LocalizedRichText>()) {
                    graphic->SetEnabled(false);
                    continue;
                }
                graphic->SetMaterial(m_templateIconSilhouette.material);
                m_colorizedTemplateIconSilhouetteGraphics.push_back(graphic);
            }
        }
    }
    // The base call already set the states, but before the graphics were listed and
    // m_hasResearchStep was known, so the colour has to be worked out again.
    RefreshSilhouetteColor();
}

Color CaseItemViewFTUEv3::SilhouetteColor() const {
    // Found wins over the other states: white leaves the picture's own colours as they are. The
    // research colour needs both the collected state and a research step.
    if (m_isFoundState) return Color::WHITE;
    return m_isCollectedState && m_hasResearchStep ? m_templateIconSilhouette.researchColor
                                                   : m_templateIconSilhouette.normalColor;
}

void CaseItemViewFTUEv3::RefreshSilhouetteColor() {
    const Color color = SilhouetteColor();
    SetTagContent("imageIconColor", color);
    for (const Ref<Graphic>& graphic : m_colorizedTemplateIconSilhouetteGraphics) {
        // The references are tested because an icon's graphics can be destroyed while they are
        // still listed.
        if (graphic) graphic->SetColor(color);
    }
}

void CaseItemViewFTUEv3::SetCollectedState(bool isCollected) {
    CaseItemView::SetCollectedState(isCollected);
    // Stored after the base call and before the refresh, which reads it. The base reaches this
    // override from its own animations too, so the colour follows them.
    m_isCollectedState = isCollected;
    RefreshSilhouetteColor();
}

void CaseItemViewFTUEv3::SetFoundState(bool isFound) {
    CaseItemView::SetFoundState(isFound);
    m_isFoundState = isFound;
    RefreshSilhouetteColor();
}

void CaseItemViewFTUEv3::SetUnfinished() {
    CaseItemView::SetUnfinished();
    // The base has just set the collected state to true through the override above. Only the tag
    // is corrected here, for items without research; their colour is already the normal one, as
    // SilhouetteColor also asks for a research step.
    SetTagContent("isCollected", m_hasResearchStep);
}

// In the star system the way on is to close the popup; elsewhere the hint points at the research.
void CaseItemViewFTUEv3::IndicateResearch() {
    if (!CurrentMetaGame().IsStarSystem()) {
        CaseItemView::IndicateResearch();
        return;
    }
    // No arrow is scheduled on this path, so IsResearchHintScheduled isn't turned on by it. A tile
    // outside a case popup gets no hint.
    if (const Ref<CasePopup> popup = GetComponentInParent<CasePopup>()) popup->IndicateCloseButton();
}

}  // namespace quillby::game
