/*
 * Looks a product up by name in the session's billing list and keeps the converted result, so that
 * callers can hold a plain pointer.
 */
#include "game/backend/sdk/hard_iap_finder.h"

#include <algorithm>

#include "game/backend/sdk/session_manager.h"

namespace quillby::game {

const HardIAP* HardIAPFinder::GetHardIAP(const std::string& id) const {
    const SessionManager& session = *SessionManager::Instance();
    if (!session.IsBillingInitialized()) {
        Log::Error("Trying to get HardIAP before billing is initialized");
        return nullptr;
    }
    const std::vector<Vantor::Billing::Product>& products = session.Billing().GetProducts();
    const auto product = std::ranges::find(products, id, &Vantor::Billing::Product::VirtualProductName);
    // Map nodes stay put as others are added, so earlier pointers remain valid; asking for the
    // same id again overwrites the value they point to.
    return product == products.end() ? nullptr : &(m_found[id] = VantorExtensions::ToHardIAP(*product));
}

}  // namespace quillby::game
