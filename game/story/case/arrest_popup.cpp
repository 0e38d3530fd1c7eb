/*
 * Stages an arrest: the player's character and those arrested are placed in a prison scene, with a
 * line that names them. SetContent reads "player" and "arrests", creates the characters and fills
 * the name tags. CoAppear and CoDisappear then play the clips and report the popup as appeared or
 * gone only once the animator has stopped.
 */
#include "game/story/case/arrest_popup.h"

#include "engine/ui/image.h"
#include "game/audio/audio_wrapper.h"
#include "game/audio/music_director_events.h"
#include "game/content/content_database.h"
#include "game/content/story/character_data.h"
#include "game/content/story/location_data.h"

namespace quillby::game {
namespace {

constexpr std::string_view ARREST_SOUND = "sfx/ui/ui_case_killer_arrested";
constexpr std::string_view PRISON = "LOC_PrisonCell";
// The most names that the text takes; further characters are still shown, but not named.
constexpr int NAMED = 3;

}  // namespace

COMPONENT(ArrestPopup);

void ArrestPopup::Describe(Fields<ArrestPopup>& fields) {
    fields.Base<Popup>();
    FIELD(m_animator);
    FIELD(m_background);
    FIELD(m_playerCharacterContainer);
    FIELD(m_arrestedCharacterContainers);
    FIELD(m_fx);
    FIELD(m_closeDelayAfterDisappear);
    METHOD(CloseClicked);
    METHOD(SpawnEffects);
}

void ArrestPopup::SetContent(ContentTable content) {
    Popup::SetContent(std::move(content));
    if (const Ref<LocationData> prison = ContentDatabase::FindLocation(std::string(PRISON)); prison && m_background) {
        if (prison->Picture()) m_background->SetSprite(prison->Picture());
    }
    const std::string player = GetContentValue<std::string>("player", std::string(DEFAULT_PLAYER));
    // The default covers a player value that is present but empty as well as one that is missing.
    CreateCharacterVisuals(ContentDatabase::FindCharacter(player.empty() ? std::string(DEFAULT_PLAYER) : player),
                           m_playerCharacterContainer, CharacterExpression::Happy);

    const auto arrests = GetContentValue<std::vector<std::string>>("arrests");
    // With more arrests than containers the places are reused in turn: three arrests in two
    // containers go to 0, 1 and 0. The check for empty containers also keeps the modulo from
    // dividing by zero.
    for (size_t n = 0; n < arrests.size() && !m_arrestedCharacterContainers.empty(); ++n) {
        CreateCharacterVisuals(ContentDatabase::FindCharacter(arrests[n]),
                               m_arrestedCharacterContainers[n % m_arrestedCharacterContainers.size()],
                               CharacterExpression::Angry);
    }
    // A single name is the whole text. Several use a format chosen by their number, capped at
    // NAMED: five arrests take the format for 3 and fill name1 to name3. With no arrests the tags
    // stay unset.
    if (arrests.size() == 1) {
        SetTagContent("nameFormat", CharacterData::GetLocalizationName(arrests.front()));
    } else if (arrests.size() > 1) {
        SetTagContent("nameFormat", fmt::format("{}{}", NAME_FORMAT_PREFIX, std::min<size_t>(arrests.size(), NAMED)));
        for (size_t n = 0; n < arrests.size() && n < NAMED; ++n) {
            SetTagContent(fmt::format("name{}", n + 1), CharacterData::GetLocalizationName(arrests[n]));
        }
    }
}

Ref<SceneObject> ArrestPopup::CreateCharacterVisuals(Ref<CharacterData> characterData, Ref<RectTransform> parent,
                                                     CharacterExpression expression) {
    if (!characterData || !parent) return nullptr;
    // The qualifier is needed, since the member of the same name would otherwise hide the free
    // function.
    const auto [data, visuals] = game::CreateCharacterVisuals(characterData->Id(), parent);
    if (!visuals) return nullptr;
    if (characterData->Visuals()) visuals->SetExpression(expression);
    return visuals->GetSceneObject();
}

Steps ArrestPopup::CoAppear() {
    if (const Ref<IAudioWrapper> audio = AudioWrapper::Instance()) audio->PostEvent(ARREST_SOUND, this);
    MusicDirectorEvents::AnnounceGameEvent(MusicDirectorEvents::GameEventType::KILLER_ARRESTED, 0, {});
    // A missing clip is skipped, and the wait below then ends as soon as the animator is idle.
    if (m_animator && m_animator->HasClip("appear")) m_animator->Restart("appear");
    co_yield CoWaitForAnimator();
    OnAppeared();
}

Steps ArrestPopup::CoDisappear() {
    if (m_animator && m_animator->HasClip("disappear")) m_animator->Restart("disappear");
    co_yield CoWaitForAnimator();
    // Holds the popup for a moment after its clip, before it counts as gone.
    if (m_closeDelayAfterDisappear > 0) co_yield Co::Wait(m_closeDelayAfterDisappear);
    OnDisappeared();
}

Steps ArrestPopup::CoWaitForAnimator() {
    if (!m_animator) co_return;
    // The lambda keeps its own reference to the animator, and one that has become empty counts as
    // finished, so the popup cannot wait forever on it.
    co_yield Co::WaitUntil([animator = m_animator] { return !animator || !animator->IsPlaying(); });
}

void ArrestPopup::CloseClicked() {
    Close();
}

void ArrestPopup::SpawnEffects() {
    TimedFX::Run(GetSceneObject(), m_fx);
}

}  // namespace quillby::game
