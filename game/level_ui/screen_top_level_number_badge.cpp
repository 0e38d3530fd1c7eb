#include "game/level_ui/screen_top_level_number_badge.h"

#include "engine/ui/canvas.h"
#include "game/events/secrets_progress_bar.h"
#include "game/level_ui/level_difficulty_variants.h"
#include "shared/config/board/board_enums.h"

namespace quillby::game {

COMPONENT(ScreenTopLevelNumberBadge);

void ScreenTopLevelNumberBadge::Describe(Fields<ScreenTopLevelNumberBadge>& fields) {
    fields.Base<Behaviour>();
    FIELD(m_normalContent);
    FIELD(m_hardContent);
    FIELD(m_extremeContent);
    FIELD(m_secretsButton);
    FIELD(m_secretsProgressBar);
    METHOD(SecretsButtonClicked);
    METHOD(CasesButtonClicked);
}

void ScreenTopLevelNumberBadge::OnAwake() {}
void ScreenTopLevelNumberBadge::OnEnabled() {}
void ScreenTopLevelNumberBadge::Init() {}
void ScreenTopLevelNumberBadge::OnPopupStackChanged() {}
void ScreenTopLevelNumberBadge::ApplySorting() {}
void ScreenTopLevelNumberBadge::SecretsButtonClicked() {}
void ScreenTopLevelNumberBadge::CasesButtonClicked() {}

void ScreenTopLevelNumberBadge::OnNextLevelDifficulty(LevelDifficultyLabel label) {
    LevelDifficultyVariants::ShowVariant(label, m_normalContent, m_hardContent, m_extremeContent);
}

}  // namespace quillby::game
