#include "standins/device/commerce.h"

#include "base/crypto.h"
#include "engine/platform/preferences.h"
#include "standins/device/later.h"

namespace quillby::standins {
namespace {

using engine::Callback;
using engine::Preferences;
using game::StoreReceipt;
using ProductsByPurchase = std::map<std::string, std::string>;

constexpr std::string_view OPEN_PURCHASES_KEY = "StandInOpenPurchases";

ProductsByPurchase LoadOpenPurchases() {
    return FromJson<ProductsByPurchase>(Preferences::GetString(OPEN_PURCHASES_KEY, "{}"));
}

void SaveOpenPurchases(const ProductsByPurchase& purchases) {
    Preferences::SetString(OPEN_PURCHASES_KEY, ToJson(purchases));
    Preferences::Save();
}

}  // namespace

void Store::Purchase(const std::string& storeProductId, Callback<Outcome, const StoreReceipt&> answered) {
    if (isFailing) return AnswerLater(answered, Outcome::Failed, StoreReceipt());

    const auto pressed = [=](int button) {
        if (button != 0) return answered(Outcome::Canceled, {});
        const StoreReceipt receipt{storeProductId, NewUuid()};
        ProductsByPurchase open = LoadOpenPurchases();
        open[receipt.storePurchaseId] = storeProductId;
        SaveOpenPurchases(open);
        answered(Outcome::Bought, receipt);
    };
    m_dialogs.Show({"store", "Practice store", "This store takes no money. Have it for free?", {"Take it", "Cancel"}},
                   pressed);
}

std::vector<StoreReceipt> Store::OpenPurchases() const {
    std::vector<StoreReceipt> receipts;
    for (const auto& [purchaseId, productId] : LoadOpenPurchases()) receipts.push_back({productId, purchaseId});
    return receipts;
}

void Store::Finish(const std::string& storePurchaseId) {
    ProductsByPurchase open = LoadOpenPurchases();
    open.erase(storePurchaseId);
    SaveOpenPurchases(open);
}

void AdNetwork::Load(const std::string&, Callback<bool> answered) {
    AnswerLater(answered, hasAds);
}

void AdNetwork::Show(const std::string&, Callback<game::Vantor::Ads::RewardResult> closed) {
    using enum game::Vantor::Ads::RewardResult;
    m_dialogs.Show({"ad", "A short break", "An advertisement would play here.", {"Finish", "Skip"}},
                   [closed](int button) { closed(button == 0 ? RewardCompleted : RewardCanceled); });
}

}  // namespace quillby::standins
