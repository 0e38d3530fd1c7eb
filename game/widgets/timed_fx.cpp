/*
 * Schedules each effect of a list on the host, to be instantiated under its own parent after its
 * own delay.
 */
#include "game/widgets/timed_fx.h"

namespace quillby::game {

void TimedFX::Describe(Fields<TimedFX>& fields) {
    fields.Add("template", &TimedFX::source);
    FIELD(delay);
    FIELD(parent);
}

void TimedFX::Run(Ref<SceneElement> host, std::span<const TimedFX> effects) {
    for (const TimedFX& effect : effects) {
        // Captured by copy, because the span's storage may be gone when the delay ends.
        Invoke(host, [effect] { Instantiate(effect.source, effect.parent); }, effect.delay);
    }
}

}  // namespace quillby::game
