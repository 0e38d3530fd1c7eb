/*
 * Describes a catalogue entry: file and seconds are required, vary and voices omit defaults.
 */
#include "engine/audio/sound_catalog.h"

namespace quillby::engine {

void SoundInfo::Describe(Fields<SoundInfo>& fields) {
    FIELD(file).Required();
    FIELD(seconds).Required();
    FIELD(vary).OmitDefault();
    FIELD(voices).OmitDefault();
}

}  // namespace quillby::engine
