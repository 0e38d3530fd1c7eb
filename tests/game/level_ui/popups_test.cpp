// The popups of a level, and the booster slots in them, without a level behind them.

#include "engine/ui/text.h"
#include "game/content/game_data.h"
#include "game/level_ui/objective_items.h"
#include "game/level_ui/popups/level_completed_popup.h"
#include "game/level_ui/popups/level_exit_popup.h"
#include "game/level_ui/pre_game_booster_view.h"
#include "game/popups/message_popup.h"
#include "game/popups/pause_popup.h"
#include "game/shop/item_info_popup.h"
#include "shared/config/client/client_configuration.h"
#include "shared/meta/meta_game.h"
#include "tests/support/game/game_test.h"

namespace quillby::game {
namespace {

class LevelPopups : public test::GameTest {
protected:
    LevelPopups() {
        BootToSplash();
        m_canvas = Spawn("Screen: {Canvas: {layer: Praises}}");
    }

    void ClickIn(Ref<SceneElement> popup, std::string_view name) {
        Wait(0.6);
        Click(popup->FindDescendant(name));
        Wait(0.6);
    }

    // A slot on top of everything, for a booster that is either open to a new player or still locked.
    Ref<PreGameBoosterView> ShowSlot(bool isUnlocked) {
        PreGameBoosterConfig booster =
            *GameData::Get()->GetStaticConfiguration()->FindPreGameBooster("PreGameBoosterLightning");
        if (isUnlocked) GetPlayer().MasterConfiguration()->clientConfig.featureUnlockLevels.clear();
        const auto slot = Instantiate<PreGameBoosterView>("PreGameBoosterView", m_canvas);
        slot->SetBooster(booster, false);
        Step();
        return slot;
    }

    static void Hold(const std::string& type, int64_t amount) {
        GetMetaGame().LoseConsumables(type, GetMetaGame().GetConsumables(type));
        GetMetaGame().GainConsumables(type, amount, ConsumableGainType::Free);
    }

    Ref<SceneObject> m_canvas;
};

TEST_F(LevelPopups, TheBackKeyLetsTheGameGoOn) {
    const std::function<Ref<Popup>()> shows[] = {
        [] { return PopupHost::Show<PausePopup>({{"endGameVisible", true}}); },
        [] { return PopupHost::Show<LevelExitPopup>({{"objectives", SampleObjectives()}}); },
    };
    for (const auto& show : shows) {
        const Ref<Popup> popup = show();
        Wait(0.6);
        EXPECT_TRUE(GameTimeManager::GameClock()->IsPaused());
        Press(Key::Escape);
        Wait(0.6);
        EXPECT_FALSE(popup);
        EXPECT_FALSE(GameTimeManager::GameClock()->IsPaused());
    }
}

TEST_F(LevelPopups, AWonLevelChangesTheSceneOnce) {
    int changes = 0;
    const auto popup = PopupHost::Show<LevelCompletedPopup>({{"StartSceneChange", [&] { ++changes; }}});
    Wait(0.6);
    popup->Close();
    popup->Close();
    ASSERT_TRUE(StepUntil([&] { return !popup; }, 2));
    EXPECT_EQ(changes, 1);
}

TEST_F(LevelPopups, AnEmptySlotSellsItsBoosterToAPlayerWhoCanPay) {
    Hold("BST_Disco", 0);
    Hold(ConsumableType::Coins, 0);
    const Ref<PreGameBoosterView> slot = ShowSlot(true);
    Click(slot);
    const Ref<ItemInfoPopup> offer = PopupHost::Get<ItemInfoPopup>();
    ASSERT_TRUE(offer);
    EXPECT_FALSE(slot->IsSelected());

    ClickIn(offer, "Buy");
    ASSERT_TRUE(PopupHost::IsOpen<MessagePopup>());
    EXPECT_EQ(GetMetaGame().GetConsumables("BST_Disco"), 0);
    PopupHost::Get<MessagePopup>()->Close();

    Hold(ConsumableType::Coins, 5000);
    ClickIn(offer, "Buy");
    EXPECT_LT(GetMetaGame().GetConsumables(ConsumableType::Coins), 5000);
    EXPECT_EQ(slot->FindDescendant("Amount")->GetComponent<Text>()->GetText(), "3");
    Click(slot);
    EXPECT_TRUE(slot->IsSelected());
}

TEST_F(LevelPopups, ALockedSlotSaysWhenItOpensAndTakesItsTooltipWithIt) {
    const Ref<PreGameBoosterView> slot = ShowSlot(false);
    const auto tooltip = [] { return SceneObject::Find("LockedBoosterTooltip(Clone)"); };
    Click(slot);
    ASSERT_TRUE(tooltip());
    EXPECT_EQ(tooltip()->GetComponentInChildren<Text>()->GetText(), "Unlocks at level 10");
    EXPECT_FALSE(slot->IsSelected());
    Click(Vec2(5, 5));
    EXPECT_FALSE(tooltip());

    Click(slot);
    Destroy(slot->GetSceneObject());
    Step();
    EXPECT_FALSE(tooltip());
    Click(Vec2(5, 5));
    Wait(4);

    // The pool has a sound one for the next slot.
    Click(ShowSlot(false));
    EXPECT_TRUE(tooltip());
}

}  // namespace
}  // namespace quillby::game
