#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "game/prelude.h"

// What the content database asks of the asset update system about bundles, as calls of its own: the system is a
// start-up system, and its header brings in the start-up's dependencies.
namespace quillby::game {

// The size in bytes of the server's version of a bundle that the device lacks, by plain or built name; nothing for a
// bundle that is up to date.
std::optional<int64_t> BundleUpdateSize(const std::string& name);
// Finds out anew which bundles the server has in a version that the device lacks.
Routine CheckBundleUpdates();

}  // namespace quillby::game
