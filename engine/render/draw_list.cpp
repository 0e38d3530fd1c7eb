/*
 * Turns quads, meshes and sliced sprites into one list of vertices, one of indexes and a run of
 * batches that each cover a stretch of the indexes. Reset starts a picture, Begin takes on a
 * renderer's style, a Use call picks the texture, and the shape calls append. A shape first opens
 * or extends a batch, which settles its texture, slot and region in m_pattern, and then copies
 * that pattern into its vertices. Quads outside the visible rectangle are dropped before they
 * touch a batch, while meshes are taken whole.
 */
#include "engine/render/draw_list.h"

#include <algorithm>
#include <stdexcept>

namespace quillby::engine {
namespace {

std::uint16_t ToShort(float unit) {
    // Adding a half before the cut rounds to nearest: 0.5 becomes 32767.5, then 32768, and 1 gives
    // 65535.
    return std::uint16_t(Clamp01(unit) * 65535 + 0.5f);
}

bool IsOutside(const Corners& corners, const Rect& rect) {
    const auto [left, right] = std::minmax({corners[0].x, corners[1].x, corners[2].x, corners[3].x});
    const auto [bottom, top] = std::minmax({corners[0].y, corners[1].y, corners[2].y, corners[3].y});
    return !rect.Overlaps({left, bottom, right - left, top - bottom});
}

// A stretch of one axis of a sliced sprite: where it lies in the rectangle and in the sprite, each from 0 to 1.
struct Slice {
    float from, to, uvFrom, uvTo;

