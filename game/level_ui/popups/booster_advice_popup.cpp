/*
 * Advises the player to use a booster before a level. `ShouldShow` goes through the configured
 * boosters and leaves its findings in three flags; `SetContent` narrows them down to one, and
 * `OnUseclicked` selects that booster in the level start popup. The flags are the link between
 * these steps, so `ShouldShow` has to run before the content is set. Showing the popup also starts
 * its cooldown.
 */
#include "game/level_ui/popups/booster_advice_popup.h"

#include "engine/animation/animation.h"
#include "engine/scene/frame_time.h"
#include "game/backend/inventory.h"
#include "game/backend/player.h"
#include "game/content/game_data.h"
#include "game/content/localization/localization_screenshots.h"
#include "game/flow_api/level_flow.h"
#include "game/level_ui/popups/level_start_popup.h"
#include "game/level_ui/pre_game_booster_view.h"
#include "shared/config/client/client_configuration.h"
#include "shared/meta/meta_game.h"

namespace quillby::game {

namespace {

// These have to match the ids in the configuration, and the one advised is passed to
// `SelectBooster` as it stands.
constexpr char DISCO[] = "PreGameBoosterLightning";
constexpr char ROCKET_BOMB[] = "PreGameBoosterRocketBomb";
constexpr char PAPER_PLANES[] = "PreGameBoosterDoublePlane";
constexpr int ATTEMPTS_BETWEEN_ADVICE = 5;

// An effect runs while its end lies after the meta game's present time. Without a meta game none
// is running.
bool IsEffectRunning(TemporaryEffectGroup group) {
    const Ref<meta::MetaGame> metaGame = Player::Instance()->MetaGame();
    return metaGame && metaGame->Inventory().GetTemporaryEffectEndTime(group) > metaGame->Now();
}

}  // namespace

COMPONENT(BoosterAdvicePopup);

void BoosterAdvicePopup::Describe(Fields<BoosterAdvicePopup>& fields) {
    fields.Base<Popup>();
    FIELD(m_animation);
    METHOD(OnUseclicked);
}

int BoosterAdvicePopup::GetLevelAttempts() {
    const Ref<Player> player = Player::Instance();
    return player ? player->Data().localData.analytics.levelAttempts : 0;
}

// This is more than a query: past the cooldown it resets the three flags and fills them again. The
// advice exists only in a legacy game.
bool BoosterAdvicePopup::ShouldShow(const ILevelFlow* levelFlow) {
    const Ref<GameData> gameData = GameData::Get();
    const auto client = gameData->GetClientConfiguration();
    if (!gameData->IsLegacy()) return false;

    LocalData& localData = Player::Instance()->Data().localData;
    // Whole minutes, rounded down: 119 seconds count as 1, so a cooldown of 2 minutes holds until
    // 120 seconds have passed.
    const auto minutesSinceShown =
        static_cast<int64_t>((FrameTime::UtcNow() - localData.lastShownBoosterAdvicePopup).TotalSeconds()) / 60;
    if (minutesSinceShown < client->boosterAdvicePopupCooldownInMins) return false;

    const int attempts = GetLevelAttempts();
    const int64_t lives = Player::GetEnergy();
    // Cleared here so that findings from an earlier call don't mix with this one.
    sm_DiscoAvailable = sm_RocketBombAvailable = sm_PaperPlanesAvailable = false;
    bool noneAvailable = true;
    bool anyOwned = false;

    const auto config = gameData->GetStaticConfiguration();
    const int level = Player::Instance()->CurrentLevelNumber();
    for (const PreGameBoosterConfig& booster : config->preGameBoosters) {
        // Boosters that are missing from this list play no part in the advice.
        if (std::ranges::count(config->nonRewardPreGameBoosters, booster.id) == 0) continue;
        // One free booster is enough to cancel the advice altogether. Without a level flow this
        // check is skipped.
        if (levelFlow && levelFlow->IsFreePreGameBooster({booster.id, PreGameBooster::Source::Level})) {
            Log::Info("No booster advice with {} lives after {} tries: {} is free", lives, attempts, booster.id);
            return false;
        }
        const int unlockLevel = client->GetFeatureUnlockLevel(booster.FeatureId());
        // A booster without a price type has no inventory entry to look up and counts as not
        // owned.
        const int64_t owned = booster.price.type.empty() ? 0 : Inventory::GetAmount(booster.price.type);
        const bool isUnlocked = level >= unlockLevel;

        const TemporaryEffectGroup group = PreGameBoosterView::TemporaryEffectGroupOf(booster.id);
        // Available means unlocked, with a temporary effect that isn't running yet. Owning it is a
        // further condition for its flag, but not for `noneAvailable`.
        if (group != TemporaryEffectGroup::None && isUnlocked && !IsEffectRunning(group)) {
            noneAvailable = false;
            if (owned >= 1) {
                if (booster.id == DISCO) sm_DiscoAvailable = true;
                if (booster.id == ROCKET_BOMB) sm_RocketBombAvailable = true;
                if (booster.id == PAPER_PLANES) sm_PaperPlanesAvailable = true;
            }
        }
        // Counts any owned and unlocked booster, even one whose effect is running.
        if (owned >= 1 && isUnlocked) anyOwned = true;
    }

    Log::Info("Booster advice with {} lives after {} tries: any owned {}, none available {}", lives, attempts,
              anyOwned ? "True" : "False", noneAvailable ? "True" : "False");
    if (noneAvailable || !anyOwned) return false;
    // The last life is reason enough, whatever the number of attempts.
    if (lives == 1) {
        Log::Warning("Booster advice on the last life");
        return true;
    }
    // True after 5, 10, 15 attempts and so on. The check for more than zero is needed because 0
    // would also divide evenly.
    return attempts > 0 && attempts % ATTEMPTS_BETWEEN_ADVICE == 0;
}

// Leaves at most one flag set: disco comes before rocket and bomb, and those before paper planes.
// If the latter two are both available, only rocket and bomb remains.
void BoosterAdvicePopup::ResolvePriority() {
    if (sm_DiscoAvailable) {
        sm_RocketBombAvailable = sm_PaperPlanesAvailable = false;
    } else if (sm_RocketBombAvailable) {
        sm_PaperPlanesAvailable = false;
    }
}

void BoosterAdvicePopup::SetContent(ContentTable content) {
    Popup::SetContent(content);
    // The cooldown in `ShouldShow` is measured from this moment.
    Player::Instance()->Data().localData.lastShownBoosterAdvicePopup = FrameTime::UtcNow();
    // Has to come before the tags are filled, or several boosters could show at once.
    ResolvePriority();
    SetTagContent("boosterDisco", sm_DiscoAvailable);
    SetTagContent("boosterRocketBomb", sm_RocketBombAvailable);
    SetTagContent("boosterPaperPlanes", sm_PaperPlanesAvailable);
}

void BoosterAdvicePopup::OnUseclicked() {
    const char* advised = sm_DiscoAvailable         ? DISCO
                          : sm_RocketBombAvailable  ? ROCKET_BOMB
                          : sm_PaperPlanesAvailable ? PAPER_PLANES
                                                    : nullptr;
    // If the level start popup isn't open or no flag is set, the click just closes this popup.
    if (const Ref<LevelStartPopup> levelStart = PopupHost::Get<LevelStartPopup>(); levelStart && advised)
        levelStart->SelectBooster(advised);
    Close();
}

void BoosterAdvicePopup::OnEnabled() {
    Popup::OnEnabled();
    if (m_animation) RunRoutine(this, CoAnimate());
}

Steps BoosterAdvicePopup::CoAnimate() {
    m_animation->Play("OutOfEnergyPopup_heart_show");
    co_yield Co::Wait(1.f);
    // Checked again, since the animation may have gone during the second of waiting.
    if (m_animation) m_animation->Play("OutOfEnergyPopup_heart_idle");
}

Steps BoosterAdvicePopup::CoIterateLocalizationScreenshotContent(Ref<LocalizationScreenshots> screenshots) {
    bool* const flags[] = {&sm_DiscoAvailable, &sm_RocketBombAvailable, &sm_PaperPlanesAvailable};
    for (size_t shown = 0; shown < std::size(flags); ++shown) {
        // Sets exactly one flag per picture, so `ResolvePriority` leaves it alone. In the second
        // pass only rocket and bomb is on, and the name of the picture ends in "/2".
        for (size_t flag = 0; flag < std::size(flags); ++flag) *flags[flag] = flag == shown;
        // Sets the same content again, so that the tags take up the changed flags.
        SetContent(Content());
        co_yield TakeScreenshotOf(this, screenshots,
                                  "UI/BoosterAdvicePopip/" + TemplateNameOf(*this) + "/" + std::to_string(shown + 1));
    }
}

}  // namespace quillby::game
