/*
 * Turns the written form of clips into tracks of keyed curves and timed events, and answers where
 * in a clip a running time falls and which events a step of time passes. ClipSet parses each
 * member through ClipParser, keeps the result as shared content that no longer changes, and then
 * checks that each clip to go on to exists. Mistakes in the content come out as a JsonError that
 * names the clip.
 */
#include "engine/animation/clip.h"

#include <algorithm>
#include <map>

#include "base/text.h"
#include "engine/animation/keys.h"
#include "engine/math.h"

namespace quillby::engine {
namespace {

using Property = Clip::Property;

// The properties that a written name stands for, in the order of its values.
const std::vector<Property>* PropertiesNamed(std::string_view name) {
    // Built once and kept, so the pointers returned stay valid. The order within a list matters:
    // for "position", a key's first value goes to X and its second to Y.
    static const std::map<std::string_view, std::vector<Property>> NAMES = {
        {"position", {Property::X, Property::Y}},
        {"x", {Property::X}},
        {"y", {Property::Y}},
        {"z", {Property::Z}},
        {"rotation", {Property::RotationZ}},
        {"rotationX", {Property::RotationX}},
        {"rotationY", {Property::RotationY}},
        {"scale", {Property::ScaleX, Property::ScaleY}},
        {"scaleX", {Property::ScaleX}},
        {"scaleY", {Property::ScaleY}},
        {"color", {Property::Red, Property::Green, Property::Blue}},
        {"alpha", {Property::Alpha}},
        {"active", {Property::Active}},
        {"sprite", {Property::Sprite}},
    };
    const auto found = NAMES.find(name);
    return found == NAMES.end() ? nullptr : &found->second;
}

// Takes the part after the last dot off `text`.
std::string TakeLastPart(std::string& text) {
    // Without a dot, npos + 1 wraps to 0, so the whole text is taken and `text` ends up empty.
    // "Panel/Icon.alpha" gives "alpha" and leaves "Panel/Icon".
    const size_t dot = text.rfind('.');
    std::string part = text.substr(dot + 1);
    text.resize(dot == std::string::npos ? 0 : dot);
    return part;
}

// Builds one clip and is then used up, as Parse moves the clip out. It refers to the written JSON
// without copying it, so that must outlive the parser.
class ClipParser {
public:
    ClipParser(std::string name, const Json& written) : m_written(written) { m_clip.name = std::move(name); }

    Clip Parse() && {
        // These settings apply to all tracks and events, so they are read before the loop,
        // wherever they stand among the members.
        if (const Json* on = m_written.Find("on")) m_root = on->AsString();
        m_speed = NumberOr("speed", 1);
        m_distance = NumberOr("distance", 1);
        // Reach divides by the speed.
        if (m_speed <= 0) throw JsonError(fmt::format("clip '{}': the speed must be above 0", m_clip.name));

        for (const auto& [name, value] : m_written.Members()) {
            try {
                ParseMember(name, value);
            } catch (const JsonError& error) {
                throw JsonError(fmt::format("clip '{}', '{}': {}", m_clip.name, name, error.what()));
            }
        }
        return std::move(m_clip);
    }

private:
    float NumberOr(std::string_view name, float fallback) const {
        const Json* number = m_written.Find(name);
        return number ? static_cast<float>(number->AsReal()) : fallback;
    }

    void ParseMember(const std::string& name, const Json& value) {
        if (name == "length") {
            // Only lengthens the clip: with a length of 1 and a last key at 2, it lasts 2.
            Reach(NumberOr(name, 0));
        } else if (name == "loop") {
            // A false value leaves the wrap mode as it is.
            if (value.AsBool()) m_clip.wrap = WrapMode::Loop;
        } else if (name == "wrap") {
            m_clip.wrap = FromJsonValue<WrapMode>(value);
        } else if (name == "next") {
            m_clip.next = value.AsString();
        } else if (name == "events") {
            // The three settings that Parse has read are passed over, and any other name is taken
            // as the path of a track.
            ParseEvents(value);
        } else if (name != "on" && name != "speed" && name != "distance") {
            ParseTracks(name, ParseKeys(value));
        }
    }

    // Makes the clip last until a written time, and returns that time at the clip's speed.
    float Reach(float writtenTime) {
        // At speed 2, a key written at 3 lands at 1.5, and the clip lasts at least that long.
        m_clip.length = std::max(m_clip.length, writtenTime / m_speed);
        return writtenTime / m_speed;
    }

    void ParseEvents(const Json& written) {
        for (const WrittenKey& key : ParseKeys(written)) {
            // The first value is the name and the rest become one argument: Show, big, red calls
            // "Show" with "big red".
            m_clip.events.push_back({Reach(key.time), key.values[0], Join(std::span(key.values).subspan(1), " ")});
        }
    }

