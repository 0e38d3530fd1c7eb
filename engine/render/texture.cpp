/*
 * Keeps a picture as decoded pixels, as the device's storage, or as neither while its file can
 * still give it back. Pixels decodes on demand and SetStorage marks the rows to upload; Paste
 * widens that range, and MarkUploaded empties it. Once Paste has changed a texture, or where
 * Create made it, the file no longer stands behind it, so MarkUploaded and ReleaseUnused leave its
 * pixels alone.
 */
#include "engine/render/texture.h"

#include "base/log.h"
#include "engine/application.h"
#include "engine/scene/frame_time.h"

namespace quillby::engine {
namespace {

struct WhiteTexture {
    Ref<Texture> texture = Texture::Create(Bitmap(4, 4, {255, 255, 255, 255}), "White", Texture::Kind::Sheet);
};

}  // namespace

ASSET(Texture);

void Texture::Describe(Fields<Texture>& fields) {
    FIELD(m_width);
    FIELD(m_height);
}

void Texture::OnLoaded() {
    if (std::min(m_width, m_height) < 1 || std::max(m_width, m_height) > Bitmap::MAX_SIDE) {
        throw std::runtime_error(fmt::format("A texture cannot be {} x {}", m_width, m_height));
    }
    // Set only here, so a texture from Create never counts as one that can be decoded again.
    m_matchesFile = true;
}

Ref<Texture> Texture::Create(Bitmap pixels, std::string name, Kind kind) {
    const Ref<Texture> texture = CreateAsset<Texture>();
    texture->SetName(std::move(name));
    texture->m_width = pixels.Width();
    texture->m_height = pixels.Height();
    texture->m_kind = kind;
    texture->m_pixels = std::move(pixels);
    return texture;
}

Ref<Texture> Texture::CreateTarget(int width, int height) {
    const Ref<Texture> texture = Create({}, "Target", Kind::Target);
    texture->m_width = std::max(width, 1);
    texture->m_height = std::max(height, 1);
    return texture;
}

Ref<Texture> Texture::Decode(std::string_view file, std::string name) {
    std::optional<Bitmap> pixels = Bitmap::Decode(file);
    return pixels ? Create(std::move(*pixels), std::move(name)) : nullptr;
}

Ref<Texture> Texture::White() {
    return Service<WhiteTexture>().texture;
}

const Bitmap& Texture::Pixels() const {
    if (!m_pixels) m_pixels = DecodeFile();
    return *m_pixels;
}

Bitmap Texture::CopyPixels() const {
    return m_pixels ? *m_pixels : DecodeFile();
}

Bitmap Texture::DecodeFile() const {
    std::optional<Bitmap> pixels = Bitmap::Decode(ReadBytes());
    // A picture of another size counts as broken too, since the rows and sizes used elsewhere come
    // from the fields.
    if (pixels && pixels->Width() == m_width && pixels->Height() == m_height) return std::move(*pixels);
    Log::Error("The picture of texture \"{}\" is broken", Name());
    return Bitmap(m_width, m_height);
}

void Texture::Paste(const Bitmap& pixels, int left, int top) {
    if (m_kind == Kind::Target) throw std::logic_error("A target can only be drawn into");
    // Called for its effect: it fills m_pixels, which may have been let go of after an upload.
    Pixels();
    m_pixels->Paste(pixels, left, top);
    m_matchesFile = false;

    // An empty range is turned inside out first, so that min and max take the new rows alone. At
    // height 64, eight rows pasted at -3 give 0 to 5, end excluded.
    if (m_changedRows.first >= m_changedRows.end) m_changedRows = {m_height, 0};
    m_changedRows = {std::min(m_changedRows.first, std::max(top, 0)),
                     std::max(m_changedRows.end, std::min(top + pixels.Height(), m_height))};
}

void Texture::SetStorage(std::unique_ptr<Storage> storage) const {
    m_storage = std::move(storage);
    // A target has no pixels to send, so none of its rows are out of date.
    m_changedRows = {0, m_kind == Kind::Target ? 0 : m_height};
}

void Texture::MarkDrawn() const {
    m_drawnInFrame = FrameTime::FrameCount();
}

void Texture::MarkSent() const {
    m_sentInFrame = FrameTime::FrameCount();
}

// A picture that is still as its file was is decoded and uploaded again when it is next drawn.
void Texture::ReleaseUnused(int usedSinceFrame) {
    if (!m_matchesFile || std::max(m_drawnInFrame, m_sentInFrame) >= usedSinceFrame) return;
    m_storage.reset();
    m_pixels.reset();
}

void Texture::MarkUploaded() const {
    m_changedRows = {};
    if (m_matchesFile) m_pixels.reset();
}

}  // namespace quillby::engine
