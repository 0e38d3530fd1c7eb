/*
 * Checks the wording, stacking and answers of the game's popups, and the pictures and amounts on
 * reward tiles. The GeneralPopups cases start at the splash screen, show a popup directly or
 * through Prompts, and answer it by button name or with the back key. Callbacks made by Noting add
 * to one shared string, so a single comparison proves which answers came, how often and in what
 * order. The RewardTiles cases hang their tiles on one question popup made at first use, so each
 * test has to boot before it asks for a tile.
 */
#include "engine/platform/device.h"
#include "engine/ui/canvas.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/image.h"
#include "framework/data/build_info.h"
#include "game/backend/prompts.h"
#include "game/backend/sdk/service_settings.h"
#include "game/backend/social/avatar_cache.h"
#include "game/content/content_database.h"
#include "game/content/data/configuration_data.h"
#include "game/content/data/consumable_data.h"
#include "game/content/localization/localized_text.h"
#include "game/content/localization/localizer.h"
#include "game/content/story/collection_data.h"
#include "game/events/secrets/game_event_results_popup.h"
#include "game/events/secrets/secrets_event_results_popup.h"
#include "game/events/secrets/secrets_event_start_popup.h"
#include "game/events/secrets/secrets_new_case_available_popup.h"
#include "game/popups/consent_popups.h"
#include "game/popups/credits_popup.h"
#include "game/popups/force_update_popup.h"
#include "game/popups/network_error_popup.h"
#include "game/popups/settings_popup.h"
#include "game/shop/local_notification_permission_popup.h"
#include "game/story/case/arrest_popup.h"
#include "game/story/case/case_item_info_popup.h"
#include "game/story/case/case_popup_variants.h"
#include "game/story/case/secrets_elite_avatars_reward_popup.h"
#include "game/widgets/asset_download_popup.h"
#include "game/widgets/double_token_icon.h"
#include "game/widgets/question_popup.h"
#include "game/widgets/reward_item_view.h"
#include "game/widgets/scene_load_spinner_popup.h"
#include "game/widgets/spinner_popup.h"
#include "shared/meta/events/meta_game_event.h"
#include "shared/meta/meta_game.h"
#include "tests/support/game/game_test.h"

namespace quillby::game {
namespace {

class GeneralPopups : public test::GameTest {
protected:
    GeneralPopups() { BootToSplash(); }

    // Once the frame has stopped springing.
    void Choose(std::string_view button) {
        Wait(0.5);
        // One that opened by itself soon after a tap at nothing holds its buttons back for a reading time.
        if (const Ref<Button> control = Find(button)->GetComponentInParent<Button>(Inactive::Include)) {
            // The wait also ends when the button is gone, so a popup that closes meanwhile does
            // not hold the test up.
            Reach("its button answering", [control] { return !control || !control->IsHeld(); });
        }
        // The button is looked up by name again, as the wait may have outlasted the one found
        // above.
        Click(button);
        Wait(0.5);
    }

    // Takes a popup that has just been shown, and must be given one, since its labels are read
    // without a check. The reference turns false once the popup is destroyed, which is how the end
    // of this method knows that the back key closed it.
    void ExpectWordedAndDismissible(Ref<Popup> popup) {
        Wait(0.5);
        for (const Ref<LocalizedText>& label : popup->GetComponentsInChildren<LocalizedText>()) {
            EXPECT_TRUE(Localizer::HasLocalization(label->LocalizationKey())) << label->HierarchyPath();
            // A brace left in the text means a placeholder that nobody filled in.
            EXPECT_EQ(label->GetText().find('{'), std::string::npos) << label->GetText();
        }
        Press(Key::Escape);
        Wait(0.5);
        EXPECT_FALSE(popup);
    }

    // The note is added as it stands, so a caller that expects several puts the separator into the
    // note. The callback holds the fixture and must not outlive it.
    Callback<> Noting(std::string note) {
        return [this, note] { m_notes += note; };
    }

