// Giving a level up on the out-of-moves popup, over the map of the first case, for the quest whose level brings the
// case's last piece of evidence.

#include "game/backend/player.h"
#include "game/content/game_data.h"
#include "game/flow/saga_level_flow.h"
#include "game/level_ui/objective_items.h"
#include "game/level_ui/popups/loss_aversion_overlay.h"
#include "game/level_ui/popups/out_of_moves_popup.h"
#include "shared/config/client/client_configuration.h"
#include "shared/config/economy/economy_configuration.h"
#include "shared/config/master_configuration.h"
#include "tests/support/game/game_test.h"

namespace quillby::game {
namespace {

// Its reward is the last item of the case's first collection.
constexpr int LAST_EVIDENCE_QUEST = 1006;

// Each test sets the switch for the loss warning, opens the popup for a quest and calls GiveUp on
// it directly. Whether the level was really given up is read from m_givenUp, which the popup's
// OnGiveUp callback raises.
class GiveUpTest : public test::GameTest {
protected:
    void SetUp() override { BootToWorld(); }

    // Returns a reference into the player's live configuration, so assigning to the call changes
    // the setting in place. Absent settings are created first, since the reference needs a value
    // to point at.
    static bool& ShowsLosses() {
        std::optional<OutOfMovesV2>& settings = GetPlayer().MasterConfiguration()->clientConfig.oomV2;
        if (!settings) settings.emplace();
        return settings->showLoseRewardsNotification;
    }

    Ref<OutOfMovesPopup> ShowFor(int questId) {
        const Quest* quest = GetPlayer().MasterConfiguration()->progressionConfig.TryFindQuest(questId);
        // Throws because ASSERT macros return nothing and so cannot be used in a function that
        // returns a Ref.
        if (!quest) throw std::runtime_error("The first case is not at hand");
        const auto flow = std::make_shared<SagaLevelFlow>(Player::Instance(), *quest, nullptr, nullptr);
        const Ref<OutOfMovesPopup> popup =
            PopupHost::Show<OutOfMovesPopup>({{"levelFlow", std::shared_ptr<ILevelFlow>(flow)},
                                              {"product", GameData::Get()->GetEconomyConfiguration()->moveRefill},
                                              {"objectives", SampleObjectives()},
                                              {"OnGiveUp", Callback<>{[this] { ++m_givenUp; }}}});
        Wait(0.5);
        return popup;
    }

    static bool OverlayIsUp(const Ref<OutOfMovesPopup>& popup) {
        // The overlay sits in the popup even while hidden, so the search has to include inactive
        // objects. It counts as up only when its whole hierarchy and its "Case" part are active.
        const Ref<LossAversionOverlay> overlay = popup->GetComponentInChildren<LossAversionOverlay>(Inactive::Include);
        return overlay && overlay->IsActiveInHierarchy() && overlay->FindChild("Case")->IsActiveSelf();
    }

    int m_givenUp = 0;
};

TEST_F(GiveUpTest, TheFirstTapShowsTheCasesLastEvidenceAndTheSecondGivesUp) {
    ShowsLosses() = true;
    const Ref<OutOfMovesPopup> popup = ShowFor(LAST_EVIDENCE_QUEST);
    ASSERT_FALSE(OverlayIsUp(popup));
    popup->GiveUp();
    EXPECT_TRUE(OverlayIsUp(popup));
    EXPECT_EQ(popup->ShopOpenSource(),
              Analytics::LevelLeavingInterruptReasonToShopOpenSource(LevelLeavingInterruptReason::CaseCollection));
    // The first tap is used up by the overlay, so the callback has not run yet.
    EXPECT_EQ(m_givenUp, 0);

    popup->GiveUp();
    EXPECT_EQ(m_givenUp, 1);
    Reach("the popup gone", [&] { return !popup; });
}

TEST_F(GiveUpTest, NothingStopsTheGiveUpWhenTheSettingsDoNotAskOrNothingIsAtStake) {
    const struct {
        bool showsLosses;
        // Each case takes away one condition: first the setting with the same quest, then the
        // quest with the setting on.
        int quest;
    } cases[] = {{false, LAST_EVIDENCE_QUEST}, {true, 1002}};
    for (const auto& [showsLosses, quest] : cases) {
        ShowsLosses() = showsLosses;
        // Both passes share one fixture, so a count left from the first would make the second read
        // 2.
        m_givenUp = 0;
        const Ref<OutOfMovesPopup> popup = ShowFor(quest);
        popup->GiveUp();
        EXPECT_FALSE(OverlayIsUp(popup)) << quest;
        EXPECT_EQ(m_givenUp, 1) << quest;
        Reach("the popup gone", [&] { return !popup; });
    }
}

}  // namespace
}  // namespace quillby::game
