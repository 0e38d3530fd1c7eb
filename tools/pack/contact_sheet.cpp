/*
 * Draws contact sheets, labelled pictures in rows, of either templates or sprites. For templates
 * it runs an application, puts one template at a time on an empty stage, steps frames, captures
 * the screen and crops it. For sprites it runs nothing: it parses the bundles and cuts each
 * sprite's region out of its texture. Both gather everything first, because ContactSheet fixes its
 * size from the count and the cell when it is made.
 */
#include <algorithm>
#include <cmath>

#include "base/log.h"
#include "base/text.h"
#include "engine/application.h"
#include "engine/assets/asset_bundle.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "engine/render/graphics.h"
#include "engine/scene/frame_time.h"
#include "engine/scene/scenes.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "tools/pack/commands.h"
#include "tools/pack/core/picture.h"

namespace quillby::pack {
namespace {

using namespace engine;

constexpr Color BACKGROUND = Color::Hex(0x2e3566);
constexpr float PIXELS_PER_CELL = 100;
constexpr Vec2 SMALLEST_CELL{140, 140};
constexpr Vec2 LARGEST_CELL{590, 332};

// Labelled cells in rows, on the colour of the board.
class ContactSheet {
public:
    // The count must be at least 1, which both callers ensure by throwing on an empty list. Cells
    // of 140 by 140 become 148 by 164 with margins and label, so 1800 / 148 gives 12 columns; 30
    // pictures then need (30 + 11) / 12 = 3 rows, on a sheet of 1776 by 492.
    ContactSheet(size_t count, Vec2 cell)
        : m_cell(cell + Vec2(2 * MARGIN, 2 * MARGIN + LABEL_HEIGHT)),
          m_columns(std::clamp(static_cast<int>(MAX_WIDTH / m_cell.x), 1, static_cast<int>(count))),
          m_picture(m_columns * CeilToInt(m_cell.x),
                    static_cast<int>((count + m_columns - 1) / m_columns) * CeilToInt(m_cell.y)) {}

    // Shows a region of a picture at a size, or smaller if that does not fit.
    void Add(const std::string& label, const Picture& picture, const Rect& region, Vec2 size) {
        // Cells fill from left to right, then down, so the order of the calls is the order on the
        // sheet. There must be no more calls than the count given to the constructor.
        const int column = m_count % m_columns, row = m_count / m_columns;
        ++m_count;
        const Vec2 corner = Vec2(column, row) * m_cell;
        const Vec2 room = m_cell - Vec2(2 * MARGIN, 2 * MARGIN + LABEL_HEIGHT);
        // One pixel less each way leaves a thin line between neighbouring cells.
        m_picture.Fill(Rect::FromMinMax(corner, corner + m_cell - Vec2::ONE), BACKGROUND);
        // The factor is at most 1, so small pictures are never enlarged. In a room of 140 by 140,
        // a size of 280 by 70 gets min(1, 0.5, 2) and is drawn at 140 by 35.
        size *= std::min({1.0f, room.x / size.x, room.y / size.y});
        m_picture.Draw(picture, region, Rect::FromCenter(corner + Vec2(MARGIN, MARGIN) + room / 2, size));
        m_picture.Write(label, corner + Vec2(m_cell.x / 2, m_cell.y - MARGIN - 2), room.x);
    }

    void Save(const Path& file) const { WriteFile(file, m_picture.ToPng()); }

private:
    static constexpr float MARGIN = 4, LABEL_HEIGHT = 16, MAX_WIDTH = 1800;

