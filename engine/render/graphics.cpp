/*
 * Collects what the scenes show, turns it into a draw list for each camera and gives that to the
 * graphics device, for the window, a capture or a mere count. The static Graphics functions are a
 * thin face over one FrameRenderer, which owns the device, the scratch targets, the figures and a
 * single draw list that every draw refills. In a frame ForEachCamera fills the list, and Present
 * submits it and runs the camera's filter. Blit and DrawMesh take a shorter way through DrawNow.
 */
#include "engine/render/graphics.h"

#include <map>
#include <set>
#include <sstream>

#include "base/files.h"
#include "base/log.h"

#include "engine/application.h"
#include "engine/assets/asset_store.h"
#include "engine/assets/assets.h"
#include "engine/platform/device.h"
#include "engine/platform/folders.h"
#include "engine/platform/screen.h"
#include "engine/platform/window.h"
#include "engine/render/camera.h"
#include "engine/render/graphics_device.h"
#include "engine/render/render_queue.h"
#include "engine/scene/frame_time.h"

namespace quillby::engine {
namespace {

// Scratch targets of the renderer's own; those of Graphics::ScratchTarget count up from zero.
enum OwnTarget { CAPTURE = -1, UNFILTERED = -2 };

constexpr Rect CLIP_SQUARE{-1, -1, 2, 2};
// A picture that the window has not drawn for this long, and up to as long again, is let go of, the graphics
// library's copy and all, so that the screens that are not shown take no memory; when it is next drawn it is read
// again from the cache. It is longer than most levels, so that the banner and popups at a level's end, which only its
// start shows besides, seldom wait for their pictures.
constexpr double UNSHOWN_SECONDS = 60;
// The states that the graphics device has drawn in, in this run and the earlier ones, a line each.
constexpr std::string_view DRAWING_STATES = "drawing_states";

// m_list is shared between the cameras' drawing and DrawNow. A node's Draw must therefore not call
// Graphics::Blit or DrawMesh, which would reset the list while it is being filled.
class FrameRenderer {
public:
    Signal<> drawn;
    FrameStats stats;
    std::optional<int> drawnFrame;
    // Once set, it overrides the choice by device in both Render and Measure.
    std::optional<int> texturesPerBatch;
    Ref<Texture> screen;  // Stands in for the window during a capture.

    // Makes the device on the first call, which needs a window's context. The figures below and
    // PrepareStates look at m_device instead, so that asking them creates nothing.
    GraphicsDevice& GetDevice() {
        if (!m_device) {
            m_context = Window::RequireContext();
            m_device = GraphicsDevice::Create();
            // A software renderer keeps its textures in the process's heap, where a freed one waits for a trim.
            if (m_device->IsSoftware()) Device::KeepLargeBlocksApart();
        }
        return *m_device;
    }

    std::int64_t TextureBytes() const { return m_device ? m_device->TextureBytes() : 0; }
    int MemoryMegabytes() const { return m_device ? m_device->MemoryMegabytes() : 0; }

    // Null means the capture's picture while there is one, and otherwise the window. The result
    // holds a bare pointer, so the caller's Ref must outlast its use.
    GraphicsDevice::Target Resolve(Ref<Texture> target) const {
        if (!target) target = screen;
        if (!target) return {nullptr, Screen::Width(), Screen::Height()};
        if (target->GetKind() != Texture::Kind::Target) throw std::logic_error("Only a target can be drawn into");
        return {target.Get(), target->Width(), target->Height()};
    }

    // Makes the target on first use, and again when the screen's size has changed. The old one is
    // then destroyed, so a Ref from an earlier frame should not be kept.
    Ref<Texture> Scratch(int index) {
        Ref<Texture>& target = m_scratch[index];
        if (target && target->Size() != Screen::Size()) DestroyImmediate(target);
        if (!target) target = Texture::CreateTarget(Screen::Width(), Screen::Height());
        return target;
    }

    // Once every UNSHOWN_SECONDS: the pictures not drawn since the last time go.
    void ReleaseUnshown() {
        const double now = FrameTime::UnscaledNow();
        if (now - m_lastRelease.seconds < UNSHOWN_SECONDS) return;
        // Passes the frame of the previous release, not of this one. With releases at 60, 120 and
        // 180 seconds, a picture last drawn at 59 goes at 120, and one last drawn at 61 goes at
        // 180.
        Service<AssetStore>().ReleaseUnused(m_lastRelease.frame);
        m_lastRelease = {.seconds = now, .frame = FrameTime::FrameCount()};
    }

    void Render() {
        stats = {};
        // Cleared even when no camera clears, so that nothing of the last frame shows through.
        GetDevice().Clear(Resolve(nullptr), Color::BLACK);
        const int batchSize = texturesPerBatch.value_or(GetDevice().IsSoftware() ? 1 : Batch::MAX_TEXTURES);
        ForEachCamera(batchSize, [this](const Camera* camera, const View& view) { Present(camera, view); });
    }