    // Cuts the slice to low..high and moves its sprite ends in proportion: 0.25 to 0.75 showing
    // 0.1 to 0.9, cut to 0.5..1, leaves 0.5 to 0.75 showing 0.5 to 0.9. A slice wholly outside
    // comes out with from at or past to, which Shape skips.
    Slice Within(float low, float high) const {
        const float first = std::max(from, low), last = std::min(to, high);
        return {first, last, Lerp(uvFrom, uvTo, InverseLerp(from, to, first)),
                Lerp(uvFrom, uvTo, InverseLerp(from, to, last))};
    }
};

std::array<Slice, 3> Slices(const Border& inRect, const Border& inSprite, const Rect& shown, int axis) {
    const float low = inRect.Low()[axis], high = 1 - inRect.High()[axis];
    const float uvLow = inSprite.Low()[axis], uvHigh = 1 - inSprite.High()[axis];
    std::array<Slice, 3> slices{{{0, low, 0, uvLow}, {low, high, uvLow, uvHigh}, {high, 1, uvHigh, 1}}};
    for (Slice& slice : slices) slice = slice.Within(shown.Min()[axis], shown.Max()[axis]);
    return slices;
}

}  // namespace

void DrawList::Reset(const Rect& visible, int texturesPerBatch) {
    m_vertices.clear();
    m_indexes.clear();
    m_batches.clear();
    m_screen = visible;
    // At least one, so a new batch can hold its texture, and at most the size of Batch::textures,
    // which OpenBatch indexes by slot.
    m_texturesPerBatch = std::clamp(texturesPerBatch, 1, Batch::MAX_TEXTURES);
}

void DrawList::Begin(const Style& style) {
    m_style = style;
    m_visible = style.clip ? Intersection(m_screen, style.clip->bounds) : m_screen;
    // Other materials count as none, so their shapes can share a batch. Their overrides go too, as
    // a differing pointer would split it.
    m_batchMaterial = style.material && style.material->NeedsOwnBatch() ? style.material : nullptr;
    if (!m_batchMaterial) m_style.overrides = nullptr;
    m_pattern.additive = style.material && style.material->GetBlend() == Blend::Additive;
    m_texture = nullptr;
}

void DrawList::Use(const Sprite* sprite) {
    const Texture* texture = sprite ? sprite->GetTexture().Get() : nullptr;
    if (texture) return UsePicture(*texture, sprite->Uv());
    m_texture = nullptr;
}

void DrawList::Use(const Texture* texture) {
    if (texture) return UsePicture(*texture, UNIT_RECT);
    m_texture = nullptr;
}

void DrawList::UseDistanceField(const Texture& texture, float edge, float softness) {
    UsePicture(texture, UNIT_RECT);
    // UsePicture has just set both to zero, so these come after it. The edge stays at 1 or more
    // because ExtendBatch takes zero for an ordinary picture; 0.5 gives 128.
    m_pattern.edge = std::uint8_t(Clamp(edge * 255 + 0.5f, 1, 255));
    m_pattern.softness = std::uint8_t(Clamp01(softness) * 255);
}

void DrawList::UsePicture(const Texture& texture, const Rect& region) {
    m_texture = &texture;
    m_region = region;
    m_pattern.region = {ToShort(region.x), ToShort(region.y), ToShort(region.x + region.width),
                        ToShort(region.y + region.height)};
    m_pattern.edge = m_pattern.softness = 0;
}

void DrawList::UseDefaultPicture() {
    if (m_style.material) Use(m_style.material->MainTexture().Get());
    if (m_style.material && !m_texture) Use(m_style.material->MainSprite().Get());
    if (!m_texture) Use(Texture::White().Get());
}

void DrawList::Quad(const Corners& corners, const Rect& uv, const Color& color) {
    const Pixel pixel = Pixel::From(color * m_style.tint);
    const Corners world{ToWorld(corners[0]), ToWorld(corners[1]), ToWorld(corners[2]), ToWorld(corners[3])};
    // A material with its own batch is drawn even at alpha 0, since its shader may not go by the
    // vertex colour.
    if ((pixel.a == 0 && !m_batchMaterial) || IsOutside(world, m_visible)) return;

    // Comes before the indexes are added, because a new batch starts at the present end of
    // m_indexes, and before the vertices, because it may change m_pattern.
    ExtendBatch(6);
    const auto first = std::uint32_t(m_vertices.size());
    for (std::uint32_t corner : {0, 1, 2, 0, 2, 3}) m_indexes.push_back(first + corner);
    const Corners uvs = CornersOf(uv);
    for (std::size_t i = 0; i < world.size(); ++i) AddVertex(world[i], uvs[i], pixel);
}

void DrawList::Triangles(const Mesh& mesh, const Color& color) {
    if (mesh.triangles.empty()) return;
    // Checked before anything is appended, so a bad mesh leaves the list as it was. The empty case
    // must have returned by now, as max needs an element.
    if (mesh.triangles.size() % 3 != 0 || std::ranges::max(mesh.triangles) >= mesh.vertices.size()) {
        throw std::out_of_range("A mesh's triangles do not match its vertices");
    }
    ExtendBatch(mesh.triangles.size());
    const auto first = std::uint32_t(m_vertices.size());
    for (std::uint32_t index : mesh.triangles) m_indexes.push_back(first + index);
    const Color tint = color * m_style.tint;
    for (const MeshVertex& vertex : mesh.vertices) {
        AddVertex(ToWorld(vertex.position), vertex.uv, Pixel::From(vertex.color * tint));
    }
}

void DrawList::Shape(const SpriteShape& shape, const Color& color, const Rect& shown) {
    Use(shape.sprite);
    const Border inRect = shape.RectShare();
    if (inRect == Border{} && shown == UNIT_RECT) return Quad(shape.rect, UNIT_RECT, color);

    const Border inSprite = shape.SpriteShare();
    const Vec2 origin = shape.rect.Min(), size = shape.rect.Size();
    for (const Slice& row : Slices(inRect, inSprite, shown, 1)) {
        for (const Slice& column : Slices(inRect, inSprite, shown, 0)) {
            // A border of zero width gives an empty slice, as does one that `shown` cuts off, so
            // fewer than nine quads may result.
            if (row.from >= row.to || column.from >= column.to) continue;
            Quad(Rect::FromMinMax(origin + size * Vec2(column.from, row.from), origin + size * Vec2(column.to, row.to)),
                 Rect::FromMinMax({column.uvFrom, row.uvFrom}, {column.uvTo, row.uvTo}), color);
        }
    }
}

Vec2 DrawList::ToWorld(Vec2 local) const {
    const Matrix& matrix = m_style.toWorld;
    return {matrix.x.x * local.x + matrix.y.x * local.y + matrix.origin.x,
            matrix.x.y * local.x + matrix.y.y * local.y + matrix.origin.y};
}

void DrawList::AddVertex(Vec2 world, Vec2 uv, Pixel color) {
    Vertex& vertex = m_vertices.emplace_back(m_pattern);
    vertex.position = world;
    vertex.uv = {m_region.x + uv.x * m_region.width, m_region.y + uv.y * m_region.height};
    vertex.color = color;
}

void DrawList::ExtendBatch(std::size_t indexCount) {
    Batch& batch = OpenBatch();
    batch.indexCount += std::uint32_t(indexCount);
    batch.hasDistanceFields |= m_pattern.edge > 0;
}

// Gives the batch that the next shape joins, and notes its texture's slot there.
Batch& DrawList::OpenBatch() {
    if (!m_texture) UseDefaultPicture();
    if (!m_batches.empty()) {
        Batch& batch = m_batches.back();
        // Only the last batch can be joined: adding to an earlier one would draw the shape beneath
        // what came between. Clips and overrides are compared by address.
        if (batch.material == m_batchMaterial && batch.overrides == m_style.overrides && batch.clip == m_style.clip) {
            int slot = 0;
            while (slot < batch.textureCount && batch.textures[slot] != m_texture) ++slot;
            // The search stops at the texture's slot or at the first free one. With three textures
            // in use, a fourth takes slot 3 and raises the count to 4; at the limit a new batch is
            // opened instead.
            if (slot < m_texturesPerBatch) {
                batch.textures[slot] = m_texture;
                batch.textureCount = std::max(batch.textureCount, slot + 1);
                m_pattern.slot = std::uint8_t(slot);
                return batch;
            }
        }
    }
    m_pattern.slot = 0;
    return m_batches.emplace_back(
        Batch{m_batchMaterial, m_style.overrides, m_style.clip, {m_texture}, 1, std::uint32_t(m_indexes.size())});
}

}  // namespace quillby::engine
