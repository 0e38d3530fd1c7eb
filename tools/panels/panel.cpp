/*
 * Runs the panels as an ImGui overlay on the engine's frame. In LateUpdate, Step takes the input,
 * lets the enabled panels lay out their windows and closes the library's frame; once the game's
 * frame is drawn, Show turns the resulting lists into one mesh and draws it with the font atlas.
 * Panels join the shared list as they wake, and drop out at the first Step after their object is
 * gone. The library counts y down from the top and the engine counts it up from the bottom, so
 * positions are flipped wherever they cross between the two.
 */
#include "tools/panels/panel.h"

#include <imgui.h>
#include <imgui_internal.h>

#include "engine/input/input.h"
#include "engine/platform/screen.h"
#include "engine/render/graphics.h"
#include "engine/render/texture.h"
#include "engine/scene/frame_time.h"
#include "engine/ui/events/event_system.h"

namespace quillby::panels {
namespace {

constexpr float FONT_PIXELS = 20;
// A cut through a convex outline adds at most one corner, so a triangle cut by the four sides ends
// with at most 3 + 4 = 7, below this bound.
constexpr int MAX_CLIPPED_CORNERS = 9;
// Between the developer's buttons, and between them and the screen's edge.
constexpr float BUTTON_GAP = 8;

// The keys that the panels' fields and lists understand, under the library's names for them.
constexpr std::pair<ImGuiKey_, Key> KEYS[] = {
    {ImGuiKey_Tab, Key::Tab},
    {ImGuiKey_LeftArrow, Key::Left},
    {ImGuiKey_RightArrow, Key::Right},
    {ImGuiKey_UpArrow, Key::Up},
    {ImGuiKey_DownArrow, Key::Down},
    {ImGuiKey_PageUp, Key::PageUp},
    {ImGuiKey_PageDown, Key::PageDown},
    {ImGuiKey_Home, Key::Home},
    {ImGuiKey_End, Key::End},
    {ImGuiKey_Delete, Key::Delete},
    {ImGuiKey_Backspace, Key::Backspace},
    {ImGuiKey_Space, Key::Space},
    {ImGuiKey_Enter, Key::Enter},
    {ImGuiKey_Escape, Key::Escape},
    {ImGuiKey_A, Key::A},
    {ImGuiKey_C, Key::C},
    {ImGuiKey_V, Key::V},
    {ImGuiKey_X, Key::X},
    {ImGuiKey_Y, Key::Y},
    {ImGuiKey_Z, Key::Z},
};

// The position stays in the library's pixels, y down, because the matrix in Show turns it over;
// the colour is unpacked from 32 bits into floats from 0 to 1.
MeshVertex ToVertex(const ImDrawVert& vertex) {
    const ImVec4 color = ImGui::ColorConvertU32ToFloat4(vertex.col);
    // The library's pictures have their first row at the top, ours at the bottom.
    return {{vertex.pos.x, vertex.pos.y}, {vertex.uv.x, 1 - vertex.uv.y}, {color.x, color.y, color.z, color.w}};
}

// A share of 0 gives `from` and 1 gives `to`. Texture coordinates and colour move along with the
// position, so a cut edge looks as it would have inside the whole triangle.
MeshVertex Between(const MeshVertex& from, const MeshVertex& to, float share) {
    const auto mix = [share](float a, float b) { return a + (b - a) * share; };
    return {{mix(from.position.x, to.position.x), mix(from.position.y, to.position.y)},
            {mix(from.uv.x, to.uv.x), mix(from.uv.y, to.uv.y)},
            {mix(from.color.r, to.color.r), mix(from.color.g, to.color.g), mix(from.color.b, to.color.b),
             mix(from.color.a, to.color.a)}};
}

// Cuts a triangle to the part inside the clip rectangle, one side of it at a time, and adds what is left as a fan.
void AddClipped(Mesh& mesh, const std::array<MeshVertex, 3>& triangle, const ImVec4& clip) {
    std::vector<MeshVertex> corners(triangle.begin(), triangle.end());
    // `distance` is how far a corner lies inside one side of the rectangle, negative when outside.
    // The outline is walked edge by edge, the last corner joining the first, and replaced by its
    // inner part.
    const auto cut = [&](auto distance) {
        std::vector<MeshVertex> kept;
        for (std::size_t i = 0; i < corners.size() && corners.size() < MAX_CLIPPED_CORNERS; ++i) {
            const MeshVertex& from = corners[i];
            const MeshVertex& to = corners[(i + 1) % corners.size()];
            const float a = distance(from), b = distance(to);
            if (a >= 0) kept.push_back(from);
            // The edge crosses the side, so the crossing becomes a corner: with a = 6 and b = -2
            // it lies at 6 / 8 = 0.75 of the way. The signs differ here, so a - b is never zero.
            if ((a >= 0) != (b >= 0)) kept.push_back(Between(from, to, a / (a - b)));
        }
        corners = std::move(kept);
    };
    // The clip rectangle holds left, top, right and bottom in x, y, z and w.
    cut([&](const MeshVertex& v) { return v.position.x - clip.x; });
    cut([&](const MeshVertex& v) { return clip.z - v.position.x; });
    cut([&](const MeshVertex& v) { return v.position.y - clip.y; });
    cut([&](const MeshVertex& v) { return clip.w - v.position.y; });
    // A triangle wholly outside leaves no corners and adds nothing to the mesh.
    if (corners.size() < 3) return;
    const auto first = std::uint32_t(mesh.vertices.size());
    mesh.vertices.insert(mesh.vertices.end(), corners.begin(), corners.end());
    // The outline is convex, so a fan from its first corner fills it: five corners give three
    // triangles.
    for (std::uint32_t i = 1; i + 1 < corners.size(); ++i) mesh.AddTriangle(first, first + i, first + i + 1);
}

bool IsInside(const ImVec2& point, const ImVec4& clip) {
    return point.x >= clip.x && point.x <= clip.z && point.y >= clip.y && point.y <= clip.w;
}

class PanelOverlay : public Object {
public:
    // In the order of waking, which is also the order of drawing.
    std::vector<Ref<Panel>> panels;

