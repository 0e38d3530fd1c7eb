/*
 * Turns an SVG drawing into Sprite entries with PNG pictures. RenderSprites parses the shared
 * drawings and the drawing itself into sheets, gathers their ids, and checks every sheet before it
 * renders anything. For each sprite a cutter then wraps the sheet's content in a small SVG
 * document, has Picture measure and render it, and works out size and pivot from the box that was
 * rendered. Boxes are in the drawing's units, and the density turns them into texels. A sheet
 * refers to its Drawing and a cutter to its sheet, so each must outlive the next.
 */
#include "tools/pack/core/drawing.h"

#include <algorithm>
#include <set>
#include <sstream>

#include <fmt/ranges.h>
#include <pugixml.hpp>

#include "base/text.h"
#include "tools/pack/core/picture.h"
#include "tools/pack/core/source.h"

namespace quillby::pack {
namespace {

using engine::BundleEntry;
using engine::Rect;
using engine::Vec2;

// Texels per unit of the drawing, where neither the sprite nor the root has a data-scale.
constexpr float DEFAULT_DENSITY = 2;
// The longest side that Render accepts; it applies before any cropping to the ink.
constexpr int MAX_TEXELS = 4096;

// Names are compared as written, so defs, style and a prefixed svg:rect do not count as drawn.
bool IsDrawn(pugi::xml_node node) {
    static const std::set<std::string_view> DRAWN = {"g",    "use",     "path",     "rect", "circle", "ellipse",
                                                     "line", "polygon", "polyline", "text", "image"};
    return DRAWN.contains(node.name());
}

std::string TextOf(pugi::xml_node node) {
    std::ostringstream text;
    node.print(text, "", pugi::format_raw);
    return text.str();
}

// A parsed drawing, in which the sprites have been moved from their places on the sheet back to the origin.
class Sheet {
public:
    // The whole drawing is one sprite if the root has data-whole, with whatever value, or if no
    // drawn child of the root has an id.
    explicit Sheet(const Drawing& drawing) : m_drawing(drawing) {
        const pugi::xml_parse_result result = m_document.load_string(drawing.text.c_str());
        if (!result) throw SourceError(OriginOf(result.offset), result.description());
        m_isWhole = Root().attribute("data-whole") || std::ranges::none_of(Root(), IsSprite);
        if (m_isWhole) return;
        for (pugi::xml_node sprite : Sprites()) {
            const std::string transform(Trim(sprite.attribute("transform").value()));
            // Only a leading translation goes: "translate(40 20) rotate(30)" becomes "
            // rotate(30)". Without a ")", npos + 1 is 0 and the text stays as it was.
            if (transform.starts_with("translate")) {
                sprite.attribute("transform").set_value(transform.substr(transform.find(')') + 1).c_str());
            }
        }
    }

    pugi::xml_node Root() const { return m_document.document_element(); }
    bool IsWhole() const { return m_isWhole; }

    // Looks at the root's direct children alone; a drawn element with an id deeper inside a group
    // is part of that group's sprite.
    std::vector<pugi::xml_node> Sprites() const {
        std::vector<pugi::xml_node> sprites;
        std::copy_if(Root().begin(), Root().end(), std::back_inserter(sprites), IsSprite);
        return sprites;
    }

    // The root's children without the root's own tag, so that they can be put inside another
    // document. The sprites are already at the origin here.
    std::string Content() const {
        std::string content;
        for (pugi::xml_node node : Root()) content += TextOf(node);
        return content;
    }

    void CollectIds(std::set<std::string>& ids) const {
        for (const pugi::xpath_node& found : m_document.select_nodes("//@id")) ids.insert(found.attribute().value());
    }

