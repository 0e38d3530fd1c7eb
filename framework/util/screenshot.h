#pragma once

#include <string>

#include "engine/render/bitmap.h"
#include "framework/runtime/behaviour.h"
#include "framework/runtime/steps.h"

namespace quillby::korvel {

// Saves the screen as it is at the end of the frame: as JPEG when the name ends in "jpg", otherwise as PNG.
class Screenshot : public Behaviour {
public:
    static constexpr int DEFAULT_JPG_QUALITY = 60;

    static void Describe(Fields<Screenshot>& fields);

    // Without a name, under the default one.
    Routine Save(std::string fileName = {});
    // Without a name nothing is written.
    static Steps CoTakeScreenshot(std::string fileName, bool saveAlpha, bool grabPixels,
                                  int jpgQuality = DEFAULT_JPG_QUALITY);

    // Of the last screenshot that was taken with `grabPixels`.
    static const Bitmap& LastScreenshotPixels() { return sm_lastPixels; }

private:
    static inline Bitmap sm_lastPixels;

    std::string m_defaultFileName = "screenshot.png";
    bool m_saveAlpha = true;
};

}  // namespace quillby::korvel