    void ParseTracks(std::string path, const std::vector<WrittenKey>& keys) {
        Clip::Track track;
        std::vector<Property> properties;
        const std::string last = TakeLastPart(path);
        // Tells a part of a component's vector from an object's own x or y. "Icon.x" leaves
        // "Icon", without a dot, and is the position; "Icon.Label.offset.x" leaves dots, and
        // becomes member "offset.x" of component "Label" on "Icon".
        const bool isHalfOfVector = (last == "x" || last == "y") && std::ranges::count(path, '.') > 0;
        if (const std::vector<Property>* named = isHalfOfVector ? nullptr : PropertiesNamed(last)) {
            properties = *named;
        } else {
            track.member = isHalfOfVector ? TakeLastPart(path) + "." + last : last;
            track.component = TakeLastPart(path);
            if (track.component.empty()) throw JsonError("there is no such property");
            properties = {track.component == "material" ? Property::Material : Property::Field};
        }
        // The slash goes in only when both parts are there; otherwise one of them is empty and the
        // other is the whole path.
        track.path = m_root.empty() || path.empty() ? m_root + path : m_root + "/" + path;

        for (size_t index = 0; index < properties.size(); ++index) {
            track.property = properties[index];
            Clip::Track& added = m_clip.tracks.emplace_back(track);
            for (const WrittenKey& key : keys) {
                // One value for several properties passes, as a colour can be written so; a
                // surplus one is reported as a misspelt ease.
                if (key.values.size() > properties.size()) {
                    throw JsonError(fmt::format("'{}' is not an ease", key.values.back()));
                }
                AddKey(added, key, index);
            }
        }
    }

    void AddKey(Clip::Track& track, const WrittenKey& key, size_t index) {
        // Such values have nothing in between: easing from sprite 0 to sprite 2 would show sprite
        // 1 on the way. A written ease is therefore ignored for them.
        const bool jumps = track.property == Property::Active || track.property == Property::Sprite;
        const Ease ease = jumps ? Ease::Step : key.ease.value_or(Ease::InOutSine);
        track.curve.AddKey({Reach(key.time), ValueOf(track, key, index), ease});
    }

    float ValueOf(Clip::Track& track, const WrittenKey& key, size_t index) const {
        switch (track.property) {
            case Property::X:
            case Property::Y: return key.Number(index) * m_distance;
            case Property::Red:
            case Property::Green:
            case Property::Blue: {
                // A colour in one value is split here, with `index` choosing the channel; if it
                // does not parse as one, the channels are read as separate numbers.
                const std::optional<Color> color = Color::Parse(key.values[0]);
                if (!color) return key.Number(index);
                return index == 0 ? color->r : index == 1 ? color->g : color->b;
            }
            case Property::Sprite:
                // Each key adds an entry, even for a repeated sprite, so the curve's values are 0,
                // 1, 2 in the order of the keys.
                track.sprites.push_back(key.values[0]);
                return static_cast<float>(track.sprites.size() - 1);
            default: return key.Number(index);
        }
    }

    const Json& m_written;
    Clip m_clip;
    std::string m_root;
    float m_speed = 1;
    float m_distance = 1;
};

}  // namespace

Clip Clip::Parse(std::string name, const Json& written) {
    return ClipParser(std::move(name), written).Parse();
}

// At time 2.5 in a clip of length 2, Loop gives 0.5, PingPong 1.5 and the other modes 2. A clip of
// length 0 gives 0 in each mode, as there is nothing to repeat.
float Clip::Wrapped(float time, WrapMode mode) const {
    if (length > 0 && mode == WrapMode::Loop) return Repeat(time, length);
    if (length > 0 && mode == WrapMode::PingPong) return PingPong(time, length);
    return Clamp(time, 0, length);
}

std::vector<const Clip::Event*> Clip::EventsBetween(float from, float to, bool loops) const {
    std::vector<const Event*> passed;
    const auto passAt = [&](float time) { return loops && length > 0 ? std::max(FloorToInt(time / length), 0) : 0; };
    // Visits each pass of a loop that the step touches, so a long step can list an event more than
    // once. With length 2 and an event at 0.5, going from 1.8 to 4.6 covers passes 0 to 2 and
    // finds it at 2.5 and 4.5. The pointers are into this clip and last as long as its events.
    for (int pass = passAt(from); !events.empty() && pass <= passAt(to); ++pass) {
        for (const Event& event : events) {
            const float time = static_cast<float>(pass) * length + event.time;
            if (time > from && time <= to) passed.push_back(&event);
        }
    }
    return passed;
}

ClipSet::ClipSet(const Json& written) {
    if (written.IsNull()) return;
    Content content{written, {}};
    for (const auto& [name, clip] : written.Members()) {
        // A clip written as null is an empty one of length 0.
        content.clips.push_back(Clip::Parse(name, clip.IsNull() ? Json::MakeObject() : clip));
    }
    m_content = std::make_shared<const Content>(std::move(content));
    // Waits until all clips are parsed, so that one may go on to another that is written after it.
    for (const Clip& clip : All()) {
        if (clip.next.empty() || Find(clip.next)) continue;
        throw JsonError(fmt::format("clip '{}': there is no clip '{}' to go on to", clip.name, clip.next));
    }
}

std::span<const Clip> ClipSet::All() const {
    return m_content ? m_content->clips : std::span<const Clip>();
}

const Clip* ClipSet::Find(std::string_view name) const {
    const auto found = std::ranges::find(All(), name, &Clip::name);
    return found == All().end() ? nullptr : &*found;
}

Json ClipSet::Written() const {
    // Gives back the JSON as it was read, since speed, distance and root are already worked into
    // the parsed clips.
    return m_content ? m_content->written : Json();
}

}  // namespace quillby::engine
