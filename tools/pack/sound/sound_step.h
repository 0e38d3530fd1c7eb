#pragma once

#include <span>
#include <string>
#include <vector>

#include "base/files.h"
#include "engine/audio/sound_catalog.h"

namespace quillby::pack {

// Makes a file in `output` for every recipe and lead sheet in the YAML files of `sources`, and the catalogue of them.
// A sound is only rendered when `cache` does not hold it yet. Throws an error that names file and line.
engine::SoundCatalog BuildSounds(const Path& sources, const Path& output, const Path& cache);

// A cache that all of a user's builds share, since the songs take a while.
Path DefaultSoundCache();

// One "file:line: ..." for every sound that the code and YAML files in `folders` name and the catalogue lacks.
std::vector<std::string> FindMissingSounds(std::span<const Path> folders, const engine::SoundCatalog& catalog);

}  // namespace quillby::pack
