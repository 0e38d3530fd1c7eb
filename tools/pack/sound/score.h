#pragma once

#include <vector>

#include "tools/pack/sound/sampler.h"

namespace YAML {
class Node;
}

namespace quillby::pack {

// Turns a lead sheet (chords, a tune, a pattern for each player, and the order of sections) into the notes that a
// small band would play. docs/content.md describes the sheet.
std::vector<SampledNote> Arrange(const YAML::Node& sheet);

// Arranges and records a sheet at the loudness that all music shares.
Waveform RenderScore(const YAML::Node& sheet);

}  // namespace quillby::pack
