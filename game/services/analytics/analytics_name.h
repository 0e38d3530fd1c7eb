#pragma once

#include "shared/config/economy/products.h"

namespace quillby::game {

// What a purchase of the product is reported as.
inline std::string AnalyticsNameOf(const SoftIAP& product) {
    return product.analyticsAlias.value_or(product.id);
}

}  // namespace quillby::game
