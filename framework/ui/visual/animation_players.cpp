/*
 * Drives sprite and skeleton animations. The sprite player advances a cycle time on each update
 * and swaps the sprite only when the derived frame changes. The sequence runs on completion
 * callbacks: a finished play leads to a repeat, the next item or a fresh start, until a looping
 * play or the end stops the chain.
 */
#include "framework/ui/visual/animation_players.h"

#include "engine/animation/animation.h"
#include "engine/animation/random.h"
#include "engine/scene/frame_time.h"
#include "framework/runtime/routine_extensions.h"

namespace quillby::korvel {

COMPONENT(ImageAnimation);
COMPONENT(AnimateOnStart);
COMPONENT(SkeletonSequence);

void ImageAnimation::Describe(Fields<ImageAnimation>& fields) {
    fields.Base<Behaviour>();
    FIELD(m_sprites);
    FIELD(m_setNativeSize);
    FIELD(m_randomizeStartTime);
    FIELD(speed);
}

void ImageAnimation::OnAwake() {
    if (m_sprites.empty()) return;
    if (m_randomizeStartTime) m_time = Random::Value();
    m_image = GetComponent<Image>();
    m_image->SetSprite(m_sprites.front());
    RegisterUpdate();
}

void ImageAnimation::OnUpdate() {
    m_time = Repeat(m_time + FrameTime::Delta() * speed, 1);
    const int frameCount = static_cast<int>(m_sprites.size());
    // With 4 sprites a time of 0.6 gives 2.4 and so frame 2. The cap keeps a time of exactly 1
    // from indexing past the end.
    const int frame = std::min(FloorToInt(m_time * static_cast<float>(frameCount)), frameCount - 1);
    if (std::exchange(m_currentFrame, frame) == frame) return;
    m_image->SetSprite(m_sprites[frame]);
    if (m_setNativeSize) m_image->SetNativeSize();
}

void AnimateOnStart::OnStart() {
    if (const auto animation = GetComponent<Animation>()) animation->Play();
}

void SkeletonSequence::SequenceItem::Describe(Fields<SequenceItem>& fields) {
    FIELD(clip);
    FIELD(delay);
    FIELD(repeats);
}

void SkeletonSequence::Describe(Fields<SkeletonSequence>& fields) {
    fields.Base<Behaviour>();
    FIELD(m_items);
    FIELD(m_loopLastItem);
    FIELD(m_repeatSequence);
}

void SkeletonSequence::OnStart() {
    if (!m_items.empty()) BeginItem(0);
}

void SkeletonSequence::BeginItem(size_t index) {
    m_index = index;
    m_repeats = 0;
    PlayItem(m_loopLastItem && index + 1 == m_items.size());
}

void SkeletonSequence::PlayItem(bool loop) {
    const auto start = [this, loop] {
        const TrackEntry entry = GetComponent<Skeleton>()->SetAnimation(0, m_items[m_index].clip, loop);
        // A looping play asks for no callback, so neither the last item's repeats nor
        // m_repeatSequence has an effect then.
        if (!loop) entry.OnComplete({this, &SkeletonSequence::OnClipCompleted});
    };
    if (const float delay = m_items[m_index].delay; delay > 0) {
        Invoke(this, start, delay);
    } else {
        start();
    }
}

void SkeletonSequence::OnClipCompleted() {
    // Counts plays in total: 2 plays the clip twice, while 0 and 1 both play it once.
    if (++m_repeats < m_items[m_index].repeats) {
        PlayItem(false);
    } else if (m_index + 1 < m_items.size()) {
        BeginItem(m_index + 1);
    } else if (m_repeatSequence) {
        BeginItem(0);
    }
}

}  // namespace quillby::korvel
