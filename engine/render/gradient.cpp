/*
 * Finds the colour at a point between sorted keys, and reads and writes those keys as JSON.
 */
#include "engine/render/gradient.h"

#include "engine/scene/reflection.h"

namespace quillby {

// `next` is the first key later than `time`, so of keys that share a time the last one wins, which
// allows a hard edge. Before the first key and after the last their own colours hold.
engine::Color engine::Gradient::Evaluate(float time) const {
    if (keys.empty()) return Color::WHITE;
    const auto next = std::ranges::upper_bound(keys, time, {}, &Key::time);
    if (next == keys.begin()) return next->color;
    const Key& previous = *std::prev(next);
    if (next == keys.end()) return previous.color;
    return Lerp(previous.color, next->color, InverseLerp(previous.time, next->time, time));
}

void Codec<engine::Gradient>::Read(engine::Gradient& gradient, const Json& json, const ReadOptions&) {
    const std::vector<Json> items = json.IsArray() ? json.Items() : std::vector{json};
    gradient.keys.clear();
    for (const Json& item : items) {
        if (item.IsArray() && item.Items().size() == 2) {
            gradient.keys.push_back({float(item.Items()[0].AsReal()), FromJsonValue<engine::Color>(item.Items()[1])});
        } else {
            // Spaces by position in the list: three colours get 0, 0.5 and 1. The divisor is at
            // least 1, so a lone colour sits at 0.
            const float time = float(gradient.keys.size()) / std::max<std::size_t>(items.size() - 1, 1);
            gradient.keys.push_back({time, FromJsonValue<engine::Color>(item)});
        }
    }
    // Evaluate searches by halves and relies on this order. Equal times pass.
    if (!std::ranges::is_sorted(gradient.keys, {}, &engine::Gradient::Key::time)) {
        throw JsonError("the times of a gradient must rise");
    }
}

Json Codec<engine::Gradient>::Write(const engine::Gradient& gradient, const WriteOptions&) {
    Json keys = Json::MakeArray();
    for (const auto& [time, color] : gradient.keys) keys.Push(Json::MakeArray({time, ToJsonValue(color)}));
    return keys;
}

}  // namespace quillby
