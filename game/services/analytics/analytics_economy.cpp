/*
 * Reports how consumables are spent and gained, along with purchases, shop visits, offers and
 * video adverts. For consumables, the economy configuration decides between an item event and a
 * currency event, and the two carry different arguments. Uses also carry the progress of the level
 * being played, when there is one. The player's state and the guard against exceptions come from
 * Report, whose lambdas run before it returns and can therefore capture by reference.
 */
#include "game/backend/player.h"
#include "game/content/game_data.h"
#include "game/services/analytics/analytics.h"
#include "game/services/analytics/level_statistics.h"
#include "game/services/analytics/names.h"
#include "game/services/screen_context.h"
#include "shared/config/economy/economy_configuration.h"
#include "shared/rules/gamelogic.h"

namespace quillby::game {
namespace {

using Args = Analytics::Args;

// The group of a consumable that is reported as an item; none for one that is reported as a currency.
std::optional<InventoryGroup> ItemGroupOf(const std::string& type) {
    // Without an economy configuration, or for a type it does not know, the answer is none, and
    // the consumable is reported as a currency.
    const auto economy = GameData::Get()->GetEconomyConfiguration();
    const ConsumableConfig* config = economy ? economy->FindConsumable(type) : nullptr;
    return config && config->IsItemForAnalytics() ? std::optional(config->group) : std::nullopt;
}

void AddCurrency(Args& args, const std::string& type, int64_t free, int64_t paid) {
    args.Add("currency", Analytics::GetConsumableName(type));
    args.Add("amount_cur_free", free);
    args.Add("amount_cur_paid", paid);
    // The total is sent beside its parts: 30 free and 20 paid give 50.
    args.Add("amount_cur_total", free + paid);
}

void AddLevelProgress(Args& args, bool withMoves) {
    const rules::Gamelogic* gamelogic = ScreenContext::Current().Gamelogic();
    // Off a level there are no game rules to ask, so the event goes out without these arguments
    // rather than with zeros.
    if (!gamelogic) return;
    const rules::GameStats& stats = gamelogic->GameStats();
    args.Add("objective_cleared", LevelStatistics::ClearedPercentage(*gamelogic, stats.objectivesCollected));
    // Item uses ask for the moves, currency uses do not.
    if (withMoves) args.Add("moves_used", stats.moves);
}

std::string_view OriginOf(const Vantor::Billing::Product& product) {
    // The shop source comes from what the player object holds for this product, so a purchase and
    // its failure are both traced to the place that led there.
    return AnalyticsName(Player::Instance()->GetPurchaseShopSource(product));
}

}  // namespace

void Analytics::CurrencyUsed(const std::string& type, int64_t amountSpentFree, int64_t amountSpentPaid,
                             CurrencyUseAction action, CurrencyUseTarget target, int64_t amountGained,
                             const Detail& detail, std::optional<ShopOpenSource> shopOpenSource) {
    // The group doubles as the switch: when there is one, the item event is sent and the currency
    // event below is not reached.
    if (const std::optional<InventoryGroup> group = ItemGroupOf(type)) {
        return Report("item_use", [&](Args& args) {
            // Stars are the exception among items. They send "stars" and the caller's detail,
            // where another item sends its group and its name, and its detail is dropped.
            const bool isStars = type == ConsumableType::Stars;
            args.Add("amount_item", amountSpentFree + amountSpentPaid);
            // An item's action is what it was used for. The currency event sends the target one
            // level lower, as "action_sub1".
            args.Add("action", AnalyticsName(target));
            args.Add("action_sub1", isStars ? "stars" : AnalyticsName(*group));
            args.Add("action_sub2", isStars ? detail : GetConsumableName(type));
            AddLevelProgress(args, true);
        });
    }
    Report("currency_use", [&](Args& args) {
        AddCurrency(args, type, amountSpentFree, amountSpentPaid);
        args.Add("amount_item", amountGained);
        args.Add("action", AnalyticsName(action));
        args.Add("action_sub1", AnalyticsName(target));
        args.Add("action_sub2", detail);
        // Left out when the caller gave no source, so the absence of the argument means that no
        // shop source was named.
        if (shopOpenSource) args.Add("origin_element", AnalyticsName(*shopOpenSource));
        AddLevelProgress(args, false);
    });
}

void Analytics::CurrencyGained(const std::string& type, int64_t amountGainedFree, int64_t amountGainedPaid,
                               CurrencyGainAction action, CurrencyGainSource source, const Detail& detail) {
    // Same choice as in CurrencyUsed, so a consumable falls on the same side whether it is gained
    // or spent.
    if (const std::optional<InventoryGroup> group = ItemGroupOf(type)) {
        return Report("item_gain", [&](Args& args) {
            args.Add("amount_item", amountGainedFree + amountGainedPaid);
            args.Add("action", AnalyticsName(source));
            args.Add("action_sub1", AnalyticsName(*group));
            args.Add("action_sub2", GetConsumableName(type));
            // The name already takes "action_sub2" here, so the detail moves down to
            // "action_sub3".
            args.Add("action_sub3", detail);
        });
    }
    Report("currency_gain", [&](Args& args) {
        AddCurrency(args, type, amountGainedFree, amountGainedPaid);
        args.Add("action", AnalyticsName(action));
        args.Add("action_sub1", AnalyticsName(source));
        args.Add("action_sub2", detail);
    });
}

void Analytics::IAPPurchased(const Vantor::Billing::Product& product,
                             const std::optional<Vantor::Billing::PurchaseDetails>& details,
                             const std::string& purchaseId) {
    Report("iap", [&](Args& args) {
        args.Add("iap_receipt_id", purchaseId);
        args.Add("iap_product_id", product.VirtualProductName);
        args.Add("iap_category", "coins");
        // The amount is in millionths of a dollar: 4990000 becomes 4.99. The division is done in
        // double and narrowed to float afterwards, which keeps the large whole number exact until
        // then.
        args.Add("price", details ? static_cast<float>(double(details->UsdPrice.AmountMicros) / 1e6) : 0.0f);
        args.Add("offer", 0);
        args.Add("origin_element", OriginOf(product));
        // Sends the count before this purchase and then raises it: the first purchase reports 0
        // and leaves 1 for the next.
        args.Add("iap_previous_purchases", Counters().iapPurchases++);
    });
}

void Analytics::IAPPurchaseFailed(const Vantor::Billing::PurchaseInfo& info, const std::string& error) {
    Report("iap_fail", [&](Args& args) {
        args.Add("error_msg", error);
        args.Add("iap_receipt_id", info.PurchaseId);
        args.Add("iap_product_id", info.Product.VirtualProductName);
        args.Add("origin_element", OriginOf(info.Product));
        // Read without raising it, so a failure between two purchases does not shift the numbers
        // of later ones.
        args.Add("iap_previous_purchases", Counters().iapPurchases);
    });
}

void Analytics::ShopOpened(ShopOpenSource source, const Detail& detail) {
    const auto addFacts = [&](Args& args) {
        args.Add("origin_element", AnalyticsName(source));
        args.Add("shop_type", "iap");
        args.Add("detail", detail);
    };
    // The event is named "shop_open", but a failure is logged as "shop".
    Report("shop_open", addFacts, "shop");
}

void Analytics::OutOfCoins(ShopOpenSource source, const Detail& detail) {
    Report("out_of_hc_popup", [&](Args& args) {
        args.Add("origin_element", AnalyticsName(source));
        args.Add("detail", detail);
    });
}

void Analytics::OutOfStars(const Detail& detail) {
    Report("out_of_stars", [&](Args& args) { args.Add("detail", detail); });
}

void Analytics::OfferShown(const std::string& offerId, OfferEntryPoint entryPoint) {
    Report("offer_shown", [&](Args& args) {
        args.Add("offer_type", offerId);
        args.Add("offer_entry_point", AnalyticsName(entryPoint));
    });
}

void Analytics::VideoAdShown(const std::string& uniqueId, const std::string& placement, bool finished,
                             Vantor::Ads::RewardResult result, float time) {
    // One method serves both events so that the start and the completion share the id and
    // placement by which they can be matched.
    Report(finished ? "videoad_completed" : "videoad_started", [&](Args& args) {
        args.Add("ad_unique_id", uniqueId);
        args.Add("ad_placement", placement);
        // A video that has just started has no result or duration yet, so its event ends here.
        if (!finished) return;
        args.Add("ad_result", result);
        args.AddFixed("ad_duration", time, 1);
    });
}

void Analytics::SurveyShown(const std::string& id) {
    Report("survey_shown", [&](Args& args) { args.Add("placement", id); });
}

void Analytics::LevelUp() {
    // Carries the player's state alone, with no facts of its own.
    Report("level_up");
}

}  // namespace quillby::game
