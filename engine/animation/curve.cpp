/*
 * Samples a number that is keyed over time, and converts it from and to written keys. Evaluate
 * finds its place by binary search, so it depends on AddKey, by which both the constructor and
 * Read fill the curve in order of time.
 */
#include "engine/animation/curve.h"

#include <algorithm>

#include "base/text.h"
#include "engine/animation/keys.h"
#include "engine/math.h"

namespace quillby::engine {

Curve::Curve(std::initializer_list<Key> keys) {
    for (const Key& key : keys) AddKey(key);
}

float Curve::Evaluate(float time) const {
    if (m_keys.empty()) return 0;
    const auto next = std::ranges::upper_bound(m_keys, time, {}, &Key::time);
    if (next == m_keys.begin()) return next->value;
    // Here `next` is strictly later than `last`, so the span between them is never zero. With
    // linear keys 0=0 and 2=10, time 0.5 is a quarter of the way and gives 2.5.
    const Key& last = next[-1];
    if (next == m_keys.end()) return last.value;
    return LerpUnclamped(last.value, next->value, ApplyEase(next->ease, InverseLerp(last.time, next->time, time)));
}

void Curve::AddKey(Key key) {
    // A key goes after those of equal time, so exactly at that time Evaluate gives the one added
    // last.
    m_keys.insert(std::ranges::upper_bound(m_keys, key.time, {}, &Key::time), key);
}

}  // namespace quillby::engine

namespace quillby {

void Codec<engine::Curve>::Read(engine::Curve& curve, const Json& json, const ReadOptions&) {
    curve = {};
    if (json.IsNull()) return;
    for (const engine::WrittenKey& key : engine::ParseKeys(json)) {
        // ParseKeys leaves a last word that names no ease among the values, so a second value ends
        // up here.
        if (key.values.size() > 1) throw JsonError(fmt::format("'{}' is not an ease", key.values.back()));
        curve.AddKey({key.time, key.Number(), key.ease.value_or(engine::Ease::Linear)});
    }
}

Json Codec<engine::Curve>::Write(const engine::Curve& curve, const WriteOptions&) {
    std::vector<std::string> keys;
    for (const auto& [time, value, ease] : curve.Keys()) keys.push_back(fmt::format("{}={} {}", time, value, ease));
    return Join(keys, "; ");
}

}  // namespace quillby
