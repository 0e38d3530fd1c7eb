#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/assets/asset.h"
#include "engine/render/bitmap.h"

namespace quillby::engine {

// A picture that can be drawn with. One from a bundle is decoded only when it is first drawn or read.
// Texture coordinates run from (0, 0) at the bottom left to (1, 1).
class Texture final : public Asset {
public:
    enum class Kind {
        Picture,
        Sheet,   // Filled piece by piece, and never drawn much smaller than it is.
        Target,  // Drawn into; Graphics::Read gives its pixels.
    };

    static void Describe(Fields<Texture>& fields);

    // What these make lives until it is destroyed.
    static Ref<Texture> Create(Bitmap pixels, std::string name = {}, Kind kind = Kind::Picture);
    static Ref<Texture> CreateTarget(int width, int height);
    // From a PNG or JPEG file; null when it is broken.
    static Ref<Texture> Decode(std::string_view file, std::string name = {});
    static Ref<Texture> White();

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    Vec2 Size() const { return {m_width, m_height}; }
    Kind GetKind() const { return m_kind; }
    // Whether the pixels are still those of the file in its bundle.
    bool MatchesFile() const { return m_matchesFile; }

    // Good until the next drawing. A broken file is a logged error and reads as clear.
    const Bitmap& Pixels() const;
    // A copy of the pixels that leaves the texture as it was: one that holds none decodes its file for the caller
    // alone, so that reading a picture does not keep it in memory.
    Bitmap CopyPixels() const;
    void Paste(const Bitmap& pixels, int left, int top);

    // The graphics device's copy, and which rows of it are out of date.
    struct Storage {
        virtual ~Storage() = default;
    };
    struct Rows {
        int first = 0, end = 0;
    };
    const Storage* GetStorage() const { return m_storage.get(); }
    void SetStorage(std::unique_ptr<Storage> storage) const;
    Rows ChangedRows() const { return m_changedRows; }
    void MarkUploaded() const;
    // Drawn in this frame, or sent ahead of being drawn: either keeps it from being let go of for a while.
    void MarkDrawn() const;
    void MarkSent() const;
    // The last frame that drew it, which sending it ahead does not count as; -1 before the first.
    int DrawnInFrame() const { return m_drawnInFrame; }
    // Neither the device's copy nor the decoded pixels, until it is drawn or read again.
    bool IsReleased() const { return !m_storage && !m_pixels; }

private:
    void OnLoaded() override;
    void ReleaseUnused(int usedSinceFrame) override;
    Bitmap DecodeFile() const;

    int m_width = 0;
    int m_height = 0;
    Kind m_kind = Kind::Picture;
    bool m_matchesFile = false;
    mutable std::optional<Bitmap> m_pixels;
    mutable std::unique_ptr<Storage> m_storage;
    mutable Rows m_changedRows;
    mutable int m_drawnInFrame = -1;
    mutable int m_sentInFrame = -1;
};

}  // namespace quillby::engine
