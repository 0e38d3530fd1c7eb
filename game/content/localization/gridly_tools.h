/*
 * Holds the plain data that describes the translation service's views and columns, along with a
 * text's translation status; there is no logic here. The records with a `Describe` are stored
 * settings.
 */
#pragma once

#include <string>
#include <vector>

#include "base/record/record.h"

// How the texts map onto the views and columns of the translation service.
namespace quillby::game::GridlyTools {

// The numbers are spelled out, so reordering the names keeps their values.
ENUMERATION(TranslationStatus, None = 0, ToBeTranslated = 1, ToBeVerified = 2, Verified = 3);

struct CustomUploadView {
    static void Describe(Fields<CustomUploadView>& fields);

    std::string keyRegex;
    std::string viewId;
};

struct ViewConfig {
    static void Describe(Fields<ViewConfig>& fields);

    std::string apiKey;
    std::vector<std::string> importViews;
    std::string uploadView;
    std::string lqaView;
    std::string statusColumnId;
    std::string jobTagColumnId;
    std::vector<CustomUploadView> customUploadViews;
};

struct LocaleConfig {
    static void Describe(Fields<LocaleConfig>& fields);

    std::string columnId;
    std::string screenshotColumnId;
};

// Unlike the records above it has no `Describe`, so it is filled in code. One picture, named by
// `imageId`, can serve several `keys`.
struct PostScreenshotIdData {
    std::string sourceKey;
    std::vector<std::string> keys;
    std::string locale;
    std::string imageId;
};

}  // namespace quillby::game::GridlyTools
