#pragma once

#include <map>
#include <string>

#include "shared/config/economy/inventory.h"
#include "shared/config/economy/products.h"

namespace quillby::game {

// Finds a product of the store by its catalogue name, once billing is ready. What it hands out lasts as long as it
// does.
class HardIAPFinder : public IHardIAPFinder {
public:
    const HardIAP* GetHardIAP(const std::string& id) const override;

private:
    mutable std::map<std::string, HardIAP> m_found;
};

}  // namespace quillby::game
