/*
 * Keeps one board pointer for the whole program, null until Set is called and never deleted here.
 */
#include "game/tutorial/tutorial_board.h"

namespace quillby::game {
namespace {

ITutorialBoard*& Current() {
    static ITutorialBoard* board = nullptr;
    return board;
}

}  // namespace

ITutorialBoard* ITutorialBoard::Get() {
    return Current();
}

void ITutorialBoard::Set(ITutorialBoard* board) {
    Current() = board;
}

}  // namespace quillby::game
