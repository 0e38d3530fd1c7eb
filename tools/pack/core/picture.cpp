/*
 * Holds an image as a Cairo surface and renders SVG into it through librsvg. Every way of making a
 * picture ends in the constructor that takes a surface, which checks its status. The drawing
 * methods each open a context of their own through Begin, so no transform or source carries over
 * from one to the next. Failures to open, measure or render are thrown as std::runtime_error.
 */
#include "tools/pack/core/picture.h"

#include <cstring>
#include <stdexcept>

#include <cairo.h>
#include <librsvg/rsvg.h>

namespace quillby::pack {
namespace {

using engine::Rect;
using SvgHandle = std::unique_ptr<RsvgHandle, decltype(&g_object_unref)>;

// Takes over the error and frees it once the exception has copied its message. The error may be
// null.
[[noreturn]] void Throw(GError* error) {
    const std::unique_ptr<GError, decltype(&g_error_free)> owned(error, g_error_free);
    throw std::runtime_error(error ? error->message : "the drawing cannot be rendered");
}

SvgHandle OpenSvg(const std::string& document) {
    GError* error = nullptr;
    RsvgHandle* handle =
        rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(document.data()), document.size(), &error);
    if (!handle) Throw(error);
    return {handle, g_object_unref};
}

}  // namespace

// The surface is owned before its status is checked, so a failed one is released as well when this
// throws. Cairo reports failure through the status, not through a null surface.
Picture::Picture(cairo_surface_t* surface) : m_surface(surface, cairo_surface_destroy) {
    const cairo_status_t status = cairo_surface_status(surface);
    if (status != CAIRO_STATUS_SUCCESS) throw std::runtime_error(cairo_status_to_string(status));
}

// Cairo clears a new image surface, so the picture begins fully transparent.
Picture::Picture(int width, int height) : Picture(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)) {}

Picture Picture::FromPng(std::string_view bytes) {
    const auto read = [](void* closure, unsigned char* data, unsigned length) {
        auto& rest = *static_cast<std::string_view*>(closure);
        // Data that ends too early becomes an error status on the surface, which the constructor
        // throws. Each successful read takes its bytes off the front of the view.
        if (rest.size() < length) return CAIRO_STATUS_READ_ERROR;
        std::memcpy(data, rest.data(), length);
        rest.remove_prefix(length);
        return CAIRO_STATUS_SUCCESS;
    };
    return Picture(cairo_image_surface_create_from_png_stream(read, &bytes));
}

Picture Picture::FromSvg(const std::string& document, int width, int height) {
    Picture picture(width, height);
    const RsvgRectangle viewport{0, 0, static_cast<double>(width), static_cast<double>(height)};
    GError* error = nullptr;
    if (!rsvg_handle_render_document(OpenSvg(document).get(), picture.Begin().get(), &viewport, &error)) Throw(error);
    return picture;
}

// The document should be 100 x 100 itself; otherwise the result is scaled to the viewport and is
// not in its own units.
Rect Picture::MeasureSvg(const std::string& document, const std::string& id) {
    const RsvgRectangle viewport{0, 0, 100, 100};
    RsvgRectangle ink{};
    GError* error = nullptr;
    if (!rsvg_handle_get_geometry_for_layer(OpenSvg(document).get(), ("#" + id).c_str(), &viewport, &ink, nullptr,
                                            &error)) {
        Throw(error);
    }
    return Rect::FromMinMax({ink.x, ink.y}, {ink.x + ink.width, ink.y + ink.height});
}

int Picture::Width() const {
    return cairo_image_surface_get_width(m_surface.get());
}

int Picture::Height() const {
    return cairo_image_surface_get_height(m_surface.get());
}

std::string Picture::ToPng() const {
    std::string bytes;
    // Cairo hands over the PNG in pieces, which are joined here.
    const auto write = [](void* closure, const unsigned char* data, unsigned length) {
        static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
        return CAIRO_STATUS_SUCCESS;
    };
    cairo_surface_write_to_png_stream(m_surface.get(), write, &bytes);
    return bytes;
}

