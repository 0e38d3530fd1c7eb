#pragma once

#include <string>
#include <vector>

#include "engine/animation/skeleton.h"
#include "engine/ui/image.h"
#include "framework/runtime/behaviour.h"

// Components that play something by themselves.
namespace quillby::korvel {

// Flips through sprites on its image.
class ImageAnimation : public Behaviour {
public:
    static void Describe(Fields<ImageAnimation>& fields);

    void OnUpdate() override;

    float speed = 1;  // Cycles a second.

protected:
    void OnAwake() override;

private:
    std::vector<Ref<Sprite>> m_sprites;
    bool m_setNativeSize = true;
    bool m_randomizeStartTime = false;

    Ref<Image> m_image;
    int m_currentFrame = 0;
    float m_time = 0;  // From 0 to 1 through the cycle.
};

// Plays the default clip of its object's `Animation`.
class AnimateOnStart : public Behaviour {
protected:
    void OnStart() override;
};

// Plays clips of its object's skeleton one after another.
class SkeletonSequence : public Behaviour {
public:
    struct SequenceItem {
        static void Describe(Fields<SequenceItem>& fields);

        std::string clip;
        float delay = 0;  // Before each of its plays.
        int repeats = 1;
    };

    static void Describe(Fields<SkeletonSequence>& fields);

protected:
    void OnStart() override;

private:
    void BeginItem(size_t index);
    void PlayItem(bool loop);
    void OnClipCompleted();

    std::vector<SequenceItem> m_items;
    bool m_loopLastItem = false;
    bool m_repeatSequence = false;

    size_t m_index = 0;
    int m_repeats = 0;
};

}  // namespace quillby::korvel
