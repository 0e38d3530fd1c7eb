/*
 * Captures the screen in a callback at the end of the frame while a coroutine waits for it, then
 * optionally makes the picture opaque, writes it to a file and keeps its pixels for
 * LastScreenshotPixels.
 */
#include "framework/util/screenshot.h"

#include "base/files.h"
#include "base/text.h"
#include "engine/application.h"
#include "engine/render/graphics.h"
#include "framework/runtime/routine_extensions.h"

namespace quillby::korvel {

COMPONENT(Screenshot);

void Screenshot::Describe(Fields<Screenshot>& fields) {
    fields.Base<Behaviour>();
    FIELD(m_defaultFileName);
    FIELD(m_saveAlpha);
    METHOD(Save);
}

Routine Screenshot::Save(std::string fileName) {
    return RunEngineRoutine(this,
                            CoTakeScreenshot(fileName.empty() ? m_defaultFileName : fileName, m_saveAlpha, false));
}

Steps Screenshot::CoTakeScreenshot(std::string fileName, bool saveAlpha, bool grabPixels, int jpgQuality) {
    // Shared with the callback, so both values stay alive even if the coroutine is destroyed
    // before the frame ends.
    const auto picture = std::make_shared<Bitmap>();
    const auto isTaken = std::make_shared<bool>(false);
    AtEndOfFrame([picture, isTaken] {
        *isTaken = true;
        *picture = Graphics::Capture();
    });
    co_yield Co::WaitUntil([isTaken] { return *isTaken; });
    // An empty capture writes no file and leaves the earlier pixels in place.
    if (picture->Pixels().empty()) co_return;

    if (!saveAlpha) {
        for (Pixel& pixel : picture->Pixels()) pixel.a = 255;
    }
    if (!fileName.empty()) {
        WriteFile(fileName,
                  ToLower(fileName).ends_with("jpg") ? picture->EncodeJpeg(jpgQuality) : picture->EncodePng());
    }
    // Comes last, because the move empties the picture that the encoders read.
    if (grabPixels) sm_lastPixels = std::move(*picture);
}

}  // namespace quillby::korvel
