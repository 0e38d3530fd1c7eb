#pragma once

namespace quillby::korvel {

// What the framework knows of the build's configuration. `BuildInfo` fills it in.
struct KorvelConfig {
    static inline bool cheats = false;
};

}  // namespace quillby::korvel