    PanelOverlay() {
        IMGUI_CHECKVERSION();
        m_context = ImGui::CreateContext();
        ImGuiIO& io = ImGui::GetIO();
        // Without these names the library keeps no layout or log on disk, so window positions do
        // not outlast the run.
        io.IniFilename = nullptr;
        io.LogFilename = nullptr;
        io.BackendPlatformName = "quillby";
        // Tells the library at which index of KeysDown to look for each of its keys; Feed fills
        // the same indices.
        for (const auto& [name, key] : KEYS) io.KeyMap[name] = int(key);
        ImFontConfig font;
        font.SizePixels = FONT_PIXELS;
        io.Fonts->AddFontDefault(&font);
        ImGui::StyleColorsDark();
        ImGui::GetStyle().Alpha = 0.96f;

        unsigned char* pixels = nullptr;
        int width = 0, height = 0;
        io.Fonts->GetTexDataAsRGBA32(&pixels, &width, &height);
        Bitmap atlas(width, height);
        // The pixels belong to the library's atlas, so they are copied, four bytes each, into a
        // bitmap of our own.
        std::memcpy(atlas.Pixels().data(), pixels, std::size_t(width) * height * 4);
        m_atlas = Texture::Create(std::move(atlas), "Panel font");
        m_material = CreateAsset<Material>();
        m_material->SetMainTexture(m_atlas);

        OnFrame(FramePhase::LateUpdate).Add(this, &PanelOverlay::Step);
        Graphics::FrameDrawn().Add(this, &PanelOverlay::Show);
        EventSystem::SetCover([this](Vec2 position) { return m_wantsMouse || IsOverAWindow(position); });
    }
    PanelOverlay(const PanelOverlay&) = delete;
    ~PanelOverlay() override {
        // The cover holds a pointer to this overlay, so it must go before the overlay does.
        EventSystem::SetCover(nullptr);
        game::Cheat::SetWindowsTyping(false);
        ImGui::DestroyContext(m_context);
    }

