/*
 * Shows the reward box that lies ahead, or one already earned, and opens the earned ones in turn.
 * Init reads the state from the player's meta game and picks the label and the clip; it runs after
 * login, on being enabled and when a popup closes. Claiming loops over the earned bundles: an
 * optional fly-in, the claim clip, the reward popup, then the hand-out through the top bar or as a
 * pending reward. Init is called again after each bundle to find the next. While this goes on,
 * m_isClaiming keeps a closing popup from refreshing the button in the middle of a step.
 */
#include "game/map/hud/progression_reward_box_button.h"

#include "engine/animation/animation.h"
#include "engine/ui/canvas.h"
#include "game/backend/login/player_login_system.h"
#include "game/backend/player.h"
#include "game/content/game_data.h"
#include "game/flow_api/game_flow.h"
#include "game/map/hud/main_hud_top_bar.h"
#include "game/map/map_view.h"
#include "game/widgets/base_case_collection_view.h"
#include "game/widgets/base_case_popup.h"
#include "game/widgets/reward_popup.h"
#include "shared/config/economy/economy_configuration.h"
#include "shared/meta/meta_game.h"

namespace quillby::game {

namespace {

constexpr float GROW_SECONDS = 0.3f;
constexpr float FLY_IN_DELAY_SECONDS = 0.3f;
constexpr float FLY_IN_SECONDS = 0.5f;
constexpr std::string_view OVER_CASE_FILE_LAYER = "Popup";
constexpr int OVER_CASE_FILE_ORDER = 12;

}  // namespace

COMPONENT(ProgressionRewardBoxButton);

void ProgressionRewardBoxButton::Animations::Describe(Fields<Animations>& fields) {
    FIELD(visible);
    FIELD(claim);
    FIELD(hidden);
    FIELD(appear);
}

void ProgressionRewardBoxButton::Describe(Fields<ProgressionRewardBoxButton>& fields) {
    fields.Base<UIView>();
    FIELD(m_animator);
    FIELD(m_animations);
    FIELD(m_tweenFromCollectionViewItem);
    FIELD(m_boxVisibilityObject);
}

void ProgressionRewardBoxButton::OnAwake() {
    UIView::OnAwake();
    // Stays out of sight until login has finished and Init switches it on, since there is no
    // player state to show before that.
    SetActive(false);
    PlayerLoginSystem::Instance()->DependencyManager().WaitInitialization({this, [this] {
                                                                               m_isInitialized = true;
                                                                               Init();
                                                                           }});
    EventManager::Register<KorvelEvents::PopupClosed>(this, &ProgressionRewardBoxButton::OnPopupClosed);
}

void ProgressionRewardBoxButton::OnEnabled() {
    if (m_isInitialized) Init();
}

void ProgressionRewardBoxButton::OnPopupClosed() {
    // The reward popup closes during a claim too; an Init at that point would replace the bundle
    // and the clip before the claim has handed out the reward.
    if (m_isInitialized && !m_isClaiming) Init();
}

void ProgressionRewardBoxButton::Init() {
    // Cleared before the early return, so that without a game there is no old bundle left to
    // claim.
    m_unclaimedBundle.reset();
    const Ref<meta::MetaGame> metaGame = Player::Instance()->MetaGame();
    if (IsDestroyed() || !metaGame) return;

    // A box opens on reaching its level, but is given only once the board that earns it is put together, which may
    // come a while after that level is reached: until it is given, it is still the box ahead.
    const int level = metaGame->CurrentLevelNumber();
    const int lastGiven = metaGame->State().lastClaimedProgressionRewardBoxLevel;
    m_box.reset();
    // Takes the first match, so the nearest box is found as long as the list is in rising order.
    // With boxes at 10, 20 and 30 and the last given at 10, level 20 still shows 20; once 20 is
    // given it shows 30.
    for (const ProgressionRewardBox& box : GameData::Get()->GetEconomyConfiguration()->progressionRewardBoxes) {
        if (box.calculatedLevelNumber >= level && box.calculatedLevelNumber > lastGiven) {
            m_box = box;
            SetTagContent("levelNumber", std::to_string(box.calculatedLevelNumber));
            break;
        }
    }
    SetActive(true);

    m_unclaimedBundle = metaGame->GetBundle(ItemBundle::SourceType::MysteryBox);
    // The secrets box is looked for only when no ordinary one is waiting, so ordinary boxes are
    // opened first.
    if (!m_unclaimedBundle) m_unclaimedBundle = metaGame->GetBundle(ItemBundle::SourceType::SecretsMysteryBox);
    // An earned box overrides the label of the box ahead.
    if (m_unclaimedBundle) SetTagContent("levelNumber", m_unclaimedBundle->sourceId);

    if (m_animator) PlayClip(m_box || m_unclaimedBundle ? m_animations.visible : m_animations.hidden);
}

bool ProgressionRewardBoxButton::HasClip(const std::string& clip) const {
    return m_animator && !clip.empty() && m_animator->HasClip(clip);
}

void ProgressionRewardBoxButton::PlayClip(const std::string& clip) {
    if (HasClip(clip)) m_animator->Play(clip);
}

Routine ProgressionRewardBoxButton::Claim() {
    if (!m_unclaimedBundle) return {};
    return RunRoutine(this, CoClaim());
}

Steps ProgressionRewardBoxButton::CoClaim() {
    m_isClaiming = true;
    while (m_unclaimedBundle) {
        // A copy, because Init resets the member before the loop comes round again.
        const ItemBundle bundle = *m_unclaimedBundle;
        if (m_tweenFromCollectionViewItem) co_yield CoFlyInFromCollection();
        if (HasClip(m_animations.claim)) {
            PlayClip(m_animations.claim);
            co_yield Co::Wait(m_animator);
        }

        const Ref<IGameFlow> gameFlow = IGameFlow::Current();
        const bool isSecrets = gameFlow && gameFlow->GameState() == meta::GameState::Secrets;
        const Ref<RewardPopup> popup =
            PopupHost::Show<RewardPopup>(isSecrets ? "secrets" : "", {{"bundle", bundle}, {"lockHUDValues", true}});
        PlayClip(m_animations.hidden);
        // Without its popup the box would be offered again at once, for ever.
        if (!popup) {
            Log::Error("A reward box could not be opened");
            // Leaves the loop but not the method, so the canvas is still lowered and the claiming
            // flag cleared.
            break;
        }
        co_yield Co::Wait(popup);

        const std::vector<ItemBundle> opened{bundle};
        // The tiles fly only when no other popup is open and there is a top bar to receive them.
        // Otherwise the bundle goes to the game flow as a pending reward.
        if (PopupHost::Empty() && MainHUDTopBar::Instance()) {
            const Ref<ILocationController> locations = gameFlow ? gameFlow->LocationController() : nullptr;
            const Vec3 from = locations && locations->Map() ? locations->Map()->ScreenCenter() : Vec3();
            co_yield Co::WaitOrContinue(
                MainHUDTopBar::Instance()->GiveRewards(MainHUDTopBar::CombineRewards(opened), from, {}, true));
            // The popup froze the counters at the old amounts as it closed; they count the player's again.
            if (const Ref<MainHUDTopBar> bar = MainHUDTopBar::Instance()) bar->UnlockValues();
        } else if (gameFlow) {
            gameFlow->AddPendingReward(bundle);
        }

        // Reads the next unclaimed bundle, which also decides whether the loop goes on.
        Init();
        if ((m_box || m_unclaimedBundle) && HasClip(m_animations.appear)) {
            PlayClip(m_animations.appear);
            co_yield Co::Wait(m_animator);
        }
    }
    LowerCanvas();
    m_isClaiming = false;
}

// From the reward tile of the board that earned it, over the case file when that is open, to its own place. Without
// a board in sight the box grows in where it stands.
Steps ProgressionRewardBoxButton::CoFlyInFromCollection() {
    const Ref<BaseCaseCollectionView> collection = FindObjectOfType<BaseCaseCollectionView>();
    const Ref<UIView> rewardItem = collection ? collection->RewardView() : nullptr;
    const Clock* clock = GameTimeManager::DefaultClock();
    if (!rewardItem) {
        GetTransform()->SetLocalScale(0);
        // Not waited for, so the claim goes on while the box grows.
        Tween::Scale(this, 1, GROW_SECONDS).Clock(clock);
        co_return;
    }

    const Ref<RectTransform> rect = RectTransform::Of(this);
    // The box's own place and scale are read before it is moved onto the tile, as the flight has
    // to end there.
    const Vec2 home = rect->AnchoredPosition();
    const Vec3 homeScale = GetTransform()->LocalScale();
    const Vec3 parentScale = GetTransform()->Parent() ? GetTransform()->Parent()->WorldScale() : Vec3::ONE;
    const Vec3 itemScale = rewardItem->GetTransform()->WorldScale();
    GetTransform()->SetPosition(rewardItem->GetTransform()->Position());
    // Turns the tile's world scale into a local one: a tile at 2 under a parent at 0.5 needs a
    // local scale of 4 to look the same size.
    GetTransform()->SetLocalScale(
        {itemScale.x / parentScale.x, itemScale.y / parentScale.y, itemScale.z / parentScale.z});
    // Stopped so that a running clip does not work against the position, scale and visibility set
    // here.
    if (m_animator) m_animator->Stop();
    if (m_boxVisibilityObject) m_boxVisibilityObject->SetActive(true);
    if (PopupHost::Get<BaseCasePopup>()) {
        const Ref<Canvas> canvas = GetOrAddComponent<Canvas>();
        m_raisedCanvas = {canvas->OverrideSorting(), canvas->SortingLayer(), canvas->SortingOrder()};
        canvas->SetOverrideSorting(true);
        canvas->SetSortingLayer(OVER_CASE_FILE_LAYER);
        canvas->SetSortingOrder(OVER_CASE_FILE_ORDER);
    }
    co_yield Co::Wait(FLY_IN_DELAY_SECONDS);

    // The different easings bend the path: halfway through the time the box has covered about 29%
    // of the way in x and 71% in y. The coroutine ends without waiting for these tweens.
    Tween::MoveAnchoredX(this, home.x, FLY_IN_SECONDS).Ease(Ease::InSine).Clock(clock);
    Tween::MoveAnchoredY(this, home.y, FLY_IN_SECONDS).Ease(Ease::OutSine).Clock(clock);
    // The tile's size is not the box's own; it takes its own back on the way.
    Tween::Scale(this, homeScale, FLY_IN_SECONDS).Ease(Ease::OutSine).Clock(clock);
}

// Once the boxes are open the box goes back under the popups, as it stood before.
void ProgressionRewardBoxButton::LowerCanvas() {
    // Taking the record also clears it, so a claim that never raised the canvas changes nothing
    // here.
    const auto raised = std::exchange(m_raisedCanvas, std::nullopt);
    const Ref<Canvas> canvas = GetComponent<Canvas>();
    if (!raised || !canvas) return;
    canvas->SetOverrideSorting(raised->overrideSorting);
    canvas->SetSortingLayer(raised->layer);
    canvas->SetSortingOrder(raised->order);
}

}  // namespace quillby::game
