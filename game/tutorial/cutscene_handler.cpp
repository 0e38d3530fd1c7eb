#include "game/tutorial/cutscene_handler.h"

namespace quillby::game {

COMPONENT(CutsceneHandler);

void CutsceneHandler::PreLoad(const std::string&, Callback<> callback) {
    callback();
}

Routine CutsceneHandler::PlayCaseEnd(const Chapter&) {
    return {};
}

}  // namespace quillby::game
