/*
 * Names the fields of the translation service's settings, so that they can be read and written as
 * records. A member without a `FIELD` line here stays out of its record.
 */
#include "game/content/localization/gridly_tools.h"

namespace quillby::game::GridlyTools {

void CustomUploadView::Describe(Fields<CustomUploadView>& fields) {
    FIELD(keyRegex);
    FIELD(viewId);
}

void ViewConfig::Describe(Fields<ViewConfig>& fields) {
    FIELD(apiKey);
    FIELD(importViews);
    FIELD(uploadView);
    FIELD(lqaView);
    FIELD(statusColumnId);
    FIELD(jobTagColumnId);
    FIELD(customUploadViews);
}

void LocaleConfig::Describe(Fields<LocaleConfig>& fields) {
    FIELD(columnId);
    FIELD(screenshotColumnId);
}

}  // namespace quillby::game::GridlyTools