    void Step() {
        std::erase_if(panels, [](const Ref<Panel>& panel) { return !panel; });
        ImGui::SetCurrentContext(m_context);
        Feed();
        ImGui::NewFrame();
        // Walks a copy, since a panel's Draw may open another and grow the list; the new one is
        // first drawn in the next frame. The check inside skips a panel that an earlier one has
        // closed.
        for (const Ref<Panel>& panel : std::vector(panels)) {
            if (panel && panel->IsActiveAndEnabled()) DrawGuarded(*panel);
        }
        ImGui::Render();
        const ImGuiIO& io = ImGui::GetIO();
        // Kept for the questions that the event system asks between two Steps.
        m_wantsMouse = io.WantCaptureMouse;
        game::Cheat::SetWindowsTyping(io.WantTextInput);
        m_isMeshStale = true;
    }

private:
    // What a control of a panel throws ends its action and is logged, and the panel stays as it was: the windows that
    // its Draw had begun, with what it had begun inside them, are ended here, so that the frame closes as it began.
    static void DrawGuarded(Panel& panel) {
        ImGuiContext& context = *ImGui::GetCurrentContext();
        // Windows already open before this panel, such as the library's own fallback window, lie
        // below this depth and must stay open.
        const int depth = context.CurrentWindowStack.Size;
        try {
            panel.Draw();
        } catch (const std::exception& exception) {
            if (dynamic_cast<const RefusedValue*>(&exception)) {
                Log::Warning("The value was refused: {}", exception.what());
            } else {
                LogException(exception);
            }
            while (context.CurrentWindowStack.Size > depth) {
                // Closes what is still open inside the current window, such as groups or pushed
                // styles, before the window itself is ended. A child left open in a panel's window
                // is thus ended first with EndChild, then its parent with End.
                ImGui::ErrorCheckEndWindowRecover(nullptr);
                if (context.CurrentWindow->Flags & ImGuiWindowFlags_ChildWindow) {
                    ImGui::EndChild();
                } else {
                    ImGui::End();
                }
            }
        }
    }

    // A click comes with the pointer's move in one frame, before the library has seen the pointer over its window, so
    // the windows drawn last stand for it.
    bool IsOverAWindow(Vec2 position) const {
        const ImVec2 point = {position.x, Screen::Size().y - position.y};
        for (const ImGuiWindow* window : m_context->Windows) {
            if (!window->WasActive || window->Hidden || (window->Flags & ImGuiWindowFlags_ChildWindow)) continue;
            if (window->Rect().Contains(point)) return true;
        }
        return false;
    }

    void Feed() {
        ImGuiIO& io = ImGui::GetIO();
        const Vec2 screen = Screen::Size();
        io.DisplaySize = {screen.x, screen.y};
        // The library requires a step above zero, so a frame that took no time still counts as a
        // tiny one. Unscaled time keeps the panels running while the game's time is slowed or
        // stopped.
        io.DeltaTime = std::max(FrameTime::UnscaledDelta(), 1e-4f);
        const Vec2 pointer = Input::PointerPosition();
        io.MousePos = {pointer.x, screen.y - pointer.y};
        // The left button is down while the mouse's own touch lasts; touches with other ids do not
        // press it.
        io.MouseDown[0] = std::ranges::any_of(Input::Touches(), [](const Touch& touch) {
            return touch.id == Touch::MOUSE_ID && touch.phase != TouchPhase::Ended &&
                   touch.phase != TouchPhase::Canceled;
        });
        io.MouseDown[1] = Input::IsKeyHeld(Key::MouseRight);
        io.MouseWheel = Input::ScrollDelta().y;
        io.MouseWheelH = Input::ScrollDelta().x;
        for (const auto& [name, key] : KEYS) io.KeysDown[int(key)] = Input::IsKeyHeld(key);
        io.KeyCtrl = Input::IsKeyHeld(Key::Control);
        io.KeyShift = Input::IsKeyHeld(Key::Shift);
        io.KeyAlt = Input::IsKeyHeld(Key::Alt);
        if (!Input::TypedText().empty()) io.AddInputCharactersUTF8(Input::TypedText().c_str());
    }

    void Convert(const ImDrawData& data) {
        m_mesh.Clear();
        for (int list = 0; list < data.CmdListsCount; ++list) {
            const ImDrawList& drawList = *data.CmdLists[list];
            for (const ImDrawCmd& command : drawList.CmdBuffer) {
                // Such a command carries a callback in place of triangles.
                if (command.UserCallback) continue;
                for (unsigned i = 0; i + 2 < command.ElemCount; i += 3) {
                    // Indices count from the command's own vertex offset, so both offsets are
                    // needed to find a corner.
                    const ImDrawIdx* index = drawList.IdxBuffer.Data + command.IdxOffset + i;
                    const ImDrawVert* v = drawList.VtxBuffer.Data + command.VtxOffset;
                    const ImDrawVert &a = v[index[0]], &b = v[index[1]], &c = v[index[2]];
                    const ImVec4& clip = command.ClipRect;
                    // The rectangle is convex, so three corners inside mean the whole triangle is,
                    // and the costlier cutting is skipped.
                    if (IsInside(a.pos, clip) && IsInside(b.pos, clip) && IsInside(c.pos, clip)) {
                        const auto first = std::uint32_t(m_mesh.vertices.size());
                        m_mesh.vertices.insert(m_mesh.vertices.end(), {ToVertex(a), ToVertex(b), ToVertex(c)});
                        m_mesh.AddTriangle(first, first + 1, first + 2);
                    } else {
                        AddClipped(m_mesh, {ToVertex(a), ToVertex(b), ToVertex(c)}, clip);
                    }
                }
            }
        }
    }

