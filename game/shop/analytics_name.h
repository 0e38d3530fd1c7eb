#pragma once

#include "shared/config/economy/products.h"

namespace quillby::game {

// What a purchase of the product is reported as.
inline std::string AnalyticsNameOf(const SoftIAP& product) {
    return product.analyticsAlias.empty() ? product.id : product.analyticsAlias;
}

}  // namespace quillby::game
