/*
 * Shows a download through four content flags: the question, the progress, the error and the
 * finished state. SetContent resets them and may answer yes at once for a player who has agreed
 * before. The Prompts functions open the popup, turn its two callbacks into one bool answer, and
 * later pass progress, success or failure to it. No download runs here; the popup only displays
 * what it is told.
 */
#include "game/widgets/asset_download_popup.h"

#include "engine/ui/canvas.h"
#include "framework/util/formatting.h"
#include "game/backend/player.h"
#include "game/backend/prompts.h"
#include "game/services/analytics/analytics.h"
#include "game/widgets/scene_load_spinner_popup.h"

namespace quillby::game {

COMPONENT(AssetDownloadPopup);

void AssetDownloadPopup::Describe(Fields<AssetDownloadPopup>& fields) {
    fields.Base<Popup>();
    METHOD(YesClicked);
    METHOD(NoClicked);
}

void AssetDownloadPopup::SetContent(ContentTable content) {
    Popup::SetContent(content);
    // Stored before SetDownloadedBytes(0) below, which divides by it.
    m_downloadSizeBytes = content.Get<int64_t>("downloadSize");
    SetTagContent("askPermission", true);
    SetTagContent("downloading", false);
    SetTagContent("errorState", false);
    SetTagContent("isFinished", false);
    SetTagContent("downloadSizeText", Formatting::FormatDownloadSize(m_downloadSizeBytes));
    SetDownloadedBytes(0);
    JoinLoadingScreen();
    if (m_downloadSizeBytes > 0) Analytics::Instance()->AssetDownload(m_downloadSizeBytes);

    // A value in the content wins over the player's stored consent, which serves only as the
    // default.
    const bool hasAllowed = content.Get<bool>("hasAllowedDownloads", Player::Instance()->HasAllowedDownloads());
    // Comes last because YesClicked changes the flags set above: the question goes and the
    // progress shows. It also runs "OnYes" before SetContent returns.
    if (hasAllowed && !content.Get<bool>("askAnyway")) YesClicked();
}

void AssetDownloadPopup::JoinLoadingScreen() {
    const auto loadingScreen = FindObjectOfType<SceneLoadSpinnerPopup>();
    if (!loadingScreen) return;
    // Under the loading screen the popup needs its own sorting, set next, to take its layer
    // independently of its new parent.
    SetUIParent(this, loadingScreen, true);
    canvas->SetOverrideSorting(true);
    canvas->SetSortingLayer(SortingLayerId::CriticalPopup);
}

void AssetDownloadPopup::YesClicked() {
    // Consent is recorded before the callback runs, so code called from "OnYes" already sees it.
    Player::Instance()->Data().localData.hasAllowedDownloads = true;
    SetTagContent("askPermission", false);
    SetTagContent("downloading", true);
    RunCallback("OnYes");
}

void AssetDownloadPopup::SetDownloadedBytes(int64_t bytes) {
    const bool hasSize = m_downloadSizeBytes > 0;
    // 5,000,000 of 20,000,000 bytes gives 0.25. An unknown or zero size gives 0 instead of a
    // division by zero.
    SetTagContent("progress", hasSize ? static_cast<float>(bytes) / static_cast<float>(m_downloadSizeBytes) : 0.0f);
    SetTagContent("downloadedSizeText", Formatting::FormatDownloadSize(bytes));
}

void AssetDownloadPopup::SetFinished() {
    SetDownloadedBytes(m_downloadSizeBytes);
    // Set again because SetDownloadedBytes reports 0 when the size is zero, and a finished
    // download must show a full bar.
    SetTagContent("progress", 1.0f);
    SetTagContent("title", "ASSET_DOWNLOAD/downloadDoneTitle");
    SetTagContent("isFinished", true);
}

void AssetDownloadPopup::SetError() {
    SetTagContent("askPermission", false);
    SetTagContent("downloading", false);
    SetTagContent("errorState", true);
}

Ref<Popup> Prompts::AskToDownload(int64_t bytes, bool askAnyway, Callback<bool> answer) {
    ContentTable content = {
        {"downloadSize", bytes}, {"OnYes", [answer] { answer(true); }}, {"OnNo", [answer] { answer(false); }}};
    if (askAnyway) content["askAnyway"] = true;
    return PopupHost::Show<AssetDownloadPopup>(content);
}

void Prompts::SetDownloadedBytes(Ref<Popup> question, int64_t bytes) {
    // The cast gives null for another kind of popup, and the update is then dropped; the two
    // functions below do the same.
    if (const Ref<AssetDownloadPopup> shown = question.As<AssetDownloadPopup>()) shown->SetDownloadedBytes(bytes);
}

void Prompts::SetDownloadFinished(Ref<Popup> question) {
    if (const Ref<AssetDownloadPopup> shown = question.As<AssetDownloadPopup>()) shown->SetFinished();
}

void Prompts::SetDownloadFailed(Ref<Popup> question) {
    if (const Ref<AssetDownloadPopup> shown = question.As<AssetDownloadPopup>()) shown->SetError();
}

ContentTable AssetDownloadPopup::DefaultLocalizationScreenshotContent() const {
    // These values keep SetContent from answering yes by itself, so the first picture can show the
    // question.
    return {{"hasAllowedDownloads", false}, {"downloadSize", int64_t{12345678}}, {"askAnyway", true}};
}

Steps AssetDownloadPopup::CoIterateLocalizationScreenshotContent(Ref<LocalizationScreenshots> screenshots) {
    co_yield TakeScreenshotOf(this, screenshots, "UI/AssetDownloadPopup/AskPermission");
    YesClicked();
    co_yield TakeScreenshotOf(this, screenshots, "UI/AssetDownloadPopup/Downloading");
    SetError();
    co_yield TakeScreenshotOf(this, screenshots, "UI/AssetDownloadPopup/Error");
    // Undoes SetError by hand, since SetFinished touches neither of these two flags.
    SetTagContent("errorState", false);
    SetTagContent("downloading", true);
    SetFinished();
    co_yield TakeScreenshotOf(this, screenshots, "UI/AssetDownloadPopup/Finished");
}

}  // namespace quillby::game