    // The renderer passes over these faults in silence, and leaves out whatever has them.
    void Check(const std::set<std::string>& ids) const {
        if (const auto shadow = m_document.select_node("//feDropShadow")) {
            Fail(shadow.node(), "feDropShadow is not rendered; use feGaussianBlur, feOffset and feMerge");
        }
        // A reference is either "url(#id)" somewhere in a value or an href, with or without a
        // prefix, that begins with "#". The set must already hold the ids of all drawings that may
        // be referred to.
        for (const pugi::xpath_node& found : m_document.select_nodes("//@*")) {
            const std::string_view value = found.attribute().value();
            const size_t url = value.find("url(#");
            const bool isLink = std::string_view(found.attribute().name()).ends_with("href") && value.starts_with('#');
            if (url == value.npos && !isLink) continue;
            // "url(#glow)" leaves "glow)", cut at the bracket to "glow"; "#leaf" leaves "leaf",
            // which has no bracket and is taken whole.
            const std::string_view rest = value.substr(isLink ? 1 : url + 5);
            const std::string id(rest.substr(0, rest.find(')')));
            if (!ids.contains(id)) Fail(found.parent(), fmt::format("nothing has the id \"{}\"", id));
        }
    }

    // An attribute's numbers, from the node or else from the root; empty, or as many as one of the counts.
    std::vector<float> Numbers(pugi::xml_node node, const char* name, std::initializer_list<size_t> counts) const {
        const pugi::xml_attribute attribute = node.attribute(name) ? node.attribute(name) : Root().attribute(name);
        std::istringstream text(ReplaceAll(attribute.value(), ",", " "));
        // Reading stops at the first thing that is not a number, and the count check below then
        // sees only what came before it.
        const std::vector<float> numbers{std::istream_iterator<float>(text), {}};
        if (*attribute.value() && std::ranges::count(counts, numbers.size()) == 0) {
            Fail(node, fmt::format("{} takes {} numbers", name, fmt::join(counts, " or ")));
        }
        return numbers;
    }

    // Zero and negative values are faults, since the callers use the result as a scale. The
    // fallback itself is not checked.
    float Number(pugi::xml_node node, const char* name, float fallback) const {
        const std::vector<float> numbers = Numbers(node, name, {1});
        if (!numbers.empty() && numbers.front() <= 0) Fail(node, fmt::format("{} must be above zero", name));
        return numbers.empty() ? fallback : numbers.front();
    }

    [[noreturn]] void Fail(pugi::xml_node node, std::string_view message) const {
        throw SourceError(OriginOf(node.offset_debug()), message);
    }

private:
    static bool IsSprite(pugi::xml_node node) { return IsDrawn(node) && node.attribute("id"); }

    uint32_t OriginOf(ptrdiff_t offset) const {
        const std::string_view before = std::string_view(m_drawing.text).substr(0, std::max<ptrdiff_t>(offset, 0));
        return OriginAt(m_drawing.file.string(), static_cast<int>(std::ranges::count(before, '\n')) + 1);
    }

    // Kept for its text, from which OriginOf counts the lines of a fault.
    const Drawing& m_drawing;
    pugi::xml_document m_document;
    bool m_isWhole = false;
};

// Renders one sprite of a sheet, or the whole of it, through a document made for the purpose.
class SpriteCutter {
public:
    // For a single sprite the entire content goes into defs, where gradients and other sprites can
    // be referred to but are not drawn, and one `use` draws the sprite. The sheet's content stands
    // before the shared one, so its own ids win.
    SpriteCutter(const Sheet& sheet, pugi::xml_node node, const std::string& content, const std::string& shared)
        : m_sheet(sheet), m_node(node), m_density(sheet.Number(node, "data-scale", DEFAULT_DENSITY)) {
        m_body = sheet.IsWhole() ? fmt::format("{}<defs>{}</defs>", content, shared)
                                 : fmt::format(R"(<defs>{}{}</defs><use id="the-sprite" href="#{}"/>)", content, shared,
                                               node.attribute("id").value());
    }

