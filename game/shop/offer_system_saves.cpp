// The offers that the save keeps: those triggered, and when each placement's last one came and rests until.

#include "game/shop/offer_system.h"

#include <exception>
#include <ranges>
#include <string>
#include <vector>

#include "game/backend/player.h"

namespace quillby::game {
namespace {

// Only the order of the walk is set here. The slot in the arrays and in the stored lists comes
// from OfferPlacementToInt, which gives 0 for Meta and 1 for OutOfMoves, so a new placement needs
// that function and OFFER_PLACEMENTS_COUNT changed too.
constexpr Offer::Placement STORED_PLACEMENTS[] = {Offer::Placement::Meta, Offer::Placement::OutOfMoves};

}  // namespace

void OfferSystem::OfferTiming::Describe(Fields<OfferTiming>& fields) {
    FIELD(OfferID);
    FIELD(StartTime);
    FIELD(EndTime);
    FIELD(Sold);
}

void OfferSystem::OfferTimingList::Describe(Fields<OfferTimingList>& fields) {
    FIELD(OfferTimings);
}

void OfferSystem::TempOfferTimings::Describe(Fields<TempOfferTimings>& fields) {
    FIELD(timings);
}

void OfferSystem::TempTriggeredOffers::Describe(Fields<TempTriggeredOffers>& fields) {
    FIELD(offers);
}

// Having no player, an empty string or unreadable JSON all end the same way, with an empty list
// for each placement.
void OfferSystem::LoadTriggeredOfferTimings() {
    const Ref<Player> player = Player::ExistingInstance();
    const std::string json = player ? player->Data().localData.triggeredOfferTimingsJson : std::string();
    std::vector<OfferTimingList> timings;
    if (!json.empty()) {
        try {
            timings = FromJson<TempOfferTimings>(json, "the stored offer timings").timings;
        } catch (const std::exception& error) {
            Log::Warning("The stored offer timings could not be read: {}", error.what());
        }
    }
    // A list that is too short is dropped whole, not padded: one stored entry becomes two blank
    // ones. The take below guards the other side, so a longer list cannot write past the array.
    if (timings.size() < OFFER_PLACEMENTS_COUNT) timings.assign(OFFER_PLACEMENTS_COUNT, {});
    std::ranges::copy(timings | std::views::take(OFFER_PLACEMENTS_COUNT), m_offerTimings.begin());
    for (const Offer::Placement placement : STORED_PLACEMENTS) UpdateTriggeredOfferTimings(placement);
}

void OfferSystem::LoadTriggeredOffer() {
    // Cleared before the early returns, so that a save without offers leaves none from before.
    m_triggeredOffer = {};
    const Ref<Player> player = Player::ExistingInstance();
    const std::string json = player ? player->Data().localData.triggeredOfferJson : std::string();
    if (json.empty()) return;
    std::vector<Offer> offers;
    try {
        offers = FromJson<TempTriggeredOffers>(json, "the stored offers").offers;
    } catch (const std::exception& error) {
        Log::Warning("The stored offers could not be read: {}", error.what());
    }
    // This also catches a failed read, which leaves the vector empty; the indexing below needs
    // both entries.
    if (offers.size() < OFFER_PLACEMENTS_COUNT) return;
    for (const Offer::Placement placement : STORED_PLACEMENTS) {
        const Offer& offer = offers[OfferPlacementToInt(placement)];
        if (!offer.OfferID.empty()) m_triggeredOffer[OfferPlacementToInt(placement)] = offer;
        // A restored offer shows as its button, not as a popup.
        if (UpdateTriggeredOffer(placement)) m_hasShownOfferPopup = true;
    }
}

void OfferSystem::SaveTriggeredOfferTimings() {
    const Ref<Player> player = Player::ExistingInstance();
    if (!player) return;
    player->Data().localData.triggeredOfferTimingsJson =
        ToJson(TempOfferTimings{{m_offerTimings.begin(), m_offerTimings.end()}});
    player->TrySave();
}

void OfferSystem::SaveTriggeredOffer() {
    const Ref<Player> player = Player::ExistingInstance();
    if (!player) return;
    TempTriggeredOffers stored;
    // A placement without an offer still gets a blank entry, because position alone tells the
    // placements apart. With only an out-of-moves offer live, the list is a blank and then the
    // offer, and loading finds it at index 1.
    for (const auto& offer : m_triggeredOffer) stored.offers.push_back(offer.value_or(Offer()));
    player->Data().localData.triggeredOfferJson = ToJson(stored);
    player->TrySave();
}

}  // namespace quillby::game
