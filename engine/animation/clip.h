#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/curve.h"

namespace quillby::engine {

// What a clip does at its end: stop, start again, turn round, or hold the last pose and go on counting as playing.
ENUMERATION(WrapMode, Once, Loop, PingPong, Clamp);

// Keyed changes to the objects below a player, and the events along the way. docs/content.md has the notation.
struct Clip {
    enum class Property {
        X,
        Y,
        Z,
        RotationX,
        RotationY,
        RotationZ,
        ScaleX,
        ScaleY,
        Red,
        Green,
        Blue,
        Alpha,
        Active,
        Sprite,
        Material,
        Field,
    };

    // One number of one object.
    struct Track {
        std::string path;
        Property property = Property::X;
        std::string component;  // Field
        std::string member;     // Field and Material
        Curve curve;
        std::vector<std::string> sprites;  // Sprite: the curve counts through these.
    };

    struct Event {
        float time = 0;
        std::string name;
        std::string argument;

        bool IsSound() const { return name.find('/') != std::string::npos; }
    };

    std::string name;
    float length = 0;
    WrapMode wrap = WrapMode::Once;
    std::string next;  // What a clip player goes on to when this ends.
    std::vector<Track> tracks;
    std::vector<Event> events;

    // A time from which the events at 0 are still to come.
    static constexpr float BEFORE_START = -1;

    // Throws a JsonError.
    static Clip Parse(std::string name, const Json& written);

    // Where in the clip a player is that has run for `time`.
    float Wrapped(float time, WrapMode mode) const;
    // The events in (from, to], where the times of a looping player keep growing.
    std::vector<const Event*> EventsBetween(float from, float to, bool loops) const;
};

// The named clips of a player. Copies share them, so that cloning a template costs nothing here.
class ClipSet {
public:
    ClipSet() = default;
    explicit ClipSet(const Json& written);

    std::span<const Clip> All() const;
    const Clip* Find(std::string_view name) const;
    Json Written() const;

private:
    struct Content {
        Json written;
        std::vector<Clip> clips;
    };

    std::shared_ptr<const Content> m_content;
};

}  // namespace quillby::engine

template <>
struct quillby::Codec<quillby::engine::ClipSet> {
    static void Read(engine::ClipSet& set, const Json& json, const ReadOptions&) { set = engine::ClipSet(json); }
    static Json Write(const engine::ClipSet& set, const WriteOptions&) { return set.Written(); }
};