// The bounds in texels, with right and bottom one past the last ink; an empty Rect if all is
// clear.
Rect Picture::InkBounds() const {
    // Cairo may hold back drawing, which must reach the memory before it is read directly.
    cairo_surface_flush(m_surface.get());
    const int width = Width(), height = Height();
    const auto* pixels = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(m_surface.get()));
    int left = width, top = height, right = 0, bottom = 0;
    for (int y = 0; y < height; ++y) {
        // Rows of ARGB32 have no padding, so the width serves as the stride. Colours are
        // premultiplied, so a fully clear texel is 0 as a whole.
        const uint32_t* row = pixels + y * width;
        int first = 0, end = width;
        while (first < end && row[first] == 0) ++first;
        while (first < end && row[end - 1] == 0) --end;
        // A clear row must not touch the bounds. In a row 0 0 5 7 0, first is 2 and end is 4.
        if (first == end) continue;
        left = std::min(left, first);
        right = std::max(right, end);
        top = std::min(top, y);
        // Rows come from top to bottom, so the last one with ink is the lowest.
        bottom = y + 1;
    }
    return bottom > 0 ? Rect::FromMinMax({left, top}, {right, bottom}) : Rect();
}

// The region is in whole texels, as the casts drop fractions. Parts of it outside this picture
// come out clear.
Picture Picture::Cropped(const Rect& region) const {
    Picture cropped(static_cast<int>(region.width), static_cast<int>(region.height));
    cropped.Draw(*this, region, {0, 0, region.width, region.height});
    return cropped;
}

Picture::Context Picture::Begin() {
    return {cairo_create(m_surface.get()), cairo_destroy};
}

// Blends over what is there, so a translucent colour does not replace it.
void Picture::Fill(const Rect& region, engine::Color color) {
    const Context context = Begin();
    cairo_set_source_rgba(context.get(), color.r, color.g, color.b, color.a);
    cairo_rectangle(context.get(), region.x, region.y, region.width, region.height);
    cairo_fill(context.get());
}

void Picture::Draw(const Picture& source, const Rect& from, const Rect& to) {
    const Context context = Begin();
    cairo_translate(context.get(), to.x, to.y);
    cairo_scale(context.get(), to.width / from.width, to.height / from.height);
    // Cairo fixes the source to the transform in force at this call, so the translation and scale
    // must come first. Drawing from x 10, 20 wide, to x 0, 40 wide, doubles the source and puts
    // its column 10 at 0.
    cairo_set_source_surface(context.get(), source.m_surface.get(), -from.x, -from.y);
    cairo_rectangle(context.get(), 0, 0, from.width, from.height);
    cairo_fill(context.get());
}

void Picture::Stamp(const Picture& source, int left, int top, int margin) {
    const Context context = Begin();
    cairo_set_source_surface(context.get(), source.m_surface.get(), left, top);
    // Beyond its edges the source repeats its outermost texels, and these fill the margin: a 4 x 4
    // source at 10, 10 with margin 2 covers 8 to 16 both ways.
    cairo_pattern_set_extend(cairo_get_source(context.get()), CAIRO_EXTEND_PAD);
    cairo_rectangle(context.get(), left - margin, top - margin, source.Width() + 2 * margin,
                    source.Height() + 2 * margin);
    cairo_fill(context.get());
}

// Centres the text on position.x, with its baseline at position.y.
void Picture::Write(const std::string& text, engine::Vec2 position, float width) {
    constexpr double FONT_SIZE = 13;
    const Context context = Begin();
    cairo_set_font_size(context.get(), FONT_SIZE);
    cairo_text_extents_t extents{};
    cairo_text_extents(context.get(), text.c_str(), &extents);
    // Text 130 wide in a width of 65 is halved to size 6.5, while shorter text is never enlarged.
    // The lower bound of 1 keeps an empty text from dividing by zero.
    const double fit = std::min(1.0, width / std::max(extents.x_advance, 1.0));
    cairo_set_font_size(context.get(), FONT_SIZE * fit);
    cairo_set_source_rgb(context.get(), 1, 1, 1);
    cairo_move_to(context.get(), position.x - extents.x_advance * fit / 2, position.y);
    cairo_show_text(context.get(), text.c_str());
}

}  // namespace quillby::pack
