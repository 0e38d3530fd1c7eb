#pragma once

// The framework, and the game after it, call the engine's classes by their bare names.
namespace quillby::engine {}

namespace quillby::korvel {
using namespace engine;
}
