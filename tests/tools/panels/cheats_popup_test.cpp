#include "tools/panels/cheats_popup.h"

#include "game/backend/server/client_operation_manager.h"
#include "game/common/answer.h"
#include "shared/meta/meta_game.h"
#include "tests/support/game/game_test.h"
#include "tools/panels/debug_popups.h"

namespace quillby::panels {
namespace {

using game::ClientOperationManager;

class CheatsPanel : public test::GameTest {
protected:
    CheatsPanel() {
        BootToWorld({.cheats = true});
        // The story counts levels won, chapter by chapter, as it does once the stars are over.
        GetPlayer().MasterConfiguration()->progressionConfig.useStarSystem = false;
        m_cheats = CheatsPopup::Show();
        Step();
    }

    static const ProgressionConfiguration& Progression() { return GetMetaGame().Progression(); }
    static int StoryLength() {
        int levels = 0;
        for (const int id : Progression().chapterOrder) levels += Progression().GetChapterEndProgress(id);
        return levels;
    }

    // Sends the queue until it is empty, and gives the state that the server has taken.
    meta::MetaGameSyncedSaveData ServerState() {
        for (int send = 0; send < 3 && ClientOperationManager::Instance()->QueueSize() > 0; ++send) {
            const game::Answer<ServerRequestStatus> status;
            ClientOperationManager::Instance()->Flush(status.Receiver(), ClientOperationManager::RequestType::Optional);
            Reach("the server's answer", [&] { return status.HasCome(); });
        }
        EXPECT_EQ(ClientOperationManager::Instance()->QueueSize(), 0);
        return *Servers().gameServer.Record(GetPlayer().UserId()).state;
    }

    static std::string ErrorShown() {
        const Ref<DebugPopup> popup = FindObjectOfType<DebugPopup>();
        return popup ? popup->Message() : "";
    }

