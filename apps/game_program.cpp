/*
 * Turns the command-line options that the game's programs share into a running game. The
 * constructor only binds the options to members; their values arrive when the caller parses the
 * command line, so ApplicationOptions and Start are of use only after that. The caller builds the
 * engine's application from ApplicationOptions, then calls Start, which works in that application.
 * Start claims the data folder before it opens anything, and launches the game last.
 */
#include "apps/game_program.h"

#include <CLI/CLI.hpp>

#include "engine/audio/audio.h"
#include "engine/platform/device.h"
#include "engine/platform/folders.h"
#include "engine/platform/screen.h"
#include "engine/platform/window.h"
#include "game/launch.h"
#include "standins/stand_ins.h"

namespace quillby {

// The parser keeps references to these members, so this object must stay where it is until the
// command line has been parsed.
GameProgram::GameProgram(CLI::App& commandLine) {
    commandLine.add_option("--data-dir", m_dataFolder, "Keep saves and downloads here")->type_name("DIR");
    commandLine.add_flag("--offline", m_isOffline, "Play as on a device without a network");
    commandLine.add_flag("--star-system", m_isStarSystem, "Open the story's quests with stars that won levels earn");
    // The delimiter splits one argument into the array's two numbers, so 1024x768 gives {1024,
    // 768}, and the range is checked for each of them.
    commandLine.add_option("--size", m_size, "The window's size, as 1024x768")
        ->delimiter('x')
        ->check(CLI::Range(16, 8192).description(""))
        ->type_name("WxH");
}

engine::ApplicationOptions GameProgram::ApplicationOptions(bool isHeadless) const {
    // Headless, 60 frames make one second of game time, however fast they are run.
    return {.dataFolder = m_dataFolder, .fixedStep = isHeadless ? std::optional(1.0 / 60) : std::nullopt};
}

void GameProgram::Start(bool isHeadless, bool isUnattended) const {
    // Two games on one folder would each write over what the other wrote, the player's tokens among it.
    if (const auto refusal = engine::Folders::ClaimPersistentData()) {
        const std::string folder = engine::Folders::PersistentData().string();
        if (refusal->isInUse) {
            throw FolderRefused(
                fmt::format("Quillby is already running on {}; close it first, or choose another "
                            "folder with --data-dir",
                            folder));
        }
        // This is any other failure to take the lock, so the message gives the reason instead of
        // blaming a running game.
        throw FolderRefused(
            fmt::format("Quillby cannot lock its data folder {} ({}); remove what is in the way, or "
                        "choose another folder with --data-dir",
                        folder, refusal->reason));
    }
    const auto [width, height] = m_size;
    if (isHeadless) {
        engine::Screen::SetSize(width, height);
    } else {
        // It opens while the game sets itself up and begins.
        engine::Window::StartOpening({.width = width, .height = height});
        engine::Audio::SetOutput(engine::AudioOutput::Device);
    }
    if (m_isOffline) engine::Device::OverrideReachability(engine::NetworkReachability::NotReachable);

    // The stand-ins read what is published when they start.
    if (m_isStarSystem) standins::StandIns::Publish(standins::StandIns::Progression::StarSystem);
    standins::StandIns& standIns = standins::StandIns::Start();
    if (isHeadless || isUnattended) standIns.AcceptTermsUnseen();
    game::Launch();
}

}  // namespace quillby
