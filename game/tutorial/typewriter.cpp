/*
 * Reveals a label's text by animating how many of its characters are visible. OnStart launches
 * CoReveal, which hides the text, waits out an optional delay and runs a tween from zero to the
 * character count. Skip stops both the routine and the tween and shows the rest. m_isAnimating is
 * shared by all three.
 */
#include "game/tutorial/typewriter.h"

#include "base/text.h"
#include "engine/ui/text.h"
#include "game/audio/audio_wrapper.h"
#include "game/content/game_data.h"

namespace quillby::game {
namespace {

// More than any line holds.
constexpr int ALL_CHARACTERS = 99999;

}  // namespace

COMPONENT(Typewriter);

void Typewriter::Describe(Fields<Typewriter>& fields) {
    fields.Base<Behaviour>();
    FIELD(m_speed);
    FIELD(m_characterAppearAudioEvent);
    FIELD(m_preDelay);
}

void Typewriter::OnAwake() {
    m_label = GetComponent<Text>();
}

void Typewriter::OnStart() {
    // The flag starts out true; a Skip before this point clears it, and the reveal then never
    // starts.
    if (m_isAnimating) m_animCo = RunRoutine(this, CoReveal());
}

Steps Typewriter::CoReveal() {
    m_isAnimating = true;
    const int total = m_label ? m_label->CharacterCount() : 0;
    if (m_label) m_label->SetMaxVisibleCharacters(0);

    const auto config = GameData::Get()->GetClientConfiguration();
    if (m_preDelay > 0 && config->useDialogTextPreDelay) {
        co_yield Co::Wait(m_preDelay / std::max(config->dialogSpeedMultiplier, 0.01f));
    }
    const float speed = std::max(m_speed * config->dialogTextSpeedMultiplier, 0.01f);
    // With 60 characters and a combined speed of 2 this gives 60 / 30 / 2 = 1 second. The floor of
    // 0.01 above keeps the division away from zero.
    const float seconds = static_cast<float>(total) / CHARACTERS_PER_SECOND / speed;
    m_tween = Tween::Value(this, 0, static_cast<float>(total), seconds, [this](float value) {
                  const int visible = static_cast<int>(value);
                  // Several ticks can truncate to the same count; leaving early gives one sound
                  // per change, not one per tick.
                  if (!m_label || visible == m_label->MaxVisibleCharacters()) return;
                  m_label->SetMaxVisibleCharacters(visible);
                  PostSound(Trim(m_characterAppearAudioEvent), m_label);
              }).OnComplete({this, &Typewriter::ShowAll});
    co_yield Co::Wait(m_tween);

    m_isAnimating = false;
    OnFinished();
}

void Typewriter::ShowAll() {
    if (m_label) m_label->SetMaxVisibleCharacters(ALL_CHARACTERS);
}

void Typewriter::Skip() {
    if (m_animCo.IsRunning()) {
        // Stopped first, so that the end of CoReveal cannot raise OnFinished in addition to the
        // call below.
        m_animCo.Stop();
        m_tween.Cancel();
    }
    m_animCo = {};
    m_tween = {};
    m_isAnimating = false;
    ShowAll();
    OnFinished();
}

}  // namespace quillby::game