    // The library counts pixels down from the top left; the target is the square from -1 to 1. The library's lists
    // become a mesh only here, once for each of its frames, since without a window, or in a frame that the window
    // skips, nothing draws it.
    void Show() {
        if (std::exchange(m_isMeshStale, false)) {
            ImGui::SetCurrentContext(m_context);
            Convert(*ImGui::GetDrawData());
        }
        if (m_mesh.triangles.empty()) return;
        const Vec2 screen = Screen::Size();
        // On a screen of 1000 by 500 the scale is 0.002 and -0.004: pixel (0, 0) lands on (-1, 1)
        // and (1000, 500) on (1, -1).
        const Matrix placement = Matrix::Compose({-1, 1, 0}, {}, {2 / screen.x, -2 / screen.y, 1});
        Graphics::DrawMesh(m_mesh, placement, nullptr, m_material);
    }

    ImGuiContext* m_context = nullptr;
    Ref<Texture> m_atlas;
    Ref<Material> m_material;
    Mesh m_mesh;
    bool m_isMeshStale = false;
    bool m_wantsMouse = false;
};

PanelOverlay& Panels() {
    return Service<PanelOverlay>();
}

}  // namespace

void Panel::Close() {
    // The whole object goes, with any other component on it.
    Destroy(GetSceneObject());
}

void Panel::OnAwake() {
    Cheat::OnAwake();
    // A panel that the base class leaves disabled never joins the list, and Open destroys its
    // object.
    if (!IsEnabled()) return;
    Panels().panels.push_back(Ref<Panel>(this));
}

bool Panel::BeginWindow(const std::string& title, Vec2 size) {
    const ImGuiIO& io = ImGui::GetIO();
    // Appearing places the window when it comes up and then leaves it where the user drags it;
    // Always overrides that for the one call after PlaceWindowAnew.
    const ImGuiCond when = std::exchange(m_isPlacedAnew, false) ? ImGuiCond_Always : ImGuiCond_Appearing;
    ImGui::SetNextWindowPos({io.DisplaySize.x / 2, io.DisplaySize.y / 2}, when, {0.5f, 0.5f});
    if (size != Vec2::ZERO) {
        ImGui::SetNextWindowSize({std::min(size.x, io.DisplaySize.x), std::min(size.y, io.DisplaySize.y)}, when);
    }
    bool isOpen = true;
    // The library tells windows apart by this string and hides what follows ##, so the address
    // keeps two panels with the same title separate.
    const std::string id = fmt::format("{}##{}", title, static_cast<const void*>(this));
    ImGui::Begin(id.c_str(), &isOpen, size == Vec2::ZERO ? ImGuiWindowFlags_AlwaysAutoResize : 0);
    return isOpen;
}

void Panel::BeginButton(const char* id, ButtonSide side) {
    const ImGuiIO& io = ImGui::GetIO();
    // At a width of 1000 the left button ends at 496 and the right one starts at 504, which leaves
    // the gap of 8 between them; the pivot below picks the edge that is placed.
    const float x = io.DisplaySize.x / 2 + (side == ButtonSide::Left ? -BUTTON_GAP : BUTTON_GAP) / 2;
    ImGui::SetNextWindowPos({x, io.DisplaySize.y - BUTTON_GAP}, ImGuiCond_Always,
                            {side == ButtonSide::Left ? 1.0f : 0.0f, 1});
    ImGui::SetNextWindowBgAlpha(0.4f);
    const ImGuiWindowFlags flags =
        ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoFocusOnAppearing;
    ImGui::Begin(id, nullptr, flags);
}

void Panel::EndButton() {
    // Position and size are those of the current window, so they must be read before End.
    const ImVec2 position = ImGui::GetWindowPos(), size = ImGui::GetWindowSize();
    // The library counts down from the top.
    m_area = Rect{position.x, ImGui::GetIO().DisplaySize.y - position.y - size.y, size.x, size.y};
    ImGui::End();
}

void Overlay::Start() {
    Panels();
}

void Overlay::StepFrame() {
    Panels().Step();
}

}  // namespace quillby::panels
