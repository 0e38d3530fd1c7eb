/*
 * Adds up the moves that a product's items hold and lists the fields of the soft and hard
 * products, each after those of their shared base.
 */
#include "shared/config/economy/products.h"

namespace quillby {

int64_t MovesIn(const ConsumableBalances& items) {
    int64_t moves = 0;
    for (const ConsumableBalance& item : items) {
        // Items of other types are skipped, so an empty list gives 0.
        if (item.type == ConsumableType::Moves) moves += item.amount;
    }
    return moves;
}

void BaseIAP::Describe(Fields<BaseIAP>& fields) {
    FIELD(id);
    FIELD(items);
}

void SoftIAP::Describe(Fields<SoftIAP>& fields) {
    fields.Base<BaseIAP>();
    FIELD(analyticsAlias);
    FIELD(price);
    FIELD(group);
    FIELD(coreTileSpawns);
}

void HardIAP::Describe(Fields<HardIAP>& fields) {
    fields.Base<BaseIAP>();
    FIELD(productId);
    FIELD(referencePriceMicros);
    FIELD(referencePriceMicrosGP);
}

}  // namespace quillby
