#include "game/story/case/arrest_popup.h"

namespace quillby::game {

COMPONENT(ArrestPopup);

void ArrestPopup::Describe(Fields<ArrestPopup>& fields) {
    fields.Base<Popup>();
}

}  // namespace quillby::game
