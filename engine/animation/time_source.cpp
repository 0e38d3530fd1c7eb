/*
 * Reads a frame's seconds from a clock, or from FrameTime for null.
 */
#include "engine/animation/time_source.h"

#include "engine/scene/frame_time.h"

namespace quillby::engine {

float DeltaOn(const ITimeSource* clock) {
    return clock ? clock->Dt() : FrameTime::Delta();
}

}  // namespace quillby::engine