    std::string m_notes;
};

TEST_F(GeneralPopups, EveryMessageIsWordedAndHasAWayOut) {
    // Walks the values of the enum itself, so a message added later is checked without a change
    // here.
    for (const auto message : AllValues<MessagePopup::Message>()) {
        SCOPED_TRACE(NameOf(message));
        ExpectWordedAndDismissible(MessagePopup::Show(message));
    }
    for (const auto message : AllValues<NetworkErrorPopup::Message>()) {
        SCOPED_TRACE(NameOf(message));
        ExpectWordedAndDismissible(NetworkErrorPopup::Show(message));
    }
    ExpectWordedAndDismissible(PopupHost::Show<SettingsPopup>());
    ExpectWordedAndDismissible(PopupHost::Show<CreditsPopup>());
    ExpectWordedAndDismissible(LocalNotificationPermissionPopup::TryShow());
    ExpectWordedAndDismissible(PopupHost::Show<CaseItemInfoPopup>());
    ExpectWordedAndDismissible(PopupHost::Show<ArrestPopup>());
    // The case file shows the case of the map, whose pictures the map has loaded.
    bool loaded = false;
    // The callback stores whether the loading succeeded, so a bundle that fails runs into the time
    // limit below instead of letting the case popups open without their pictures.
    ContentDatabase::LoadBundle("case1", false, [&](bool succeeded) { loaded = succeeded; });
    ASSERT_TRUE(StepUntil([&] { return loaded; }, 10));
    ExpectWordedAndDismissible(PopupHost::Show<CasePopup>());
    ExpectWordedAndDismissible(PopupHost::Show<CasePopupFTUEv3>());
    ExpectWordedAndDismissible(PopupHost::Show<CasePopupFTUEv4>());
    ExpectWordedAndDismissible(PopupHost::Show<SecretsEliteAvatarsRewardPopup>());
    ExpectWordedAndDismissible(PopupHost::Show<SecretsEventStartPopup>());
    ExpectWordedAndDismissible(PopupHost::Show<SecretsNewCaseAvailablePopup>());
    ExpectWordedAndDismissible(PopupHost::Show<GameEventResultsPopup>());
    ExpectWordedAndDismissible(PopupHost::Show<SecretsEventResultsPopup>({{"needKey", true}}));
    // A value outside the enum has to throw instead of showing an empty message.
    EXPECT_THROW(MessagePopup::Show(static_cast<MessagePopup::Message>(99)), std::invalid_argument);

    // The walk above proves only that no placeholder is left over; here the words that took its
    // place are read too.
    MessagePopup::Show(MessagePopup::Message::AppleSignInError);
    EXPECT_NE(Find<Text>("Panel/Message")->GetText().find("with Apple"), std::string::npos);
}

TEST_F(GeneralPopups, OnlyTheTopmostAnswersTheBackKeyAndDims) {
    const auto lower = PopupHost::Show<QuestionPopup>({{"OnYes", Noting("lower yes")}, {"OnNo", Noting("lower no")}});
    // The back key counts as a No. Had both questions heard it, the notes would hold "lower no" as
    // well, and the lower one could no longer be answered with Yes.
    PopupHost::Show<QuestionPopup>({{"OnNo", Noting("upper no, ")}});
    EXPECT_FALSE(lower->FindChild("Dimming")->IsActiveSelf());

    Wait(Popup::OPENING_GUARD_SECONDS);  // They opened by themselves.
    Press(Key::Escape);
    Wait(0.5);
    // With the upper question gone the lower one is topmost and gets its dimming back.
    EXPECT_TRUE(lower->FindChild("Dimming")->IsActiveSelf());
    Choose("Yes");
    EXPECT_EQ(m_notes, "upper no, lower yes");
    EXPECT_TRUE(PopupHost::Empty());
}

TEST_F(GeneralPopups, ADimmerThatStaysGrowsLighterUnderAnother) {
    AddTemplates(R"(
InfoPopup:
  InfoPopup:
  /Dimming: {Image: {color: "#00000099"}, PopupDimming: {alwaysVisible: true}}
)");
    // Taken from the first popup before the second covers it, so both checks below follow the same
    // image.
    const auto dimmer = PopupHost::Show<InfoPopup>()->GetComponentInChildren<Image>();
    const auto cover = PopupHost::Show<InfoPopup>();
    EXPECT_TRUE(dimmer->IsActiveInHierarchy());
    // The colour's last byte, 0x99, is 153 of 255 and gives an alpha of 0.6. Under another popup
    // this dimmer stays on, unlike the one in the test above, but falls to about half of that.
    EXPECT_NEAR(dimmer->Alpha(), 0.307, 0.001);
    cover->Close();
    // No frame passes after the closing, so the full alpha has to be back at once.
    EXPECT_NEAR(dimmer->Alpha(), 0.6, 0.001);
}

TEST_F(GeneralPopups, ANetworkErrorCanBeAnsweredOverTheLoadingScreen) {
    PopupHost::Instantiate<SceneLoadSpinnerPopup>();
    // A tap at the button behind the loading screen must start nothing, so the button is still
    // there afterwards.
    Choose("PlayButton");
    EXPECT_TRUE(SceneObject::Find("PlayButton"));

    // A copy of the message's content, so adding the callbacks leaves the original as it is.
    ContentTable content = *NetworkErrorPopup::GetMessageContent(NetworkErrorPopup::Message::ConnectionErrorWithRetry);
    content["OnRetry"] = Noting("retry");
    content["OnCancel"] = Noting("cancel");
    PopupHost::Show<NetworkErrorPopup>(content);
    // The status is filled in some time after the popup opens, so it has to be waited for.
    Reach("the status code", [] { return !Find<Text>("Panel/Status")->GetText().empty(); });
    Choose("Retry");
    EXPECT_EQ(m_notes, "retry");
}

TEST_F(GeneralPopups, ADownloadIsAskedForOnceUnlessTheCallerInsists) {
    // Answers with whatever Show returns; the note is written by the popup's own Yes, or at once
    // where no question is needed.
    const auto offer = [&](bool askAnyway) {
        return PopupHost::Show<AssetDownloadPopup>(
            {{"downloadSize", int64_t{12345678}}, {"askAnyway", askAnyway}, {"OnYes", Noting("yes ")}});
    };
    const auto first = offer(false);
    EXPECT_EQ(m_notes, "");
    Choose("Yes");
    first->SetFinished();
    // 12345678 bytes divided by 1048576 make 11.77, shown as 11.8. Finishing sets the amount to
    // the whole size, though no progress was reported.
    EXPECT_EQ(Find<Text>("Progress/Amount")->GetText(), "11.8 MB of 11.8 MB");
    Choose("Done");
    EXPECT_FALSE(first);

    // The earlier Yes still holds, so this offer notes its own yes without asking. The next one
    // insists on asking and stays unanswered, which leaves two notes and not three.
    offer(false);
    offer(true);
    EXPECT_EQ(m_notes, "yes yes ");
}

TEST_F(GeneralPopups, ThePromptsOfTheRoomsBelowOpenTheirPopupsWhereTheySay) {
    using enum Prompts::SpinnerLayer;
    struct Place {
        Prompts::SpinnerLayer layer;
        bool isCritical;
        int order;  // On the critical layer.
    };
    // The two critical layers share one sorting layer and differ only by their order, 0 against
    // 10000, so the topmost spinner covers the other. For an ordinary popup the order is not
    // checked.
    for (const auto [layer, isCritical, order] :
         {Place{Popups, false, 0}, {Critical, true, 0}, {TopOfCritical, true, 10000}}) {
        SCOPED_TRACE(NameOf(layer));
        const Ref<SpinnerPopup> spinner = Prompts::ShowSpinner("Waiting", layer).As<SpinnerPopup>();
        ASSERT_TRUE(spinner);
        EXPECT_EQ(spinner->canvas->GetSortingLayerId() == SortingLayerId::CriticalPopup, isCritical);
        if (isCritical) EXPECT_EQ(spinner->canvas->SortingOrder(), order);
        Prompts::SetSpinnerCaption(spinner, "Still waiting");
        // Read from the label itself, to show that the caption changes on a spinner that is
        // already up.
        EXPECT_EQ(spinner->FindChild("Caption")->GetComponent<Text>()->GetText(), "Still waiting");
        spinner->Close();
    }
    // A caption for a popup that is no spinner, or for none, changes nothing.
    const Ref<Popup> message = Prompts::ShowMessage(Prompts::Message::SaveError);
    ASSERT_TRUE(message.As<MessagePopup>());
    // A failed save is told over whatever shows, a lesson's board and hand among it.
    EXPECT_EQ(message->canvas->GetSortingLayerId(), SortingLayerId::CriticalPopup);
    Prompts::SetSpinnerCaption(message, "Waiting");
    Prompts::SetSpinnerCaption(nullptr, "Waiting");
    // The same holds for a download's progress: a message popup has none to show and must take the
    // call without harm.
    Prompts::SetDownloadedBytes(message, 1);
    EXPECT_EQ(Find<Text>("Panel/Message")->GetText().find("Waiting"), std::string::npos);
    message->Close();
    // Lets the message finish closing, so that the buttons looked up next belong to the new popup.
    Wait(0.5);

    Prompts::ShowNetworkError(Prompts::NetworkMessage::ConnectionErrorWithRetry, true,
                              [this](bool retry) { m_notes += retry ? "retry " : "cancel "; });
    Choose("Retry");
    const Ref<Popup> question =
        Prompts::AskToDownload(int64_t{12345678}, true, [this](bool yes) { m_notes += yes ? "yes" : "no"; });
    Choose("Yes");
    Prompts::SetDownloadFinished(question);
    EXPECT_EQ(Find<Text>("Progress/Amount")->GetText(), "11.8 MB of 11.8 MB");
    // Each callback ran once: "retry " from the network error, then "yes" from the download.
    // Closing either popup added no second answer.
    EXPECT_EQ(m_notes, "retry yes");
}

TEST_F(GeneralPopups, AForcedUpdateCannotBeClosed) {
    const auto popup = PopupHost::Show<ForceUpdatePopup>();
    popup->Close();
    // Twice as long as the other popups here are given to close, so one that was merely slow to go
    // would be gone by now.
    Wait(1);
    EXPECT_EQ(PopupHost::TopmostPopup(), popup);
}

// The store pages are settings: the store's own for a store's build, else the maker's site.
TEST_F(GeneralPopups, AForcedUpdateLeadsToTheStoreThatTheBuildIsFor) {
    ServiceSettings& settings = ServiceSettings::Get();
    const struct {
        const char* channel;
        std::string page;
    } cases[] = {
        {"apple", settings.appStoreUrl},
        {"googleplay", "market://details?id=" + settings.bundleId},
        {"opera", settings.webSiteUrl + "/"},
        {"", settings.webSiteUrl + "/"},
    };
    // One popup serves all the cases, so the page has to be worked out from the build at each call
    // and not kept from the opening.
    const auto popup = PopupHost::Show<ForceUpdatePopup>();
    for (const auto& [channel, page] : cases) {
        // Works on a copy with only the channel changed, then makes it the current build for the
        // next question.
        BuildInfo info = *BuildInfo::Get();
        info.distributionChannel = channel;
        BuildInfo::Set(info);
        EXPECT_EQ(popup->StoreURL(), page) << channel;
    }
    // If the setting were empty, the apple case would compare nothing with nothing and still pass.
    EXPECT_FALSE(settings.appStoreUrl.empty());
}

TEST_F(GeneralPopups, ConsentIsGivenOnlyOnceTheCloudHasIt) {
    Ref<GDPRPopup> popup;
    std::optional<ConsentAnswer> answer;
    // The question is shown from a callback, so the popup is known only once that has run, which
    // the wait below allows for.
    GDPRPopup::Initialize(
        [&](const GDPRPopup::GDPRConsent& form) {
            popup = GDPRPopup::Show(form, [&](ConsentAnswer a) { answer = a; });
        },
        {});
    Reach("the question", [&] { return static_cast<bool>(popup); });

    // Coming back from the browser without an answer changes nothing.
    Application::Current().SetFocus(false);
    Application::Current().SetFocus(true);
    Reach("the question again", [&] { return PopupHost::TopmostPopup() == popup; });

    // Offline, accepting must fail in the open: an error popup, one logged error and no answer for
    // the caller. The consent question stays beneath it, ready to be accepted again.
    engine::Device::OverrideReachability(NetworkReachability::NotReachable);
    Choose("Accept");
    Reach("the error", [] { return PopupHost::IsOpen<NetworkErrorPopup>(); });
    EXPECT_THAT(TakeErrors(), testing::ElementsAre(testing::StartsWith("GDPR-Failed to update consent answer: ")));
    Choose("Ok");
    EXPECT_FALSE(answer);

    engine::Device::OverrideReachability(NetworkReachability::ViaLocalArea);
    // Set up before the second try and gathered with an "or", so that lines logged after the
    // awaited one do not clear the flag.
    bool isLogged = false;
    const LogListener listener(
        [&](LogLevel, std::string_view line) { isLogged |= line == "GDPR-Consent answer updated"; });
    Choose("Accept");
    Reach("the end", PopupHost::Empty);
    // The callback has put in an answer only now, after the try that got through.
    EXPECT_EQ(answer, ConsentAnswer::Yes);
    EXPECT_TRUE(isLogged);
}

// A timed reward tells how long it lasts, and a tile shows no amount of nothing.
TEST_F(GeneralPopups, ARewardTileShowsWhatTheRewardIsWorth) {
    const struct {
        ConsumableBalance reward;
        bool showAmount;
        const char* amount;  // None when hidden.
    } cases[] = {
        {{"Coins", 250}, true, "250"},
        {{"Coins", 0}, true, nullptr},
        {{"Coins", 250}, false, nullptr},
        {{"UnlimitedEnergy", 2}, true, "15 min"},
        {{"UnlimitedEnergy", 2}, false, nullptr},
    };
    for (const auto& [reward, showAmount, amount] : cases) {
        SCOPED_TRACE(reward.ToString() + (showAmount ? " shown" : " hidden"));
        // Each case gets a popup and a tile of its own, so nothing set by the case before can show
        // through.
        const auto popup = PopupHost::Show<QuestionPopup>();
        const auto view = Instantiate<RewardItemView>("RewardItemView", popup);
        view->SetConsumable(reward, showAmount);
        const auto label = view->FindChild("Amount");
        EXPECT_EQ(label->IsActiveSelf(), amount != nullptr);
        if (amount) EXPECT_EQ(label->GetComponent<Text>()->GetText(), amount);
        // The tile is still growing when this is asked; half a second later it must have settled
        // at its full size.
        EXPECT_TRUE(view->Appear().IsRunning());
        Wait(0.5);
        EXPECT_FLOAT_EQ(view->GetTransform()->LocalScale().x, 1);
        popup->Close();
        Wait(0.5);
    }
}

// A tile shows each reward in its own picture: the portrait itself, the token of the event's kind, and in the star
// system the stars that pay for a fixer.
class RewardTiles : public test::GameTest {
protected:
    Ref<RewardItemView> NewTile() {
        // Made by the first tile and kept for the rest of the test, so tiles can be compared side
        // by side.
        if (!m_popup) m_popup = PopupHost::Show<QuestionPopup>();
        return Instantiate<RewardItemView>("RewardItemView", m_popup);
    }
    static Ref<Sprite> IconOf(Ref<RewardItemView> tile) {
        return tile->FindChild("Icon")->GetComponent<Image>()->GetSprite();
    }
    // Gives the picture only if the cache answers before its call returns. Otherwise the result is
    // null, which is why the test asserts it before comparing.
    static Ref<Sprite> Portrait(int number) {
        Ref<Sprite> portrait;
        AvatarCache::Instance()->GetAvatar("expected", std::to_string(number),
                                           [&](Ref<Sprite> sprite, bool) { portrait = sprite; });
        return portrait;
    }