    // Never touches the device, so it works without a window but cannot know of a software
    // renderer: the batch size is then the largest one, and the draw calls may be fewer than
    // Render would make. It replaces the figures that LastFrame gives.
    void Measure() {
        stats = {};
        ForEachCamera(texturesPerBatch.value_or(Batch::MAX_TEXTURES), [this](const Camera*, const View&) { Count(); });
    }

    // The file is read once; after that m_states holds all known lines, and only lines new to it
    // are appended. Every call offers the whole set to the device, which refuses the states it has
    // met, so the result counts just the newly readied ones. When the file fails, the states in
    // memory are still readied.
    int PrepareStates() {
        if (!m_device) return 0;
        const Path file = Folders::TemporaryCache() / DRAWING_STATES;
        try {
            if (!m_hasReadStates) {
                std::istringstream lines(TryReadFile(file).value_or(""));
                for (std::string line; std::getline(lines, line);) m_states.insert(line);
                m_hasReadStates = true;
            }
            std::string added;
            for (std::string& line : m_device->TakeNewStates()) {
                if (m_states.insert(line).second) added += line + '\n';
            }
            if (!added.empty()) AppendToFile(file, added);
        } catch (const FileError& error) {
            Log::Warning("The drawing states are not kept: {}", error.what());
        }
        int readied = 0;
        for (const std::string& line : m_states) {
            // A line that begins with a tab has an empty name and means the plain shader.
            const std::string_view name = std::string_view(line).substr(0, line.find('\t'));
            const Ref<Shader> shader = name.empty() ? nullptr : Assets::Load<Shader>(name);
            // A state whose shader no longer loads is passed over, since preparing it with an
            // empty source would ready the wrong program.
            if (name.empty() || shader) readied += m_device->Prepare(line, shader ? shader->Source() : "");
        }
        return readied;
    }

    template <class Fill>
    void DrawNow(Ref<Texture> target, const DrawList::Style& style, Fill fill) {
        m_list.Reset(CLIP_SQUARE);
        m_list.Begin(style);
        fill(m_list);
        Submit(target, {});
    }

private:
    // Fills the list for each camera in turn. With no camera at all the scenes are still drawn, once.
    template <class Finish>
    void ForEachCamera(int batchSize, Finish finish) {
        // Collected once and shared by all cameras.
        const auto items = m_queue.Collect();
        const Camera* main = Camera::Main().Get();
        for (std::size_t i = 0; i < std::max<std::size_t>(Camera::All().size(), 1); ++i) {
            const Camera* camera = main ? Camera::All()[i] : nullptr;
            const View view = Camera::ViewOf(camera);
            m_list.Reset(BoundsOf(view.ToWorld(), CLIP_SQUARE), batchSize);
            for (const RenderQueue::Item* item : items) {
                // An item without a camera of its own belongs to the main one. With no main camera
                // both sides are null, so such items are still drawn.
                if ((item->state.camera ? item->state.camera : main) == camera) Draw(*item);
            }
            finish(camera, view);
        }
    }

    void Draw(const RenderQueue::Item& item) {
        // The items were collected beforehand, and code that has run since, such as another node's
        // Draw, may have destroyed this one.
        if (item.state.hidden == item.node || item.state.tint.a <= 0 || item.node->IsDestroyed()) return;
        DrawList::Style style{.toWorld = item.node->GetTransform()->WorldMatrix(), .tint = item.state.tint};
        style.clip = item.state.clip;
        // Must come before Begin, which is given the finished style.
        item.node->ChooseStyle(style);
        m_list.Begin(style);
        Guarded([&] { item.node->Draw(m_list); });
    }

    void Present(const Camera* camera, const View& view) {
        const Ref<Texture> destination = camera ? camera->Target() : nullptr;
        const Ref<IImageFilter> filter = camera ? camera->GetComponent<IImageFilter>() : nullptr;
        const bool isFiltered = filter && filter.As<Component>()->IsActiveAndEnabled();
        // A filtered camera draws off screen first, and the filter carries the picture on to the
        // real destination.
        const Ref<Texture> target = isFiltered ? Scratch(UNFILTERED) : destination;

        if (camera && camera->Clears()) {
            GetDevice().Clear(Resolve(target), camera->Background());
        } else if (isFiltered) {
            // The scratch target still holds what was last drawn there, so even a camera that does
            // not clear has to start from transparent.
            GetDevice().Clear(Resolve(target), Color::CLEAR);
        }
        Submit(target, view.ToWorld().Inverse());
        // Comes after Submit, because a filter that calls Graphics::Blit refills m_list.
        if (isFiltered) Guarded([&] { filter->OnRenderImage(target, destination); });
    }

    // Counts DrawNow's work as well, so a filter's blits are part of the frame's figures.
    void Submit(Ref<Texture> target, const Matrix& projection) {
        GetDevice().Draw(Resolve(target), m_list, projection, float(FrameTime::Now()));
        Count();
    }