    BundleEntry Cut(std::string name) {
        const std::optional<Rect> given = GivenBox();
        Rect box = given ? *given : RoomForInk();
        Picture picture = Render(box);
        // This shrinks the box along with the picture, so the size and pivot below must be worked
        // out after it.
        if (!given) picture = CropToInk(picture, box);

        const std::vector<float> chosen = m_sheet.Numbers(m_node, "data-pivot", {2});
        // Where the drawing's origin lies in the box, as a fraction from the left and bottom
        // edges. SVG's y runs downward, so Max().y is the bottom: a box with x -10, y -30 and 40 x
        // 40 units gives (0.25, 0.25).
        const Vec2 origin = Vec2(-box.x, box.Max().y) / box.Size();
        // A data-pivot comes first; without one, a given box turns about its centre and a box
        // found from the ink about the drawing's origin.
        const Vec2 pivot = !chosen.empty() ? Vec2(chosen[0], chosen[1]) : given ? Vec2(0.5f, 0.5f) : origin;
        // The region covers the whole picture in texels, while the size stays in the drawing's
        // units: 40 units at density 2 are 80 texels.
        Json fields =
            Json::MakeObject({{"region", ToJsonValue(Rect::FromMinMax({}, {picture.Width(), picture.Height()}))},
                              {"size", ToJsonValue(box.Size())},
                              {"pivot", ToJsonValue(pivot)},
                              {"pixelsPerUnit", m_sheet.Number(m_node, "data-ppu", 100)}});
        const std::vector<float> border = m_sheet.Numbers(m_node, "data-border", {1, 2, 4});
        // Fewer than four numbers repeat around the sides: "4 8" gives 4, 8, 4, 8. Without
        // data-border the field is left out.
        for (size_t side = 0; side < 4 && !border.empty(); ++side) fields["border"].Push(border[side % border.size()]);
        return {"Sprite", std::move(name), std::move(fields), picture.ToPng()};
    }

private:
    // Empty means that the box must be found from the ink, which happens only for sprites of a
    // sheet, never for a whole drawing.
    std::optional<Rect> GivenBox() const {
        if (m_sheet.IsWhole()) {
            const std::vector<float> view = m_sheet.Numbers(m_node, "viewBox", {4});
            if (!view.empty()) return Rect{view[0], view[1], view[2], view[3]};
            // A missing width or height reads as 0, which Render refuses.
            return Rect{0, 0, m_node.attribute("width").as_float(), m_node.attribute("height").as_float()};
        }
        const std::vector<float> box = m_sheet.Numbers(m_node, "data-box", {4});
        const std::vector<float> size = m_sheet.Numbers(m_node, "data-size", {1, 2});
        const bool hasOwnSize = m_node.attribute("data-size"), hasOwnBox = m_node.attribute("data-box");
        // Both lists may come from the root. The sprite's own data-box wins over all, but its own
        // data-size wins over a data-box of the root.
        if (!box.empty() && (hasOwnBox || !hasOwnSize)) return Rect{box[0], box[1], box[2], box[3]};
        if (!size.empty()) return Rect::FromCenter(Vec2::ZERO, {size.front(), size.back()});
        return std::nullopt;
    }

    // With a margin for shadows and glows.
    Rect RoomForInk() const {
        // The frame matches the 100 x 100 viewport that MeasureSvg uses, so the ink comes back in
        // the drawing's own units.
        const Rect ink = Picture::MeasureSvg(Document(R"(width="100" height="100")"), "the-sprite");
        // Ink of 40 x 80 units gets 16 + 20 = 36 on each side; from 192 units upward the margin
        // stays at 64.
        const float margin = std::ceil(16 + std::min(std::max(ink.width, ink.height) / 4, 48.0f));
        return Rect::FromMinMax({std::floor(ink.x) - margin, std::floor(ink.y) - margin},
                                {std::ceil(ink.Max().x) + margin, std::ceil(ink.Max().y) + margin});
    }

    // Leaves one clear texel around, so that the edge stays smooth when the sprite is turned.
    Picture CropToInk(const Picture& picture, Rect& box) const {
        const Rect ink = picture.InkBounds();
        if (ink.width == 0) m_sheet.Fail(m_node, "this sprite draws nothing");
        // Where the ink touches the picture's edge this begins at -1 or ends one past it, and
        // Cropped leaves those texels clear.
        const Rect kept = Rect::FromMinMax(ink.Min() - Vec2::ONE, ink.Max() + Vec2::ONE);
        const Vec2 texel = box.Size() / Vec2(picture.Width(), picture.Height());
        // With a box that begins at -30 and texels of 0.5 units, texels 10 to 50 become -25 to -5.
        box = Rect::FromMinMax(box.Min() + kept.Min() * texel, box.Min() + kept.Max() * texel);
        return picture.Cropped(kept);
    }

