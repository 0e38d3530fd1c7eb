/*
 * Keeps the one level the tutorial sees: null until Set, replaced by each Set, never deleted here.
 */
#include "game/tutorial/tutorial_level.h"

namespace quillby::game {
namespace {

ITutorialLevel*& Current() {
    static ITutorialLevel* level = nullptr;
    return level;
}

}  // namespace

ITutorialLevel* ITutorialLevel::Get() {
    return Current();
}

void ITutorialLevel::Set(ITutorialLevel* level) {
    Current() = level;
}

}  // namespace quillby::game