    Ref<CheatsPopup> m_cheats;
};

TEST_F(CheatsPanel, GoesToAnyLevelOfTheStoryAndRefusesOnlyWhatLiesPastIt) {
    ASSERT_TRUE(m_cheats);
    const int length = StoryLength();
    const int lastChapterStart = length - Progression().GetChapterEndProgress(Progression().chapterOrder.back());
    ASSERT_LE(Progression().GetLevelCount(1), length) << "the story's pack holds levels that no chapter plays";
    const struct {
        std::string typed;
        int sagaProgress;  // Where the player stands after it; -1: unchanged.
        std::string fieldAfter;
        std::string error;
    } cases[] = {
        {"12", 11, "12", ""},
        {std::to_string(lastChapterStart + 1), lastChapterStart, std::to_string(lastChapterStart + 1), ""},
        {std::to_string(length), length - 1, std::to_string(length), ""},
        {std::to_string(length + 1), -1, std::to_string(length + 1), "Level number beyond end of story content"},
        {"99999", -1, std::to_string(Progression().GetLevelCount(1) + 1), "Level number beyond end of story content"},
        {"twelve", -1, "twelve", "Could not parse level number"},
    };
    for (const auto& [typed, sagaProgress, fieldAfter, error] : cases) {
        SCOPED_TRACE(typed);
        const int before = GetMetaGame().SagaProgress();
        m_cheats->Links().levelInput = typed;
        m_cheats->ApplyLevel();
        Step();
        EXPECT_EQ(m_cheats->Links().levelInput, fieldAfter);
        EXPECT_EQ(GetMetaGame().SagaProgress(), sagaProgress < 0 ? before : sagaProgress);
        EXPECT_EQ(ErrorShown(), error);
        if (sagaProgress >= 0) EXPECT_EQ(ServerState().sagaProgress, sagaProgress);
        for (const Ref<DebugPopup>& popup : FindObjectsOfType<DebugPopup>()) popup->Close();
        Step();
    }
}

TEST_F(CheatsPanel, ChangesConsumablesThroughOperationsThatTheServerAgreesWith) {
    m_cheats->Links().cashInput = "1234";
    m_cheats->CoinAmountModified();
    m_cheats->Links().starsInput = "77";
    m_cheats->StarAmountModified();
    EXPECT_EQ(GetMetaGame().GetConsumables(ConsumableType::Coins), 1234);
    const meta::MetaGameSyncedSaveData server = ServerState();
    EXPECT_EQ(server.GetAmount(ConsumableType::Coins), 1234);
    EXPECT_EQ(server.GetAmount(ConsumableType::Stars), 77);

    // A field that is not a number stops the whole setting before anything changes.
    m_cheats->Links().cashInput = "500";
    m_cheats->Links().xpInput = "lots";
    EXPECT_THROW(m_cheats->SetPlayerState(), std::invalid_argument);
    EXPECT_EQ(GetMetaGame().GetConsumables(ConsumableType::Coins), 1234);
}

TEST_F(CheatsPanel, StepsThroughTheChaptersToTheEndOfTheContent) {
    const int chapters = int(Progression().chapterOrder.size());
    ASSERT_EQ(m_cheats->Chapters().size(), std::size_t(chapters + 1));
    EXPECT_EQ(m_cheats->Chapters().back(), "[End of Content]");
    EXPECT_EQ(m_cheats->ChapterLevels().size(),
              std::size_t(Progression().GetChapterEndProgress(Progression().chapterOrder.front())));

    m_cheats->Links().chaptersDropdown = chapters - 1;
    m_cheats->SelectChapter();
    m_cheats->Links().levelsDropdown = int(m_cheats->ChapterLevels().size()) - 1;
    m_cheats->LevelChanged();
    EXPECT_EQ(GetMetaGame().SagaProgress(), StoryLength() - 1);
    m_cheats->NextLevel();
    EXPECT_EQ(m_cheats->Links().chaptersDropdown, chapters);
    EXPECT_TRUE(m_cheats->ChapterLevels().empty());
    EXPECT_TRUE(GetMetaGame().IsEndOfLevelContent());
    EXPECT_EQ(ServerState().sagaProgress, StoryLength());
}

TEST_F(CheatsPanel, SetsABoosterTimerAndStretchesTheOneThatRuns) {
    const auto discoballSecondsLeft = [] {
        return (GetMetaGame().Inventory().GetTemporaryEffectEndTime(TemporaryEffectGroup::DiscoballRegeneration) -
                GetMetaGame().Now())
            .TotalSeconds();
    };
    m_cheats->Links().discoballTimerInput = "600";
    m_cheats->TemporaryBoosterTimerModified(0);
    EXPECT_NEAR(discoballSecondsLeft(), 600, 1);
    m_cheats->Links().discoballTimerInput = "60";
    m_cheats->TemporaryBoosterTimerModified(0);
    EXPECT_NEAR(discoballSecondsLeft(), 60, 1);
    EXPECT_EQ(GetMetaGame().Inventory().FindTemporaryEffectStates(TemporaryEffectGroup::DiscoballRegeneration).size(),
              1);

    // An unknown booster falls back on the discoball's field, and says so.
    m_cheats->Links().discoballTimerInput = "30";
    m_cheats->TemporaryBoosterTimerModified(9);
    EXPECT_NEAR(discoballSecondsLeft(), 30, 1);
}

TEST_F(CheatsPanel, LeavesTheLeagueAloneOutsideItsTiers) {
    const int league = GetMetaGame().State().leagueSaveData.currentLeague;
    for (const char* tier : {"0", "7"}) {
        m_cheats->Links().zudezIzadLeagueTierInput = tier;
        m_cheats->LeagueTierChanged();
        EXPECT_EQ(GetMetaGame().State().leagueSaveData.currentLeague, league);
        EXPECT_EQ(m_cheats->Links().zudezIzadLeagueTierInput, std::to_string(league));
    }
}

}  // namespace
}  // namespace quillby::panels
