#pragma once

#include <initializer_list>
#include <span>
#include <vector>

#include "base/record/record.h"
#include "engine/animation/ease.h"

namespace quillby::engine {

// A number that changes over time, by keys. Before the first key and after the last it holds their values.
// In records it is a number or a line of keys: "0=0; .2=1 OutBack; 1=0".
class Curve {
public:
    struct Key {
        float time = 0;
        float value = 0;
        Ease ease = Ease::Linear;  // From the key before to this one.

        bool operator==(const Key&) const = default;
    };

    Curve() = default;
    Curve(std::initializer_list<Key> keys);
    static Curve Constant(float value) { return Curve{Key{0, value}}; }

    // 0 without keys.
    float Evaluate(float time) const;
    // Keeps the keys in order of time.
    void AddKey(Key key);
    std::span<const Key> Keys() const { return m_keys; }
    bool IsEmpty() const { return m_keys.empty(); }

    bool operator==(const Curve&) const = default;

private:
    std::vector<Key> m_keys;
};

}  // namespace quillby::engine

template <>
struct quillby::Codec<quillby::engine::Curve> {
    static void Read(engine::Curve& curve, const Json& json, const ReadOptions&);
    static Json Write(const engine::Curve& curve, const WriteOptions&);
};
