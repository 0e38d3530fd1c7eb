#pragma once

#include <optional>
#include <string>

#include "base/ordered_map.h"
#include "engine/animation/skeleton.h"
#include "game/prelude.h"

namespace quillby::game {

// How a state of a visual is played. Each playing starts after a delay between the two; a loop that has one pauses so
// between its passes.
struct SkeletonVisualsAnimation {
    static void Describe(Fields<SkeletonVisualsAnimation>& fields);

    float DrawDelay() const { return Random::Range(minDelay, maxDelay); }
    // The wait between a delayed pass and asking for the next.
    float LoopDelay(float delay) const { return syncLoopWithMaxDelay ? maxDelay - delay : 0; }

    std::string clip;
    std::optional<bool> loop;  // As the clip itself says, unless set.
    int track = 0;
    float minDelay = 0;
    float maxDelay = 0;
    bool syncLoopWithMaxDelay = false;  // Every pass takes the same time, whatever its delay.
};

// The settings of a visual's states, by name. Most states need no entry: the state "PreJump" then plays the clip
// "preJump", if the skeleton has one.
using ClipTable = OrderedMap<std::string, SkeletonVisualsAnimation>;

// A skeleton on the board. It runs on the board's clock, plays clip settings, and can rest while nothing moves.
class QuillbySkeletonAnimation : public Skeleton {
public:
    struct Playback {
        TrackEntry entry;
        bool isEndless = false;   // It loops on its track, so there is nothing to wait for.
        bool shouldLoop = false;  // It is one pass of a delayed loop, which the caller asks for again.
    };

    // For each use of its visual.
    void Init(bool disableWhenNotAnimating);
    // Nothing for a state that has neither an entry nor a clip.
    std::optional<SkeletonVisualsAnimation> Resolve(const ClipTable& table, std::string_view state) const;
    // `delay` is the one that the caller has waited.
    Playback Play(const SkeletonVisualsAnimation& setting, bool clearTracks, float delay = 0);
    // Until the entry has played through or been replaced, or the skeleton is switched off.
    Steps CoWaitFor(Playback playback);
    bool IsPlaying(std::string_view clip) const { return Current(0) && Current(0).Name() == clip; }
    // Clears every track too.
    void SetSetupPose();
    void ResetSkin() { SetSkin(InitialSkin()); }

protected:
    void OnAwake() override;
    void OnEnabled() override;

private:
    void CheckAnimationEnd();

    bool m_disableWhenNotAnimating = false;
};

}  // namespace quillby::game