    Picture Render(const Rect& box) const {
        // Rounded up, so 10.3 units at density 2 become 21 texels. The document's
        // preserveAspectRatio="none" stretches the box over the odd part of a texel.
        const int width = engine::CeilToInt(box.width * m_density), height = engine::CeilToInt(box.height * m_density);
        if (std::min(width, height) < 1 || std::max(width, height) > MAX_TEXELS) {
            m_sheet.Fail(m_node,
                         fmt::format("this would be {} x {} texels; see its size and data-scale", width, height));
        }
        try {
            return Picture::FromSvg(Document(fmt::format(R"(viewBox="{} {} {} {}" preserveAspectRatio="none")", box.x,
                                                         box.y, box.width, box.height)),
                                    width, height);
        } catch (const std::runtime_error& error) {
            // Picture knows nothing of the source file, so its error is given the sprite's line
            // here.
            m_sheet.Fail(m_node, error.what());
        }
    }

    // The root's own attributes, such as a default stroke, still hold.
    std::string Document(std::string_view frame) const {
        // These are written anew below or by the frame, and an attribute that stands twice in one
        // tag is malformed XML.
        static const std::set<std::string_view> REPLACED = {"xmlns",  "xmlns:xlink", "width",
                                                            "height", "viewBox",     "preserveAspectRatio"};
        std::string kept;
        for (pugi::xml_attribute attribute : m_sheet.Root().attributes()) {
            if (REPLACED.contains(attribute.name())) continue;
            // The parser has decoded the value, and a bare quote would end the attribute early.
            kept += fmt::format(R"( {}="{}")", attribute.name(), ReplaceAll(attribute.value(), "\"", "&quot;"));
        }
        return fmt::format(
            R"(<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" {}{}>{}</svg>)",
            frame, kept, m_body);
    }

    const Sheet& m_sheet;
    pugi::xml_node m_node;
    float m_density;
    // Shared by measuring and rendering, which differ only in the frame around it.
    std::string m_body;
};

}  // namespace

std::vector<BundleEntry> RenderSprites(const Drawing& drawing, std::span<const Drawing> shared) {
    std::set<std::string> ids;
    std::string sharedContent;
    for (const Drawing& other : shared) {
        const Sheet sharedSheet(other);
        sharedSheet.CollectIds(ids);
        // Of two elements with one id the first counts, and the nearest drawing is the last here.
        sharedContent.insert(0, sharedSheet.Content());
    }
    // A second pass, since shared drawings may refer to one another and the set is complete only
    // now. The drawing's own ids are not in it yet, so a shared drawing cannot lean on them.
    for (const Drawing& other : shared) Sheet(other).Check(ids);
    const Sheet sheet(drawing);
    sheet.CollectIds(ids);
    sheet.Check(ids);

    const std::string content = sheet.Content();
    const std::string stem = drawing.file.stem().string();
    if (sheet.IsWhole()) return {SpriteCutter(sheet, sheet.Root(), content, sharedContent).Cut(stem)};
    std::vector<BundleEntry> sprites;
    for (pugi::xml_node node : sheet.Sprites()) {
        const std::string id = node.attribute("id").value();
        // Searches everything below the root, not just the sprites, because the `use` that draws a
        // sprite would take whichever element comes first.
        if (sheet.Root().find_node(
                [&](pugi::xml_node other) { return other != node && id == other.attribute("id").value(); })) {
            sheet.Fail(node, fmt::format("the id \"{}\" is used twice", id));
        }
        sprites.push_back(SpriteCutter(sheet, node, content, sharedContent).Cut(stem + "/" + id));
    }
    return sprites;
}

}  // namespace quillby::pack
