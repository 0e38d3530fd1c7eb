#pragma once

#include <map>
#include <string>
#include <vector>

#include "game/services/device_services.h"

namespace quillby::standins {

// A store that takes no money. Its dialog is "store": the first button takes the product, the second cancels.
class Store : public engine::Object, public game::IStore {
public:
    explicit Store(game::INativeDialogs& dialogs) : m_dialogs(dialogs) {}

    void Purchase(const std::string& storeProductId,
                  engine::Callback<Outcome, const game::StoreReceipt&> answered) override;
    std::vector<game::StoreReceipt> OpenPurchases() const override;
    void Finish(const std::string& storePurchaseId) override;

    bool isFailing = false;

private:
    game::INativeDialogs& m_dialogs;
};

// An ad network whose only ad is the dialog "ad": the first button watches it to its end, the second skips it.
class AdNetwork : public engine::Object, public game::IAdNetwork {
public:
    explicit AdNetwork(game::INativeDialogs& dialogs) : m_dialogs(dialogs) {}

    void Load(const std::string& placement, engine::Callback<bool> answered) override;
    void Show(const std::string& placement, engine::Callback<game::Vantor::Ads::RewardResult> closed) override;
    void Hide(const std::string&) override {}
    void Track(const std::string&, game::Vantor::Ads::EventType, const std::string&) override {}

    bool hasAds = true;

private:
    game::INativeDialogs& m_dialogs;
};

}  // namespace quillby::standins