    Ref<Popup> m_popup;
};

TEST_F(RewardTiles, ShowThePortraitAndTheEventsOwnToken) {
    BootToSplash();
    // One number on each side of 1000, the border from which a portrait carries the elite mark.
    for (const int portrait : {3, 1001}) {
        SCOPED_TRACE(portrait);
        const auto tile = NewTile();
        tile->SetAvatar(portrait);
        ASSERT_TRUE(Portrait(portrait));
        EXPECT_EQ(IconOf(tile), Portrait(portrait));
        EXPECT_EQ(tile->FindChild("Elite")->IsActiveSelf(), portrait >= 1000);
        EXPECT_FALSE(tile->FindChild("Amount")->IsActiveSelf());
        EXPECT_EQ(tile->Type(), RewardItemView::RewardType::Consumable) << "a portrait keeps the tile's kind";
    }
    // If both numbers gave the same picture, the comparisons above could not tell a right portrait
    // from a wrong one.
    EXPECT_NE(Portrait(3), Portrait(1001));

    const auto events = GetMetaGame().GetEvents<meta::MetaGameEvent>();
    ASSERT_FALSE(events.empty());
    for (const auto& event : events) {
        SCOPED_TRACE(event->Type());
        const Ref<EventTypeData> kind = ContentDatabase::FindEventType(event->Type());
        // An event whose kind the content does not describe has no icon to compare. The list after
        // the loop makes sure that the kinds named there are known.
        if (!kind) continue;
        const auto tile = NewTile();
        tile->SetEventProgress(event->Id(), 3);
        EXPECT_EQ(IconOf(tile), kind->ProgressIcon());
        EXPECT_EQ(tile->FindChild("Amount")->GetComponent<Text>()->GetText(), "3");

        // An event that has gone leaves the tile as it was.
        tile->SetEventProgress("gone", 5);
        EXPECT_EQ(IconOf(tile), kind->ProgressIcon());
    }
    const std::set<std::string> withTokens = {"SECRETS", "COLLECTION", "WIN_STREAK"};
    for (const std::string& type : withTokens) EXPECT_TRUE(ContentDatabase::FindEventType(type)) << type;
    // Two kinds with one and the same icon would let a tile with the wrong token pass.
    EXPECT_NE(ContentDatabase::FindEventType("SECRETS")->ProgressIcon(),
              ContentDatabase::FindEventType("COLLECTION")->ProgressIcon());
}

TEST_F(RewardTiles, InTheStarSystemAFixerShowsTheStars) {
    BootToSplash({.starSystem = true});
    ASSERT_TRUE(GetMetaGame().IsStarSystem());
    const auto tile = NewTile();
    tile->SetFixer({"FIX_Conclusion", 2});
    const Ref<Sprite> stars = ContentDatabase::FindConsumable(ConsumableType::Stars)->Icon();
    ASSERT_TRUE(stars);
    // The fixer's own icon must differ from the stars, or the next check would pass without any
    // exchange. The amount stays that of the fixer.
    EXPECT_NE(FixerData::GetIcon("FIX_Conclusion"), stars);
    EXPECT_EQ(IconOf(tile), stars);
    EXPECT_EQ(tile->FindChild("Amount")->GetComponent<Text>()->GetText(), "2");
}

// A running multiplier stamps the tokens it affects, and only those, and counts their amount up to what it makes.
TEST_F(RewardTiles, TokensThatAMultiplierAffectsAreStampedAndCountedUp) {
    BootToSplash();
    const meta::EventTokenMultiplier twice{.eventId = "week", .multiplier = 2};
    const struct {
        const char* type;
        bool stamped;
    } cases[] = {{"SecretToken", true}, {"Coins", false}};
    for (const auto& [type, stamped] : cases) {
        SCOPED_TRACE(type);
        const auto tile = NewTile();
        // Both tiles get the same multiplier; only the kind of token decides whether it counts.
        tile->SetConsumable({type, 15}, true, twice);
        Step();
        // The stamped picture takes the place of the plain one, so exactly one of the two is
        // showing.
        EXPECT_EQ(tile->FindChild("Icon")->IsActiveSelf(), !stamped);
        EXPECT_EQ(tile->FindChild("CustomIcon")->IsActiveSelf(), stamped);
        const auto stamp = tile->FindChild("CustomIcon")->GetComponentInChildren<DoubleTokenIcon>();
        EXPECT_EQ(bool(stamp), stamped);
        if (stamp) EXPECT_EQ(stamp->FindDescendant("Factor")->GetComponent<Text>()->GetText(), "x2");

        // A token that the multiplier leaves alone has nothing to count, so no routine comes back
        // and its 15 stays.
        const Routine count = tile->AnimateTokenMultiplier(twice);
        EXPECT_EQ(bool(count), stamped);
        Wait(0.1);
        // Read a tenth of a second in, to catch the count on its way: neither still at 15 nor
        // already at 2 times 15, which is 30. A jump straight to the end would fail here.
        const std::string halfway = tile->FindChild("Amount")->GetComponent<Text>()->GetText();
        Wait(0.5);
        const std::string counted = tile->FindChild("Amount")->GetComponent<Text>()->GetText();
        if (stamped) {
            EXPECT_NE(halfway, "15");
            EXPECT_NE(halfway, "30");
        }
        EXPECT_EQ(counted, stamped ? "30" : "15");
    }
}

// Evidence shows its name; evidence that the content does not know is an error, and the tile stays as it was.
TEST_F(RewardTiles, EvidenceShowsItsNameAndUnknownEvidenceLeavesTheTileAsItWas) {
    BootToSplash();
    bool loaded = false;
    // The flag tells only that the loading has ended, however it went; that the content knows the
    // item is asserted further down.
    ContentDatabase::LoadChapterAssets(1, [&loaded](bool) { loaded = true; });
    Reach("the case's pictures", [&loaded] { return loaded; });
    const ProgressionConfiguration& progression = GetMetaGame().Progression();
    const Collection& collection = progression.FindChapter(progression.GetChapterId(1))->Collections().front();
    const int item = collection.items.front().id;
    ASSERT_TRUE(ContentDatabase::FindCollectionItem(item));

    const auto tile = NewTile();
    // Gives the tile a kind, a picture and an amount first, so that there is something for the
    // unknown evidence to leave alone.
    tile->SetConsumable({"Coins", 5});
    const Ref<Sprite> coins = IconOf(tile);
    tile->SetCollectionItem(999999);
    EXPECT_THAT(TakeErrors(), testing::ElementsAre(testing::HasSubstr("Missing treasure: 999999")));
    EXPECT_EQ(tile->Type(), RewardItemView::RewardType::Consumable);
    EXPECT_EQ(IconOf(tile), coins);
    EXPECT_EQ(tile->FindChild("Amount")->GetComponent<Text>()->GetText(), "5");

    tile->SetCollectionItem(item);
    EXPECT_EQ(tile->Type(), RewardItemView::RewardType::CollectionItem);
    EXPECT_EQ(tile->CollectionItem(), item);
    EXPECT_TRUE(tile->FindChild("Amount")->IsActiveSelf());
    // Evidence has no amount, so the label that counted the coins now carries the name.
    EXPECT_EQ(tile->FindChild("Amount")->GetComponent<Text>()->GetText(),
              Localizer::Localize(CollectionItemData::GetLocalizationName(item)));
}

}  // namespace
}  // namespace quillby::game
