/*
 * Fills the out-of-moves buttons from two products. `Show` first decides whether the video may be
 * offered, then writes both move counts, and finally spreads the refill's boosters over the icon
 * slots. Most links are checked before use, so a layout may leave out parts that it doesn't need.
 * `GetSprite` turns a booster tile into its picture, from one of two sets.
 */
#include "game/level_ui/more_moves_button_handler.h"

#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/backend/sdk/session_manager.h"
#include "game/content/game_data.h"
#include "game/level_ui/running_level.h"
#include "game/services/advertising.h"
#include "shared/config/client/client_configuration.h"
#include "shared/config/economy/products.h"

namespace quillby::game {

COMPONENT(MoreMovesButtonHandler);

void MoreMovesButtonHandler::Describe(Fields<MoreMovesButtonHandler>& fields) {
    fields.Base<Behaviour>();
    FIELD(m_buyMoreMoves);
    FIELD(m_adsMoreMoves);
    FIELD(m_movesAmount);
    FIELD(m_adMovesAmount);
    FIELD(m_boosterIcons);
    FIELD(m_boosterViews);
    FIELD(m_plusIcon);
    FIELD(m_spriteDisco);
    FIELD(m_spriteBomb);
    FIELD(m_spriteRocket);
    FIELD(m_spriteButterfly);
    FIELD(m_spriteDisco_20);
    FIELD(m_spriteBomb_20);
    FIELD(m_spriteRocket_20);
    FIELD(m_spriteButterfly_20);
}

// Both directions of the line cleaner share the rocket sprite. A tile that is no known booster is
// logged and gives null.
Ref<Sprite> MoreMovesButtonHandler::GetSprite(TileType tile, bool legacy) const {
    switch (tile) {
        case TileType::BoosterBomb: return legacy ? m_spriteBomb : m_spriteBomb_20;
        case TileType::BoosterLightning: return legacy ? m_spriteDisco : m_spriteDisco_20;
        case TileType::BoosterLineCleanerHorizontal:
        case TileType::BoosterLineCleanerVertical: return legacy ? m_spriteRocket : m_spriteRocket_20;
        case TileType::BoosterButterfly: return legacy ? m_spriteButterfly : m_spriteButterfly_20;
        default: break;
    }
    Log::Error("Unsupported booster configured!");
    return nullptr;
}

void MoreMovesButtonHandler::Show(const SoftIAP& refill, const SoftIAP& adRefill) {
    const auto client = GameData::Get()->GetClientConfiguration();
    // With this option on, the video is withheld as soon as the counter is above zero. Without an
    // `oomV2` section the defaults of `OutOfMovesV2` apply.
    const bool basePriceOnly =
        RunningOutOfMovesCounter() > 0 && client->oomV2.value_or(OutOfMovesV2()).showAdsOnlyForBasePrice;
    const int64_t adMoves = MovesIn(adRefill.items);

    const Ref<SessionManager> sdk = SessionManager::Instance();
    // The checks run from left to right and stop at the first that fails, so advertising is asked
    // only with an initialized session and a reachable network.
    const bool showAd =
        sdk->IsSessionInitialized() && sdk->InternetReachability() != NetworkReachability::NotReachable &&
        Advertising::IsReady(AdPlacementNames::PlacementVideoRewardExtraTurns) && !basePriceOnly && adMoves > 0;
    if (m_adsMoreMoves) m_adsMoreMoves->SetActive(showAd);
    // Reported only when the video is on offer, so that a hidden button doesn't count as a shown
    // placement.
    if (showAd) Advertising::AdsPlacementShown(AdPlacementNames::PlacementVideoRewardExtraTurns);
    if (m_buyMoreMoves) m_buyMoreMoves->SetActive(true);

    if (m_movesAmount) m_movesAmount->SetText("+" + std::to_string(MovesIn(refill.items)));
    if (m_adMovesAmount) m_adMovesAmount->SetText("+" + std::to_string(adMoves));
    const std::vector<TileType>& spawns = refill.coreTileSpawns;
    if (m_plusIcon) m_plusIcon->SetActive(!spawns.empty());
    // The views set the number of slots: with two spawns and three views, slots 0 and 1 are shown
    // and slot 2 is hidden. Spawns beyond the last view are not shown.
    for (size_t slot = 0; slot < m_boosterViews.size(); ++slot) {
        const bool shown = slot < spawns.size();
        if (m_boosterViews[slot]) m_boosterViews[slot]->SetActive(shown);
        // The icons are a list of their own and may be shorter than the views, hence the separate
        // bounds check.
        if (shown && slot < m_boosterIcons.size() && m_boosterIcons[slot]) {
            m_boosterIcons[slot]->SetSprite(GetSprite(spawns[slot], client->legacyGameplay));
        }
    }
}

}  // namespace quillby::game
