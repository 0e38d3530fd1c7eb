/*
 * Drives the pop-ups around stars and a component that switches its object by the star system's
 * state. Describe exposes the click handlers by name, and each handler ends by closing its pop-up.
 * The visibility decision waits until the login system's dependencies are initialized, because
 * StoryQuests answers false as long as no meta-game is loaded.
 */
#include "game/story/star_system_views.h"

#include "game/backend/login/player_login_system.h"
#include "game/content/content_database.h"
#include "game/content/localization/localization_screenshots.h"
#include "game/services/analytics/analytics.h"
#include "game/story/story_quests.h"
#include "game/story/story_visuals.h"
#include "game/widgets/star_system.h"

namespace quillby::game {

COMPONENT(OutOfStarsPopup);
COMPONENT(StarSystemInfoPopup);

void StarSystem::ShowInfoPopup() {
    PopupHost::Show<StarSystemInfoPopup>();
}
COMPONENT(StarSystemVisibility);

void OutOfStarsPopup::Describe(Fields<OutOfStarsPopup>& fields) {
    fields.Base<Popup>();
    METHOD(PlayClicked);
    METHOD(CloseClicked);
}

void OutOfStarsPopup::SetContent(ContentTable content) {
    Popup::SetContent(std::move(content));
    // Reads the quest back through the base class, so the base call must come first; content
    // itself has been moved from by now.
    Analytics::Instance()->OutOfStars(GetContentValue<std::string>("detail"));
}

void OutOfStarsPopup::PlayClicked() {
    RunCallback("OnPlay");
    Close();
}

void OutOfStarsPopup::CloseClicked() {
    Close();
}

void StarSystemInfoPopup::Describe(Fields<StarSystemInfoPopup>& fields) {
    fields.Base<Popup>();
    METHOD(CloseClicked);
}

// Behind the explanation stands the place the player is in, blurred as the stage keeps it.
void StarSystemInfoPopup::OnStart() {
    Popup::OnStart();
    if (LocalizationScreenshots::IsRunning()) return;
    if (const Ref<Texture> background = StageBlurredBackground()) SetTagContent("background", background);
    if (const Ref<Material> material = StageBackgroundMaterial()) SetTagContent("backgroundMaterial", material);
}

void StarSystemInfoPopup::CloseClicked() {
    Close();
}

void StarSystemVisibility::Describe(Fields<StarSystemVisibility>& fields) {
    fields.Base<Behaviour>();
    FIELD(m_behaviorInStarSystem);
}

void StarSystemVisibility::OnStart() {
    Behaviour::OnStart();
    PlayerLoginSystem::Instance()->DependencyManager().WaitInitialization(
        {this, [this] {
             const bool starSystem = StoryQuests::IsStarSystem();
             // Active when the two sides agree: Shown with the system on, or Hidden with it off
             // (false == false). Shown with the system off gives true == false, and the object
             // goes inactive.
             SetActive((m_behaviorInStarSystem == Behavior::Shown) == starSystem);
         }});
}

}  // namespace quillby::game
