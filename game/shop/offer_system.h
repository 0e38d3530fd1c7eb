#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/time.h"
#include "game/backend/sdk/vantor/billing.h"
#include "game/backend/system_dependency_manager.h"
#include "game/common/level_end_reason.h"
#include "game/prelude.h"
#include "game/services/analytics/analytics.h"
#include "shared/config/client/shop_config.h"
#include "shared/config/economy/products.h"

namespace quillby::game {

class OfferPopup;

// Decides when the player is offered a discounted product. The configuration's offers each name an event that
// triggers them, a placement (the map's screens, or the out-of-moves popup), the product sold and a product whose
// price shows the discount. The first offer whose rule matches lives for its duration, and its placement then rests
// for a cool-down; both survive a restart. An offer of the map shows its popup at once, and then its button.
//
//     if (OfferSystem::Instance()->IsTriggeredOfferVisible(Offer::Placement::Meta)) ...
class OfferSystem : public StartupSystem<OfferSystem> {
public:
    // `SingletonBehaviour`'s, made once in this class's file rather than in every caller.
    static Ref<OfferSystem> Instance();

    static constexpr int OFFER_PLACEMENTS_COUNT = 2;

    // When an offer of a placement was triggered, and until when its placement rests.
    struct OfferTiming {
        static void Describe(Fields<OfferTiming>& fields);

        DateTime ShowTime() const { return ReadTime(StartTime); }
        DateTime ClearTime() const { return ReadTime(EndTime); }
        // One fixed form, whatever the device's language; text that cannot be read is the earliest time.
        static std::string WriteTime(DateTime time) { return time.ToString(); }
        static DateTime ReadTime(const std::string& text) { return DateTime::Parse(text).value_or(DateTime()); }

        std::string OfferID;
        std::string StartTime;
        std::string EndTime;
        bool Sold = false;
    };
    struct OfferTimingList {
        static void Describe(Fields<OfferTimingList>& fields);

        std::vector<OfferTiming> OfferTimings;
    };
    struct TempOfferTimings {
        static void Describe(Fields<TempOfferTimings>& fields);

        std::vector<OfferTimingList> timings;
    };
    struct TempTriggeredOffers {
        static void Describe(Fields<TempTriggeredOffers>& fields);

        std::vector<Offer> offers;  // An offer without an id stands for none.
    };

    void Initialize(SystemDependencyManager& dependencyManager) override;

    const Offer* GetTriggeredOffer(Offer::Placement placement) const;
    void SetTriggeredOffer(Offer::Placement placement, std::optional<Offer> offer);
    const OfferTiming* GetTriggeredOfferTiming(Offer::Placement placement) const;
    bool IsTriggeredOfferSold(Offer::Placement placement) const;
    // Seconds; 0 for none or a sold one, negative once it has run out.
    double GetTriggeredOfferLifetime(Offer::Placement placement) const;
    // Both none unless both are in the store's catalogue.
    std::pair<std::optional<Vantor::Billing::Product>, std::optional<Vantor::Billing::Product>>
    GetTriggeredOfferAndReferenceProducts(Offer::Placement placement) const;
    bool IsTriggeredOfferVisible(Offer::Placement placement) const;
    static int CalculateDiscount(const Vantor::Billing::Product& product,
                                 const Vantor::Billing::Product& referenceProduct);
    std::optional<ContentTable> GetTriggeredOfferContent(Offer::Placement placement) const;
    // The popup's content of an offer, live or not; none unless both its products are in the store's catalogue.
    static std::optional<ContentTable> OfferContent(const Offer& offer);

    bool HasShownOfferPopup() const { return m_hasShownOfferPopup; }
    bool IsShowingOfferPopup() const { return m_isShowingOfferPopup; }

    void ShowOfferPopup(Analytics::OfferEntryPoint entryPoint, Offer::Placement placement);
    // The out-of-moves popup's offer was bought.
    void OfferPurchased(const HardIAP& iap, Offer::Placement placement);
    void CheatReset();

    // For tests and the developer panel: the events that trigger offers.
    void GameLoaded();
    void LevelCompleted(int levelNumber);
    void ConsumableUpdated();
    void OutOfMoves(int levelNumber);
    void MovesPurchased();
    Routine LevelStartPopupPreAppear(int levelNumber, LevelEndReason reason);

protected:
    void OnAwake() override;
    void OnDestroyed() override;

private:
    static int OfferPlacementToInt(Offer::Placement placement) { return placement == Offer::Placement::OutOfMoves; }

    void InitializeOffers();
    void LocalSaveLoaded();
    void LoadTriggeredOfferTimings();
    void LoadTriggeredOffer();
    void SaveTriggeredOfferTimings();
    void SaveTriggeredOffer();
    void TryTriggerOffer(Offer::Trigger triggerType, Offer::Placement placement, int64_t triggerValue,
                         Offer::Comparator comparator, bool canOpenOnPopups, const std::optional<std::string>& offerId);
    void UpdateTriggeredOfferTimings(Offer::Placement placement);
    bool UpdateTriggeredOffer(Offer::Placement placement);
    std::optional<Offer> GetNewOffer(Offer::Trigger triggerType, Offer::Placement placement, int64_t triggerValue,
                                     Offer::Comparator comparator, const std::optional<std::string>& offerId);
    void MarkSold(const HardIAP& iap, Offer::Placement placement);
    void SceneWillChange();
    bool ShouldTriggeredOfferWaitPopups(Offer::Placement placement) const;
    Steps CoShowTriggeredOfferPopup(bool canOpenOnPopups, Offer::Placement placement);
    Steps CoWaitWhileShowingOfferPopup();
    Steps CoWaitOfferPopupGone(Ref<OfferPopup> popup);

    int m_levelFailCount = 0;
    bool m_gameLoaded = false;
    float m_popupDelaySeconds = 1;
    std::array<OfferTimingList, OFFER_PLACEMENTS_COUNT> m_offerTimings;
    std::vector<Offer> m_availableOffers;
    bool m_hasShownOfferPopup = false;
    bool m_isShowingOfferPopup = false;
    std::array<std::optional<Offer>, OFFER_PLACEMENTS_COUNT> m_triggeredOffer;
};

}  // namespace quillby::game
