/*
 * Turns the content's sound folder into a catalog, provides each entry to the build, then checks
 * the content and the sibling game folder against it; without a sound folder it does nothing.
 */
#include "tools/pack/core/content_build.h"
#include "tools/pack/sound/sound_step.h"

namespace quillby::pack {

PACK_STEP(Sounds, Make) {
    if (!exists(build.Source("sound"))) return;
    const engine::SoundCatalog catalog = BuildSounds(build.Source("sound"), build.Output("sound"), DefaultSoundCache());
    for (const auto& [name, sound] : catalog) build.Provide("sound", name);
    const Path users[] = {build.Source(), build.Source("../game").lexically_normal()};
    for (std::string& problem : FindMissingSounds(users, catalog)) build.Error(std::move(problem));
}

}  // namespace quillby::pack