    void Count() {
        stats.drawCalls += int(m_list.Batches().size());
        stats.triangles += int(m_list.Indexes().size() / 3);
    }

    // Declared before m_device so that it is destroyed after it: the device needs the context as
    // long as it lives.
    std::shared_ptr<void> m_context;
    std::unique_ptr<GraphicsDevice> m_device;
    RenderQueue m_queue;
    DrawList m_list;
    std::map<int, Ref<Texture>> m_scratch;
    std::set<std::string> m_states;
    bool m_hasReadStates = false;
    struct {
        double seconds = 0;
        int frame = 0;
    } m_lastRelease;
};

FrameRenderer& Frame() {
    return Service<FrameRenderer>();
}

}  // namespace

// The frame's number is set first, so that listeners to the signal already see it. The release
// comes last, when this frame's pictures have been drawn.
void Graphics::RenderFrame() {
    Frame().drawnFrame = FrameTime::FrameCount();
    Frame().Render();
    Frame().drawn();
    Frame().ReleaseUnshown();
}

// Setting `screen` turns every null target into this picture, and it must be reset before the
// window is drawn again. FrameDrawn is not fired, so overlays that draw from it are missing, and
// DrawnFrame stays as it was.
Bitmap Graphics::Capture() {
    const Ref<Texture> picture = Frame().screen = Frame().Scratch(CAPTURE);
    Guarded([] { Frame().Render(); });
    Frame().screen = nullptr;
    return Read(picture);
}

FrameStats Graphics::Measure() {
    Frame().Measure();
    return Frame().stats;
}

std::int64_t Graphics::TextureBytes() {
    return Frame().TextureBytes();
}

int Graphics::MemoryMegabytes() {
    return Frame().MemoryMegabytes();
}

FrameStats Graphics::LastFrame() {
    return Frame().stats;
}

std::optional<int> Graphics::DrawnFrame() {
    return Frame().drawnFrame;
}

Signal<>& Graphics::FrameDrawn() {
    return Frame().drawn;
}

int Graphics::PrepareDrawing() {
    return Frame().PrepareStates();
}

void Graphics::Upload(Ref<Texture> picture) {
    // The window is checked first, because GetDevice would ask for its context.
    if (Window::IsOpen() && picture) Frame().GetDevice().Upload(*picture);
}

std::vector<Ref<Texture>> Graphics::PicturesDrawnSince(int frame) {
    std::vector<Ref<Texture>> drawn = Service<AssetStore>().Loaded<Texture>();
    std::erase_if(drawn, [frame](const Ref<Texture>& picture) {
        // A picture drawn in `frame` itself counts.
        return !picture->MatchesFile() || picture->DrawnInFrame() < frame;
    });
    return drawn;
}

void Graphics::ReleaseUndrawn(std::span<const Ref<Texture>> kept) {
    const std::optional<int> lastDrawn = Frame().drawnFrame;
    if (!lastDrawn) return;
    for (const Ref<Texture>& picture : kept) {
        // Marks the kept pictures before the release, so that it passes over them though the last
        // frame did not draw them.
        if (picture) picture->MarkSent();
    }
    Service<AssetStore>().ReleaseUnused(*lastDrawn);
}

Bitmap Graphics::Read(Ref<Texture> texture) {
    // Only a target's pixels have to be fetched from the device; other textures are read without
    // one.
    if (texture->GetKind() != Texture::Kind::Target) return texture->CopyPixels();
    return Frame().GetDevice().Read(Frame().Resolve(texture));
}

Ref<Texture> Graphics::ScratchTarget(int index) {
    return Frame().Scratch(index);
}

void Graphics::Clear(Ref<Texture> target, const Color& color) {
    Frame().GetDevice().Clear(Frame().Resolve(target), color);
}

void Graphics::Blit(Ref<Texture> source, Ref<Texture> target, Ref<Material> material, const MaterialValues* overrides) {
    // Opaque, so that the source's alpha replaces the target's instead of blending with it. It may
    // live on the stack because DrawNow submits before it returns.
    Material copy;
    copy.SetBlend(Blend::Opaque);
    Frame().DrawNow(target, {{}, {}, material ? material.Get() : &copy, overrides}, [&](DrawList& list) {
        list.Use(source.Get());
        list.Quad(CLIP_SQUARE, UNIT_RECT, Color::WHITE);
    });
}

void Graphics::DrawMesh(const Mesh& mesh, const Matrix& placement, Ref<Texture> target, Ref<Material> material,
                        const MaterialValues* overrides) {
    Frame().DrawNow(target, {placement, {}, material.Get(), overrides}, [&](DrawList& list) { list.Triangles(mesh); });
}

void Graphics::SetTexturesPerBatch(int count) {
    Frame().texturesPerBatch = count;
}

}  // namespace quillby::engine
