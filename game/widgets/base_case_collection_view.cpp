/*
 * Registers the base view's fields; the board's behaviour is left to subclasses.
 */
#include "game/widgets/base_case_collection_view.h"

namespace quillby::game {

void BaseCaseCollectionView::Describe(Fields<BaseCaseCollectionView>& fields) {
    fields.Base<UIView>();
}

}  // namespace quillby::game
