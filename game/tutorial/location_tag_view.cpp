/*
 * Dresses a badge for its tag, hiding it for None, and celebrates a new location when told that
 * the line is up. SetTag has to come before Appeared, which acts on the tag stored there.
 */
#include "game/tutorial/location_tag_view.h"

#include "engine/ui/image.h"
#include "game/audio/audio_wrapper.h"
#include "game/backend/player.h"
#include "game/content/localization/localized_text.h"
#include "shared/config/lookup.h"

namespace quillby::game {

COMPONENT(LocationTagView);

void LocationTagView::TagConfig::Describe(Fields<TagConfig>& fields) {
    FIELD(tag);
    FIELD(background);
}

void LocationTagView::Describe(Fields<LocationTagView>& fields) {
    fields.Base<Behaviour>();
    FIELD(m_background);
    FIELD(m_label);
    FIELD(m_configs);
    FIELD(m_unlockFx);
    FIELD(m_newLocationAnimation);
}

void LocationTagView::OnAwake() {
    // SetTag can run before the object wakes, and hiding the parts now would undo what it showed.
    if (m_isInitialized) return;
    if (m_background) m_background->SetEnabled(false);
    if (m_label) m_label->SetEnabled(false);
    if (m_newLocationAnimation) m_newLocationAnimation->SetActive(false);
}

void LocationTagView::SetTag(LocationTag tag) {
    m_isInitialized = true;
    m_tag = tag;
    const bool shows = tag != LocationTag::None;
    if (m_background) m_background->SetEnabled(shows);
    if (m_label) m_label->SetEnabled(shows);
    if (m_newLocationAnimation) m_newLocationAnimation->SetActive(false);
    // A tag without an entry leaves the sprite as it was.
    if (const TagConfig* config = FindBy(m_configs, &TagConfig::tag, tag); config && m_background) {
        m_background->SetSprite(config->background);
    }
    if (m_label) m_label->SetText(fmt::format("LOCATIONS/Tags/{}", tag));
}

void LocationTagView::Appeared() {
    // At the start of the content a new location gets its badge but no celebration.
    if (m_tag != LocationTag::NewLocation || Player::Instance()->IsStartOfContent()) return;
    if (m_newLocationAnimation) m_newLocationAnimation->SetActive(true);
    // Without a background the effects play on the view itself.
    TimedFX::Run(m_background ? Ref<SceneElement>(m_background) : Ref<SceneElement>(this), m_unlockFx);
    PostSound("sfx/ui/ui_unlocklocation", this);
}

}  // namespace quillby::game
