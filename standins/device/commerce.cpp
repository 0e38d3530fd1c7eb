/*
 * Plays the store and the advert network on the device. A purchase takes its answer from the
 * script if there is one, else from a dialog, and both go through Answer, which replies or puts
 * the purchase in m_waiting to be paid later. Once paid, it is written to the preferences before
 * the game is told, and stays there until Finish, so OpenPurchases can return its receipt even in
 * a later run. Waiting purchases are held in memory only.
 */
#include "standins/device/commerce.h"

#include <algorithm>
#include <array>

#include "base/crypto.h"
#include "engine/application.h"
#include "engine/platform/preferences.h"
#include "engine/scene/frame_time.h"
#include "standins/device/later.h"

namespace quillby::standins {
namespace {

using engine::Callback;
using engine::FrameTime;
using engine::Preferences;
using game::StoreReceipt;
using ProductsByPurchase = std::map<std::string, std::string>;

// A JSON object from purchase id to product id. A product may stand in it several times, each
// under its own purchase id.
constexpr std::string_view OPEN_PURCHASES_KEY = "StandInOpenPurchases";

ProductsByPurchase LoadOpenPurchases() {
    return FromJson<ProductsByPurchase>(Preferences::GetString(OPEN_PURCHASES_KEY, "{}"));
}

void SaveOpenPurchases(const ProductsByPurchase& purchases) {
    Preferences::SetString(OPEN_PURCHASES_KEY, ToJson(purchases));
    // Saved at once, so that a purchase the game hears of does not depend on a later save.
    Preferences::Save();
}

// The receipt of a purchase that is paid for, kept open until the game has it credited.
StoreReceipt OpenPurchase(const std::string& storeProductId) {
    const StoreReceipt receipt{storeProductId, NewUuid()};
    ProductsByPurchase open = LoadOpenPurchases();
    open[receipt.storePurchaseId] = storeProductId;
    SaveOpenPurchases(open);
    return receipt;
}

}  // namespace

Store::Store(game::INativeDialogs& dialogs) : m_dialogs(dialogs) {
    // Has waiting purchases looked at in every frame's Update phase; nothing else here pays them
    // when their time comes.
    engine::OnFrame(engine::FramePhase::Update).Add(this, &Store::AnswerDuePurchases);
}

void Store::Purchase(const std::string& storeProductId, Callback<Outcome, const StoreReceipt&> answered) {
    if (!script.empty()) {
        const Script answer = script.front();
        script.pop_front();
        return Answer(answer, storeProductId, answered);
    }
    // In the order of the dialog's buttons: 0 buys, 1 cancels, 2 pays later. The at() call throws
    // for any other number.
    static constexpr std::array ANSWERS = {Script::Buy, Script::Cancel, Script::PendingThenBuy};
    m_dialogs.Show({"store",
                    "Test store",
                    "This is a test store: it takes no money. Have it for free?",
                    {"Take it", "Cancel", "Pay later"},
                    1},
                   {this, [this, storeProductId, answered](int button) {
                        Answer(ANSWERS.at(static_cast<size_t>(button)), storeProductId, answered);
                    }});
}

void Store::Answer(Script answer, const std::string& storeProductId,
                   const Callback<Outcome, const StoreReceipt&>& answered) {
    const double now = FrameTime::Realtime();
    switch (answer) {
        case Script::Buy: return AnswerLater(answered, Outcome::Bought, OpenPurchase(storeProductId));
        case Script::Cancel: return AnswerLater(answered, Outcome::Canceled, StoreReceipt());
        case Script::Fail: return AnswerLater(answered, Outcome::Failed, StoreReceipt());
        case Script::PendingThenBuy:
            // No callback is kept, because the caller is answered with Pending now; Pay later
            // reports the purchase through Completed instead.
            m_waiting.push_back({now + PENDING_SECONDS, storeProductId, {}});
            return AnswerLater(answered, Outcome::Pending, StoreReceipt());
        // The caller hears nothing yet: its callback waits with the purchase and gets Bought when
        // it is paid.
        case Script::Slow: m_waiting.push_back({now + SLOW_SECONDS, storeProductId, answered}); return;
    }
}

void Store::AnswerDuePurchases() {
    const double now = FrameTime::Realtime();
    // Moves the purchases that are not yet due to the front and returns the rest. At time 10, with
    // due times 12, 9 and 11, the one of 9 ends up last and is paid, and the other two stay.
    const auto due = std::ranges::partition(m_waiting, [now](const Waiting& waiting) { return waiting.dueTime > now; });
    // Copied out and erased before any is paid, since a callback may start another purchase and so
    // change m_waiting during the loop.
    const std::vector<Waiting> answering(due.begin(), due.end());
    m_waiting.erase(due.begin(), due.end());
    for (const Waiting& waiting : answering) Pay(waiting);
}

void Store::AnswerWaitingPurchases() {
    // Pays all of them whatever their due time. The list is emptied first, so a purchase that a
    // callback adds waits for its own turn.
    for (const Waiting& waiting : std::exchange(m_waiting, {})) Pay(waiting);
}

void Store::Pay(const Waiting& waiting) {
    // Recorded before anyone is told, so that the callback can call Finish on the receipt straight
    // away.
    const StoreReceipt receipt = OpenPurchase(waiting.storeProductId);
    if (waiting.answered) return waiting.answered(Outcome::Bought, receipt);
    Completed(receipt);
}

std::vector<StoreReceipt> Store::OpenPurchases() const {
    std::vector<StoreReceipt> receipts;
    // The receipts come in the order of their purchase ids, which are random, not in the order of
    // buying.
    for (const auto& [purchaseId, productId] : LoadOpenPurchases()) receipts.push_back({productId, purchaseId});
    return receipts;
}

// An id that is not open changes nothing, so finishing a purchase twice does no harm.
void Store::Finish(const std::string& storePurchaseId) {
    ProductsByPurchase open = LoadOpenPurchases();
    open.erase(storePurchaseId);
    SaveOpenPurchases(open);
}

void AdNetwork::Load(const std::string& placement, Callback<bool> answered) {
    AnswerLater(answered, hasAds && !emptyPlacements.contains(placement));
}

void AdNetwork::Show(const std::string&, Callback<game::Vantor::Ads::RewardResult, const std::string&> closed) {
    using enum game::Vantor::Ads::RewardResult;
    m_dialogs.Show({"ad", "Test advert", "This is a test advert: a real one would play here.", {"Finish", "Skip"}},
                   {this, [this, closed](int button) {
                        // Only Finish earns a voucher, and each takes the next number, so this
                        // object gives none twice; a skipped advert passes an empty one and uses
                        // up no number.
                        if (button == 0) {
                            closed(RewardCompleted, fmt::format("voucher-{}", ++m_vouchers));
                        } else {
                            closed(RewardCanceled, {});
                        }
                    }});
}

}  // namespace quillby::standins
