#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/math.h"

struct _cairo;
struct _cairo_surface;

namespace quillby::pack {

// Pixels that the builder draws into, with the origin at the top left. It starts out clear.
class Picture {
public:
    Picture(int width, int height);
    static Picture FromPng(std::string_view bytes);
    // An SVG document stretched over the whole picture. Throws if it cannot be read.
    static Picture FromSvg(const std::string& document, int width, int height);
    // What the element of that id covers, filters aside, in the units of a document without a view box.
    static engine::Rect MeasureSvg(const std::string& document, const std::string& id);

    int Width() const;
    int Height() const;
    engine::Vec2 Size() const { return {Width(), Height()}; }
    std::string ToPng() const;
    // The least rectangle around all that is not clear.
    engine::Rect InkBounds() const;
    Picture Cropped(const engine::Rect& region) const;

    void Fill(const engine::Rect& region, engine::Color color);
    // Lays a region of another picture, scaled to fit, over a region of this one.
    void Draw(const Picture& source, const engine::Rect& from, const engine::Rect& to);
    // Copies a picture, and repeats its edge for `margin` pixels around, so that filtering reads no neighbour.
    void Stamp(const Picture& source, int left, int top, int margin);
    // Centred on a point of its baseline, and made smaller if it is wider than `width`.
    void Write(const std::string& text, engine::Vec2 position, float width);

private:
    using Context = std::unique_ptr<_cairo, void (*)(_cairo*)>;

    explicit Picture(_cairo_surface* surface);
    Context Begin();

    std::shared_ptr<_cairo_surface> m_surface;
};

}  // namespace quillby::pack