    // m_picture is built from m_cell and m_columns, so it must stay declared after them: members
    // are initialised in this order, whatever the constructor's list says.
    Vec2 m_cell;
    int m_columns;
    int m_count = 0;
    Picture m_picture;
};

bool IsWanted(const SheetOptions& options, std::string_view name) {
    return options.names.empty() ||
           std::ranges::any_of(options.names, [&](const auto& prefix) { return name.starts_with(prefix); });
}

// The built-in bundles, then the included ones.
std::vector<Path> BundleFiles(const Path& contentFolder) {
    std::vector<Path> files = ListFiles(contentFolder / "builtin");
    std::ranges::move(ListFiles(contentFolder / "Bundles"), std::back_inserter(files));
    return files;
}

bool BelongsToEngine(const Component& component) {
    // Relies on the mangled names of GCC and Clang, which put a name's length before it:
    // quillby::engine appears as quillby6engine. Renaming either namespace means changing this
    // text.
    return Contains(typeid(component).name(), "quillby6engine");
}

// The game's components would want the game to be running, so the copy keeps only the engine's.
void PutOnStage(Ref<SceneObject> original) {
    // The copy stays inactive until the end, so the game's components are gone, and a camera and
    // canvas are there, before anything in it is switched on. That is also why the search below
    // must include inactive objects.
    const Ref<SceneObject> copy = InstantiateInactive(original);
    for (const Ref<Component>& component : copy->GetComponentsInChildren<Component>(Inactive::Include)) {
        if (!BelongsToEngine(*component)) DestroyImmediate(component);
    }
    if (!copy->GetComponentInChildren<Camera>()) {
        const Ref<Camera> camera = SceneObject::Create("Camera")->AddComponent<Camera>();
        camera->SetOrthographicSize(Screen::REFERENCE_SIZE.y / 2 / PIXELS_PER_CELL);
        // CropToSubject trims exactly this colour, so the two must agree.
        camera->SetBackground(BACKGROUND);
    }
    if (copy->GetComponent<RectTransform>() && !copy->GetComponent<Canvas>()) {
        copy->GetTransform()->SetParent(SceneObject::Create<RectTransform>("Canvas")->AddComponent<Canvas>(),
                                        Keep::Local);
    }
    copy->SetActive(true);
}

// The part of the screen that is not background.
Picture CropToSubject(const Bitmap& screen) {
    const Pixel background = Pixel::From(BACKGROUND);
    // The bounds start inside out, so the first pixel found sets them all; right and bottom lie
    // one past the subject. Columns 10 to 19 give left 10, right 20 and a width of 10. If all is
    // background, right - left is negative and the result is a single pixel.
    int left = screen.Width(), top = screen.Height(), right = 0, bottom = 0;
    for (int y = 0; y < screen.Height(); ++y) {
        const Pixel* row = screen.Row(y).data();
        for (int x = 0; x < screen.Width(); ++x) {
            if (row[x] == background) continue;
            left = std::min(left, x);
            top = std::min(top, y);
            right = std::max(right, x + 1);
            bottom = y + 1;
        }
    }
    Bitmap subject(std::max(right - left, 1), std::max(bottom - top, 1));
    subject.Paste(screen, -left, -top);
    return Picture::FromPng(subject.EncodePng());
}

Picture Photograph(const std::string& name, float seconds) {
    PutOnStage(Assets::Require<SceneObject>(name));
    const double end = FrameTime::Now() + seconds;
    // The test comes last, so at least one frame is stepped before the capture, even for zero
    // seconds.
    do {
        Application::Current().StepFrame();
    } while (FrameTime::Now() < end);
    // Captured before the loop below empties the scenes. That loop also removes the camera and
    // canvas added by PutOnStage, so the next template starts on a bare stage.
    Picture picture = CropToSubject(Graphics::Capture());
    while (!Scenes::Roots().empty()) DestroyImmediate(Scenes::Roots().back()->GetSceneObject());
    return picture;
}

}  // namespace

int DrawTemplateSheet(const SheetOptions& options) {
    const Application application({.contentFolder = options.contentFolder, .fixedStep = 1.0 / 60});
    for (const Path& file : ListFiles(options.contentFolder / "Bundles")) AssetBundle::LoadFromFile(file);
    std::vector<std::string> names = Assets::Names({}, BundleEntry::TEMPLATE);
    std::erase_if(names, [&](const std::string& name) { return !IsWanted(options, name); });
    if (names.empty()) throw std::runtime_error("No template has such a name");

    std::vector<Picture> pictures;
    Vec2 largest = SMALLEST_CELL;
    for (const std::string& name : names) {
        const Vec2 size = pictures.emplace_back(Photograph(name, options.seconds)).Size();
        largest = {std::max(largest.x, size.x), std::max(largest.y, size.y)};
    }
    // A lone template keeps its full size, but several are capped: a picture of 800 by 600 is then
    // scaled by min(590 / 800, 332 / 600), about 0.55. A cell given in the options overrides both.
    if (names.size() > 1) largest = {std::min(largest.x, LARGEST_CELL.x), std::min(largest.y, LARGEST_CELL.y)};

    ContactSheet sheet(names.size(), options.cell.value_or(largest));
    for (size_t i = 0; i < names.size(); ++i) {
        sheet.Add(names[i], pictures[i], Rect::FromMinMax({}, pictures[i].Size()), pictures[i].Size());
    }
    sheet.Save(options.file);
    // The sheet is saved even when errors were logged; only the exit code tells of them.
    return Log::ErrorCount() == 0 ? 0 : 1;
}

int DrawSpriteSheet(const SheetOptions& options) {
    std::vector<BundleEntry> sprites;
    std::map<std::string, std::string> textures;
    for (const Path& file : BundleFiles(options.contentFolder)) {
        for (BundleEntry& entry : AssetBundle::Parse(ReadFile(file))) {
            // Textures are kept whether or not their names are wanted, since a wanted sprite
            // refers to its texture by name and may be read before it.
            if (entry.type == "Texture") textures[entry.name] = std::move(entry.bytes);
            if (entry.type == "Sprite" && IsWanted(options, entry.name)) sprites.push_back(std::move(entry));
        }
    }
    if (sprites.empty()) throw std::runtime_error("No sprite has such a name");

    ContactSheet sheet(sprites.size(), options.cell.value_or(SMALLEST_CELL));
    std::map<std::string, Picture> pages;
    for (const BundleEntry& sprite : sprites) {
        const std::string& texture = sprite.fields.At("texture").AsString();
        // Sprites can share a texture, so each one is decoded once, when first needed. A sprite
        // whose texture is in none of the bundles makes at throw.
        if (!pages.contains(texture)) pages.emplace(texture, Picture::FromPng(textures.at(texture)));
        sheet.Add(sprite.name, pages.at(texture), FromJsonValue<Rect>(sprite.fields.At("region")),
                  FromJsonValue<Vec2>(sprite.fields.At("size")));
    }
    sheet.Save(options.file);
    return 0;
}

}  // namespace quillby::pack
