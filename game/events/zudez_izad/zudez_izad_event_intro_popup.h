#pragma once

#include <memory>
#include <vector>

#include "game/content/localization/screenshot_content.h"
#include "game/prelude.h"

namespace quillby::meta {
class ZudezIzadEvent;
}  // namespace quillby::meta

namespace quillby::game {

// The league race's introduction, with the time it has left; it closes by itself once the race is over. Shown before
// the player joins (tag "afterJoining" false) and after the join reward (true). Its content may hold "OnConfirm".
class ZudezIzadEventIntroPopup : public Popup, public IPopupScreenshotContentProvider {
public:
    static constexpr char EVENT_TIMER[] = "eventTimer";

    static void Describe(Fields<ZudezIzadEventIntroPopup>& fields);

    void SetContent(ContentTable content) override;
    void OnUpdate() override;
    void OnConfirm();

    Steps CoIterateLocalizationScreenshotContent(Ref<LocalizationScreenshots> screenshots) override;

private:
    Ref<SceneObject> m_timerNode;
    std::vector<Ref<Sprite>> m_leagueIcons;  // The first league's first; the player's league's crest is shown.
};

// How the league race works: a page of text and pictures.
class ZudezIzadEventInfoPopup : public Popup, public IPopupScreenshotContentProvider {
public:
    static void Describe(Fields<ZudezIzadEventInfoPopup>& fields);

    Steps CoIterateLocalizationScreenshotContent(Ref<LocalizationScreenshots> screenshots) override;
};

}  // namespace quillby::game
