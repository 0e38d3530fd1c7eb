// The back key over every popup that the content holds.

#include <set>

#include "engine/scene/reflection.h"
#include "game/content/localization/screenshot_content.h"
#include "game/popups/quit_game_popup.h"
#include "game/widgets/question_popup.h"
#include "tests/support/game/game_test.h"
#include "tools/dev/screenshots/localization_screenshot_providers.h"

namespace quillby::game {
namespace {

class BackKey : public test::GameTest {
protected:
    BackKey() {
        BootToWorld();
        ArriveOnTheMap();
    }

    // Shown as its pictures are taken, with the content it gives for them.
    static Ref<Popup> ShowCopyOf(Ref<Popup> popupTemplate) {
        const auto provider = popupTemplate->GetComponent<IPopupScreenshotContentProvider>();
        return PopupHost::Show(popupTemplate->CustomTag(), popupTemplate,
                               provider ? provider->DefaultLocalizationScreenshotContent() : ContentTable{});
    }
};

// Each popup of the content is shown over the map, above a question. The back key closes it, or leaves it up where it
// waits for an answer or for work to end; either way the question below it and the map behind it never hear the key,
// and nothing opens under it. A popup class without a template to walk fails, so that a new popup is walked the day it
// comes.
TEST_F(BackKey, ReachesOnlyTheTopmostPopupOfEveryKind) {
    // These wait for an answer, a tap or work to end, or for their caller to close them.
    const std::set<std::string_view> staying = {
        "AccountConflictPopup", "AssetDownloadPopup", "BoxedRewardPopup",      "ConsentPopup",
        "ForceUpdatePopup",     "GDPRPopup",          "SceneLoadSpinnerPopup", "SpinnerPopup",
    };
    std::set<std::string> walked;
    for (const Ref<Popup>& popupTemplate : dev::PopupTemplates()) {
        const std::string name = popupTemplate->GetSceneObject()->Name();
        const std::string className(ObjectClass::Of(*popupTemplate)->name);
        SCOPED_TRACE(name);
        walked.insert(className);

        std::string heard;
        const Ref<Popup> below = PopupHost::Show<QuestionPopup>(
            {{"OnYes", Callback<>([&heard] { heard += "yes "; })}, {"OnNo", Callback<>([&heard] { heard += "no "; })}});
        const Ref<Popup> popup = ShowCopyOf(popupTemplate);
        if (!popup) {
            ADD_FAILURE() << "does not show";
            PopupHost::CloseAll();
            continue;
        }
        EXPECT_TRUE(StepUntil([&] { return !popup || !popup->IsAppearing(); }, 5)) << "appears";
        Wait(Popup::OPENING_GUARD_SECONDS);  // Shown from here, it opened by itself.
        // One that ends by itself before the key comes, as an event's popup without its event does, is not asked.
        if (popup) {
            const bool stays = staying.contains(name) || popup->IsTooltip();
            // A popup may take a press or two to skip its show or fly its rewards in first.
            for (int press = 0; press < (stays ? 1 : 3) && popup; ++press) {
                Press(Key::Escape);
                Wait(1.5);
                EXPECT_TRUE(below) << "the question below heard the key";
                EXPECT_EQ(heard, "");
                // What the answer leads to comes above the question; nothing comes under it, or from the map.
                EXPECT_FALSE(PopupHost::IsOpen<QuitGamePopup>());
                const std::vector<Ref<Popup>> open = PopupHost::VisiblePopups();
                if (below)
                    EXPECT_EQ(open.front(), below) << open.front()->GetSceneObject()->Name() << " opened under it";
                EXPECT_FALSE(Application::Current().IsQuitRequested());
            }
            EXPECT_EQ(popup != nullptr, stays) << "whether the popup stays up";
        }
        PopupHost::CloseAll();
        Wait(0.2);
        // Some pictures of the content are still missing; what is missing is not what this walk looks for.
        TakeErrors();
    }

    std::set<std::string> popupClasses;
    for (const ObjectClass* type : ObjectClass::All()) {
        if (!type->isComponent || !type->create || type->name == "Popup" || type->name == "InfoPopup") continue;
        const std::unique_ptr<Object> object = type->create();
        if (dynamic_cast<const Popup*>(object.get())) popupClasses.emplace(type->name);
    }
    EXPECT_TRUE(popupClasses.contains("QuitGamePopup"));
    for (const std::string& type : popupClasses)
        EXPECT_TRUE(walked.contains(type)) << type << " has no template to walk";
}

}  // namespace
}  // namespace quillby::game
