#pragma once

#include <utility>
#include <vector>

#include "engine/animation/clip.h"
#include "engine/scene/component.h"

namespace quillby::engine {

class Sprite;

// Applies clips to the objects below a player. It remembers the pose that it found them in, their rest pose: keyed
// positions and angles are offsets from it, and keyed scales are factors of it.
class Rig {
public:
    // Looks up what the clips move, and logs what is missing. The clips must outlive the rig.
    void Bind(const SceneElement& root, const ClipSet& clips);

    static void Check(const SceneElement& root, const ClipSet& clips, ContentCheck& check);

    // Lays a clip's pose over those mixed since the last Show. A clip that is not bound does nothing.
    void Mix(const Clip& clip, float time, float weight);
    // What the clip moved goes back to rest at the next Show, unless another clip moves it.
    void Release(const Clip& clip);
    void Show();
    void ResetAll();
    // Makes the first pose of `skin` part of the rest pose, in place of the skin before. Null undresses.
    void Dress(const Clip* skin);

private:
    // One number of one component, whichever clips move it. Sprites are numbered by their place in m_sprites.
    struct Channel {
        Ref<Component> target;
        Clip::Property property;
        std::string member;
        FieldAddress field;
        float undressed = 0;
        float rest = 0;
        float shown = 0;
        float mixed = 0;
        bool isMixed = false;
        bool isReleased = false;
        bool isAtRest = true;
    };

    enum class Meaning { Value, Offset, Factor };

    struct Binding {
        const Clip::Track* track;
        size_t channel;
        Meaning meaning;
        std::vector<float> spriteNumbers;
    };

    // Returns what is wrong.
    std::vector<std::string> BindAll(const SceneElement& root, const ClipSet& clips);
    void BindTrack(const SceneElement& root, const Clip::Track& track, std::vector<Binding>& bindings);
    size_t ChannelFor(Ref<Component> target, const Clip::Track& track);
    float NumberOf(Ref<Sprite> sprite);
    std::span<const Binding> BindingsOf(const Clip& clip) const;
    float ValueAt(const Binding& binding, float time) const;
    void FollowOutsideMove(Channel& channel);
    void Present(Channel& channel, float value);
    float Read(const Channel& channel);
    void Write(const Channel& channel, float value) const;

    std::vector<Channel> m_channels;
    std::vector<std::pair<const Clip*, std::vector<Binding>>> m_bindings;
    std::vector<Ref<Sprite>> m_sprites;
};

}  // namespace quillby::engine
