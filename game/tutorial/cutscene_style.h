#pragma once

#include "game/prelude.h"

namespace quillby::engine {
class Graphic;
}

// TODO: the styles come with the cutscene stage; until then darkness, flashbacks and calls all look like plain talk.
namespace quillby::game {

class FTUE;

// One part of the look of a cutscene.
class ICutsceneStyle {
public:
    virtual ~ICutsceneStyle() = default;
    virtual void Appear(Ref<FTUE> director) = 0;
    virtual void Disappear(Ref<FTUE> director) = 0;
    virtual void Clear(Ref<FTUE> director) = 0;
};

// A part that changes how the characters are drawn.
class ICutsceneCharacterStyle {
public:
    virtual ~ICutsceneCharacterStyle() = default;
    virtual void Apply(Ref<Graphic> graphic) = 0;
};

}  // namespace quillby::game
