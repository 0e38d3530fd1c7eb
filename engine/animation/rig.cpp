/*
 * Ties the tracks of clips to single numbers on components, then blends and writes those numbers.
 * Bind gives each track one binding per target, and bindings that move the same number share a
 * channel, which holds its rest value. Mix gathers values and Release sets marks, both without
 * touching the objects; Show then writes the outcome and clears both. The order of the Mix calls
 * matters, since each is laid over the ones before. Dress changes the rest values on which offsets
 * and factors build.
 */
#include "engine/animation/rig.h"

#include <algorithm>
#include <stdexcept>

#include "base/log.h"
#include "engine/animation/fade_targets.h"
#include "engine/assets/assets.h"
#include "engine/render/renderer.h"

namespace quillby::engine {
namespace {

using Property = Clip::Property;

// What kind of value a property is one axis of.
enum class Kind { Position, Rotation, Scale, Color, Other };

struct Part {
    Kind kind;
    int axis;
};

// Leans on the order of Clip::Property: position, rotation, scale and colour, with the axes of
// each side by side, and then the rest. The distance from the first axis of a kind is the index
// into its vector, so Z is axis 2 if it follows X and Y.
Part PartOf(Property property) {
    const auto from = [property](Property first) { return static_cast<int>(property) - static_cast<int>(first); };
    if (property <= Property::Z) return {Kind::Position, from(Property::X)};
    if (property <= Property::RotationZ) return {Kind::Rotation, from(Property::RotationX)};
    if (property <= Property::ScaleY) return {Kind::Scale, from(Property::ScaleX)};
    if (property <= Property::Blue) return {Kind::Color, from(Property::Red)};
    return {Kind::Other, 0};
}

// The casts are unchecked. Colour needs a renderer and the other kinds a transform, which is how
// TargetsOf pairs them; Kind::Other has no vector and must not come here.
Vec3 ReadVector(const Component& target, Kind kind) {
    if (kind == Kind::Color) {
        const Color& color = static_cast<const Renderer&>(target).GetColor();
        return {color.r, color.g, color.b};
    }
    const auto& transform = static_cast<const Transform&>(target);
    if (kind == Kind::Position) return transform.LocalPosition();
    return kind == Kind::Rotation ? transform.LocalRotation() : transform.LocalScale();
}

void WriteVector(Component& target, Kind kind, Vec3 value) {
    if (kind == Kind::Color) {
        auto& renderer = static_cast<Renderer&>(target);
        // Colour tracks carry no alpha, so the renderer's present one is passed back in. Otherwise
        // a tint would undo a fade.
        return renderer.SetColor({value.x, value.y, value.z, renderer.Alpha()});
    }
    auto& transform = static_cast<Transform&>(target);
    if (kind == Kind::Position) return transform.SetLocalPosition(value);
    kind == Kind::Rotation ? transform.SetLocalRotation(value) : transform.SetLocalScale(value);
}

// A field is a number or a flag, or with ".x" or ".y" after its name half of a vector.
FieldAddress FindNumber(Component& component, std::string_view member) {
    if (member.ends_with(".x") || member.ends_with(".y")) {
        Vec2* vector = FindField(component, member.substr(0, member.size() - 2)).As<Vec2>();
        // The address points into the vector itself, so a write reaches the component and leaves
        // the other half alone. "offset.x" looks up "offset" and takes its x.
        if (vector) return {&TypeOf<float>(), member.back() == 'x' ? &vector->x : &vector->y};
    }
    const FieldAddress field = FindField(component, member);
    return field.As<float>() || field.As<int>() || field.As<bool>() ? field : FieldAddress{};
}

float ReadNumber(const FieldAddress& field) {
    if (const bool* flag = field.As<bool>()) return *flag ? 1 : 0;
    if (const int* whole = field.As<int>()) return static_cast<float>(*whole);
    // Dereferenced without a test: the field must be one that FindNumber found, not an empty
    // address.
    return *field.As<float>();
}

void WriteNumber(const FieldAddress& field, float value) {
    // A blended flag flips halfway: 0.4 writes false and 0.5 writes true.
    if (bool* flag = field.As<bool>()) *flag = value >= 0.5f;
    if (int* whole = field.As<int>()) *whole = RoundToInt(value);
    if (float* number = field.As<float>()) *number = value;
}

SceneObject& ObjectAt(const SceneElement& root, const std::string& path) {
    // An empty path means the root's own object. FindDescendant is asked when FindChild finds
    // nothing.
    Ref<SceneObject> object = path.empty() ? root.GetSceneObject() : root.FindChild(path);
    if (!object) object = root.FindDescendant(path);
    if (!object) throw std::runtime_error(fmt::format("there is no object '{}'", path));
    return *object;
}

std::vector<Ref<Component>> TargetsOf(SceneObject& object, const Clip::Track& track) {
    // The comparison relies on the order of Kind, where the first three live on the transform.
    if (PartOf(track.property).kind <= Kind::Scale || track.property == Property::Active)
        return {object.GetTransform()};
    if (track.property == Property::Alpha) return FadeTargetsOf(object);
    if (track.property == Property::Field) {
        for (const auto& owned : object.Components()) {
            Component* component = owned.get();
            // Through the reference, typeid gives the actual class, so a track must name that
            // class and not a base of it.
            const bool isNamed = ClassNameOf(typeid(*component)) == track.component;
            if (isNamed && FindNumber(*component, track.member)) return {component};
        }
        throw std::runtime_error(fmt::format("'{}' has no number {}.{}", object.Name(), track.component, track.member));
    }
    // A sprite track needs a renderer with a sprite field on the object itself. Colour and
    // material tracks without one spread to the renderers below, inactive ones too; if there are
    // none the list is empty and the track moves nothing.
    if (const Ref<Renderer> renderer = object.GetComponent<Renderer>()) {
        const bool fits = track.property != Property::Sprite || FindField(*renderer, "sprite").As<Ref<Sprite>>();
        if (fits) return {renderer};
    } else if (track.property != Property::Sprite) {
        const std::vector<Ref<Renderer>> below = object.GetComponentsInChildren<Renderer>(Inactive::Include);
        return {below.begin(), below.end()};
    }
    throw std::runtime_error(fmt::format("'{}' shows no sprite", object.Name()));
}

}  // namespace

void Rig::Bind(const SceneElement& root, const ClipSet& clips) {
    for (const std::string& problem : BindAll(root, clips))
        Log::Error("The rig under {} does not bind: {}", root.HierarchyPath(), problem);
}

void Rig::Check(const SceneElement& root, const ClipSet& clips, ContentCheck& check) {
    // A temporary rig does the binding, which reads the objects without changing them.
    for (const std::string& problem : Rig().BindAll(root, clips)) check.Error(problem);
}

std::vector<std::string> Rig::BindAll(const SceneElement& root, const ClipSet& clips) {
    std::vector<std::string> problems;
    for (const Clip& clip : clips.All()) {
        std::vector<Binding> bindings;
        for (const Clip::Track& track : clip.tracks) {
            // Caught per track, so one bad track costs neither its clip nor the others.
            try {
                BindTrack(root, track, bindings);
            } catch (const std::runtime_error& error) {
                problems.push_back(fmt::format("clip '{}': {}", clip.name, error.what()));
            }
        }
        // Clips are told apart by address, so they must also stay where they are while the rig is
        // in use.
        m_bindings.emplace_back(&clip, std::move(bindings));
    }
    // Drops repeats that stand in a row, such as those of two tracks for the same missing object.
    problems.erase(std::unique(problems.begin(), problems.end()), problems.end());
    return problems;
}

void Rig::BindTrack(const SceneElement& root, const Clip::Track& track, std::vector<Binding>& bindings) {
    std::vector<float> spriteNumbers;
    for (const std::string& name : track.sprites) {
        // Sprites become numbers so that they pass through the same float channels as everything
        // else. "none" is a null sprite with a number of its own.
        spriteNumbers.push_back(NumberOf(name == "none" ? nullptr : Assets::Require<Sprite>(name)));
    }
    SceneObject& object = ObjectAt(root, track.path);
    const Kind kind = PartOf(track.property).kind;
    for (const Ref<Component>& target : TargetsOf(object, track)) {
        // A colour keyed on a parent tints the parts below, so that a faint shadow stays faint.
        const bool tintsPart = target->GetSceneObject() != &object && track.property != Property::Material;
        // The first case that fits wins. Alpha 0.5 keyed on a parent turns a part that rests at
        // 0.4 into 0.2; keyed on the part itself, it gives 0.5.
        const Meaning meaning = kind <= Kind::Rotation             ? Meaning::Offset
                                : kind == Kind::Scale || tintsPart ? Meaning::Factor
                                                                   : Meaning::Value;
        bindings.push_back({&track, ChannelFor(target, track), meaning, spriteNumbers});
    }
}

// Clips that move the same number must get the same channel, or they could not blend. The result
// is an index because m_channels may still grow and move its elements.
size_t Rig::ChannelFor(Ref<Component> target, const Clip::Track& track) {
    const auto found = std::ranges::find_if(m_channels, [&](const Channel& channel) {
        return channel.target == target && channel.property == track.property && channel.member == track.member;
    });
    if (found != m_channels.end()) return static_cast<size_t>(found - m_channels.begin());

    Channel channel{target, track.property, track.member};
    if (track.property == Property::Field) channel.field = FindNumber(*target, track.member);
    if (track.property == Property::Sprite) channel.field = FindField(*target, "sprite");
    // Read needs the field filled in above. What it finds now becomes the rest value, so bind
    // before anything poses the objects.
    channel.undressed = channel.rest = channel.shown = Read(channel);
    m_channels.push_back(std::move(channel));
    return m_channels.size() - 1;
}

float Rig::NumberOf(Ref<Sprite> sprite) {
    // A sprite's number is its place in the list. Sprites are appended and not removed, so numbers
    // already stored in bindings and channels stay valid.
    const auto number = std::ranges::find(m_sprites, sprite) - m_sprites.begin();
    if (number == std::ssize(m_sprites)) m_sprites.push_back(sprite);
    return static_cast<float>(number);
}

std::span<const Rig::Binding> Rig::BindingsOf(const Clip& clip) const {
    for (const auto& [bound, bindings] : m_bindings) {
        if (bound == &clip) return bindings;
    }
    return {};
}

float Rig::ValueAt(const Binding& binding, float time) const {
    const float value = binding.track->curve.Evaluate(time);
    // For sprites the curve gives a place in the track's own list, with fractions cut off, and
    // this maps it to the rig's number.
    if (!binding.spriteNumbers.empty()) return binding.spriteNumbers[static_cast<size_t>(value)];
    const float rest = m_channels[binding.channel].rest;
    // With rest 3 and a keyed 2, an offset gives 5, a factor 6 and a plain value 2.
    if (binding.meaning == Meaning::Offset) return rest + value;
    return binding.meaning == Meaning::Factor ? rest * value : value;
}

void Rig::Mix(const Clip& clip, float time, float weight) {
    for (const Binding& binding : BindingsOf(clip)) {
        Channel& channel = m_channels[binding.channel];
        // The first mix since the last Show starts from rest, so a weight below 1 blends with the
        // rest pose. From rest 0, a value of 10 at weight 0.5 gives 5, and then 20 at 0.5 gives
        // 12.5.
        if (!std::exchange(channel.isMixed, true)) {
            FollowOutsideMove(channel);
            channel.mixed = channel.rest;
        }
        // Halfway between sprites 1 and 3 lies the unrelated sprite 2, so for these the weight is
        // rounded and the clip counts fully from 0.5 up.
        const bool jumps = channel.property == Property::Active || channel.property == Property::Sprite;
        const float share = jumps ? std::round(weight) : weight;
        const float value = ValueAt(binding, time);
        channel.mixed = share >= 1 ? value : Lerp(channel.mixed, value, share);
    }
}

// Code and layouts go on placing an object that a clip sways: where they put it is its new rest.
void Rig::FollowOutsideMove(Channel& channel) {
    if (!channel.target || PartOf(channel.property).kind != Kind::Position) return;
    // `shown` is what the rig last left there, so a difference means that something else moved it.
    // If that put it at 50, an offset of 2 now gives 52.
    if (const float now = Read(channel); now != channel.shown) channel.undressed = channel.rest = channel.shown = now;
}

void Rig::Release(const Clip& clip) {
    for (const Binding& binding : BindingsOf(clip)) m_channels[binding.channel].isReleased = true;
}

void Rig::Show() {
    for (Channel& channel : m_channels) {
        const bool isReleased = std::exchange(channel.isReleased, false);
        // A mixed channel ignores its release. One that is released but already at rest is not
        // written, which spares what other code has set there. Both marks are cleared either way,
        // so the next Show starts afresh.
        if (std::exchange(channel.isMixed, false)) {
            Present(channel, channel.mixed);
        } else if (isReleased && !channel.isAtRest) {
            FollowOutsideMove(channel);
            Present(channel, channel.rest);
        }
    }
}

void Rig::ResetAll() {
    for (Channel& channel : m_channels) channel.isReleased = true;
    Show();
}

void Rig::Dress(const Clip* skin) {
    std::vector<float> before;
    for (Channel& channel : m_channels) {
        FollowOutsideMove(channel);
        // Each channel falls back to its undressed value first, so nothing of the former skin
        // remains where the new one has no key.
        before.push_back(std::exchange(channel.rest, channel.undressed));
    }
    if (skin) {
        // ValueAt builds on `rest`, which is the undressed value by now, so dressing twice does
        // not add up: 10 with an offset of 2 stays 12.
        for (const Binding& binding : BindingsOf(*skin)) m_channels[binding.channel].rest = ValueAt(binding, 0);
    }
    for (size_t i = 0; i < m_channels.size(); ++i) {
        if (m_channels[i].rest != before[i]) Present(m_channels[i], m_channels[i].rest);
    }
}

void Rig::Present(Channel& channel, float value) {
    if (!channel.target) return;
    channel.isAtRest = value == channel.rest;
    Write(channel, value);
    // Reads the position back, so that FollowOutsideMove compares with what the transform really
    // holds and not with what was asked for.
    if (channel.target && PartOf(channel.property).kind == Kind::Position) channel.shown = Read(channel);
}

// Not const, because NumberOf may have to add a sprite that it meets for the first time. The
// target must still exist.
float Rig::Read(const Channel& channel) {
    Component& target = *channel.target;
    switch (channel.property) {
        case Property::Alpha: return AlphaOf(target);
        case Property::Active: return target.IsActiveSelf() ? 1 : 0;
        case Property::Sprite: return NumberOf(*channel.field.As<Ref<Sprite>>());
        case Property::Field: return ReadNumber(channel.field);
        case Property::Material: {
            // The starting value comes from the shared material, but Write sets it in the
            // renderer's own properties, so others with that material keep their look.
            const Ref<Material> material = static_cast<Renderer&>(target).SharedMaterial();
            return material ? material->GetFloat(channel.member) : 0;
        }
        default: return ReadVector(target, PartOf(channel.property).kind)[PartOf(channel.property).axis];
    }
}

void Rig::Write(const Channel& channel, float value) const {
    Component& target = *channel.target;
    switch (channel.property) {
        // Factors and eases that overshoot, such as OutBack, can leave the range.
        case Property::Alpha: return SetAlphaOf(target, Clamp01(value));
        case Property::Active: return target.SetActive(value >= 0.5f);
        case Property::Material: return static_cast<Renderer&>(target).Properties().SetFloat(channel.member, value);
        case Property::Sprite:
            *channel.field.As<Ref<Sprite>>() = m_sprites[static_cast<size_t>(value)];
            // The field was written through its address, so the component has to be told.
            return NotifyFieldsChanged(target);
        case Property::Field: WriteNumber(channel.field, value); return NotifyFieldsChanged(target);
        default: {
            const auto [kind, axis] = PartOf(channel.property);
            // The other axes are read afresh, so channels for x and y of one vector don't undo
            // each other. An unchanged axis causes no write.
            Vec3 vector = ReadVector(target, kind);
            if (std::exchange(vector[axis], value) != value) WriteVector(target, kind, vector);
        }
    }
}

}  // namespace quillby::engine
