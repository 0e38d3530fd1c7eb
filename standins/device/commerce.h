#pragma once

#include <deque>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "game/services/device_services.h"

namespace quillby::standins {

// A store that takes no money. Its dialog is "store": the first button takes the product, the second cancels, and the
// third has the bank think it over, so that the purchase is paid a little later, outside the call.
//
// A test can script the coming purchases instead, which then answer without a dialog.
class Store : public engine::Object, public game::IStore {
public:
    enum class Script { Buy, Cancel, Fail, PendingThenBuy, Slow };

    // The bank's time to think, and a slow store's time to answer, in real seconds: longer than the game waits
    // before it tells the player that the store is slow.
    static constexpr double PENDING_SECONDS = 5;
    static constexpr double SLOW_SECONDS = 11;

    explicit Store(game::INativeDialogs& dialogs);

    void Purchase(const std::string& storeProductId,
                  engine::Callback<Outcome, const game::StoreReceipt&> answered) override;
    std::vector<game::StoreReceipt> OpenPurchases() const override;
    void Finish(const std::string& storePurchaseId) override;

    // Answers every purchase that waits, slow or pending, now.
    void AnswerWaitingPurchases();
    bool HasWaitingPurchases() const { return !m_waiting.empty(); }

    // Taken from the front, one for each purchase.
    std::deque<Script> script;

private:
    struct Waiting {
        double dueTime = 0;
        std::string storeProductId;
        engine::Callback<Outcome, const game::StoreReceipt&> answered;  // None for one that is paid by `Completed`.
    };

    void Answer(Script answer, const std::string& storeProductId,
                const engine::Callback<Outcome, const game::StoreReceipt&>& answered);
    void AnswerDuePurchases();
    void Pay(const Waiting& waiting);

    game::INativeDialogs& m_dialogs;
    std::vector<Waiting> m_waiting;
};

// An ad network whose only ad is the dialog "ad": the first button watches it to its end, the second skips it. A
// placement that it has no ad for fails to load, as the end-of-content survey does unless a test fills it.
class AdNetwork : public engine::Object, public game::IAdNetwork {
public:
    explicit AdNetwork(game::INativeDialogs& dialogs) : m_dialogs(dialogs) {}

    void Load(const std::string& placement, engine::Callback<bool> answered) override;
    void Show(const std::string& placement,
              engine::Callback<game::Vantor::Ads::RewardResult, const std::string&> closed) override;
    void Hide(const std::string&) override {}
    void Track(const std::string&, game::Vantor::Ads::EventType, const std::string&) override {}

    bool hasAds = true;
    std::set<std::string> emptyPlacements = {"LevelStartInterstitial.EndOfContent"};

private:
    game::INativeDialogs& m_dialogs;
    int m_vouchers = 0;
};

}  // namespace quillby::standins
