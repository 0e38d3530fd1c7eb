/*
 * Writes a case or secret report number into the text on its own object and hides the object when
 * the number is 0. UpdateValue does all the work; it runs once the login system is initialised and
 * again on progress and quest events, reading everything afresh each time.
 */
#include "game/widgets/case_number_label.h"

#include "game/backend/login/player_login_system.h"
#include "game/backend/player.h"
#include "game/content/localization/localized_text.h"
#include "game/content/story/story_data.h"
#include "game/services/game_events.h"
#include "shared/meta/meta_game.h"

namespace quillby::game {

COMPONENT(CaseNumberLabel);

void CaseNumberLabel::Describe(Fields<CaseNumberLabel>& fields) {
    fields.Base<Behaviour>();
    FIELD(m_localizationArgumentName);
    FIELD(m_isSecrets);
}

void CaseNumberLabel::OnStart() {
    PlayerLoginSystem::Instance()->DependencyManager().WaitInitialization({this, &CaseNumberLabel::UpdateValue});
    EventManager::Register<GameEvents::ProgressIncreased>(this, &CaseNumberLabel::UpdateValue);
    EventManager::Register<GameEvents::QuestsUpdated>(this, &CaseNumberLabel::UpdateValue);
}

void CaseNumberLabel::UpdateValue() {
    const Ref<Player> player = Player::ExistingInstance();
    // A call that comes before the player's data exists leaves the label as it was.
    if (!player || !player->MetaGame()) return;
    const meta::MetaGame& metaGame = *player->MetaGame();
    const MapStart map = MapStartProgress();

    int number = metaGame.ChapterProgress();
    // A map that opened at progress 12 keeps 12 here even when the player has since reached 13.
    if (map.chapterProgress > 0) number = map.chapterProgress;
    if (!m_isSecrets) {
        // Progress is a position in the progression, not the number to print, so it is turned into
        // a chapter id first. At 0 there is no chapter to look up.
        number = number > 0
                     ? ChapterData::GetCaseNameFormatAndNumber(metaGame.Progression().GetChapterId(number)).second
                     : 0;
    } else if (metaGame.CurrentSecretReport()) {
        int progress = metaGame.SecretReportProgress();
        if (map.secretReportProgress > 0) progress = map.secretReportProgress;
        const ProgressionConfiguration& progression = metaGame.Progression();
        number = progression.GetSecretReportOrderNumber(progression.GetSecretReportId(progress));
    }

    // A localized text without an argument name falls through to the plain text.
    if (const Ref<LocalizedText> localized = GetComponent<LocalizedText>();
        localized && !m_localizationArgumentName.empty()) {
        localized->SetArgument(m_localizationArgumentName, std::to_string(number));
    } else if (const Ref<Text> label = GetComponent<Text>()) {
        label->SetText(std::to_string(number));
    }
    GetSceneObject()->SetActive(number > 0);
}

}  // namespace quillby::game
